// Drawings from and to ASCII DXF. A failure is a `HostError` that names the file, and the line if it has one.
#pragma once

#include "workbench/drawing/drawing.h"

namespace vexa::workbench {

/// Reads R12 to R2018; what is not modelled is kept as it came.
std::unique_ptr<Drawing> parseDxf(std::string_view bytes, const std::string& name);
std::unique_ptr<Drawing> readDxf(const std::string& path);

/// In the version that the drawing came in, but at least as R2004.
void printDxf(const Drawing& drawing, const std::function<void(std::string_view)>& output);
/// An existing file is replaced only by the complete new one.
void writeDxf(const Drawing& drawing, const std::string& path);

} // namespace vexa::workbench
