// The files in a surface's folder: its points, and the definition that it was last built from. Failures are
// `HostError`s that name the file, and the line if it has one.
#pragma once

#include "platform/terrain.h"

namespace vexa::workbench {

struct SurfaceDefinition {
    std::string pointFile; ///< empty for none; a bare name lies in the surface's folder
    std::string boundaryName;
    std::vector<Point3> boundary;
    std::vector<AeccBreakLine> breakLines;
};

/// The triangulation multiplies coordinates, which must stay finite.
bool isTerrainPoint(Point3 point);

/// Lines of a number, x, y and z; empty lines and those that begin with "#" are skipped.
std::vector<Point3> readPointFile(const std::string& path);

SurfaceDefinition readDefinition(const std::string& path);
void writeDefinition(const std::string& path, const SurfaceDefinition& definition);

} // namespace vexa::workbench
