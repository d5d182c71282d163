// The point codes, read from the symbol folder, and what they say about a block.
#pragma once

#include "points/points.h"

namespace vexa {

/// Builds the catalogue, its placeholders and its groups, unless it is built. A definition file that
/// cannot be read is named in the debug list, and its code is left out.
void Point_InitCollections(Points& points, std::string_view symbolDir);
/// Throws `HostError`.
Type2Block Point_ReadBlockConfig(const Context& cx, const std::string& path);

bool Block_IsVexaPoint(const Points& points, std::string_view blockName);
bool Block_IsScaleToPlanscale(const Points& points, std::string_view blockName);
bool Block_IsOutputToAscii(const Points& points, std::string_view blockName);
/// The entity as a survey point's block; nothing where it is none.
Ref<AcadBlockReference> asSurveyPoint(const Points& points, const Ref<AcadEntity>& entity);

enum class TrafficSignType { None, Sign, View, Post };

TrafficSignType Block_GetTrafficSignType(const Points& points, std::string_view blockName);

/// The name as the catalogue writes it.
std::optional<std::string> Point_GetBlockNameFromCode(const Points& points, std::string_view code);

/// Between a symbol's scale on the plan and its block's scale in the drawing.
double Scale_FromPlanscale(const Context& cx, double planScale);
double Scale_ToPlanscale(const Context& cx, double blockScale);

} // namespace vexa
