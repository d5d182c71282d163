// What becomes of a file or a symbol that is dropped on the drawing.
#pragma once

#include "points/points.h"

namespace vexa {

/// Has the user place a drawing file, or the symbol of a code; reads in a DXF file. A survey point is
/// scaled, turned, numbered and selected. True where a command was sent.
bool Block_InsertFile(Points& points, std::string_view pathOrCode);

/// Scales, turns and selects a survey point that the host has inserted from a tool palette.
void completeDroppedPoint(Points& points, AcadBlockReference& block);

/// Writes a copy that starts at the ENTITIES section, by default as NAME.EntOnly.dxf, and returns its path.
/// Where the user keeps an existing copy, that is the one returned.
std::optional<std::string> DXF_ConvertEntitiesOnly(Context& cx, const std::string& source,
                                                   std::string copy = {});

} // namespace vexa
