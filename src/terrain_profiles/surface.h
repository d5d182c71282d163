// Giving a surface its points and its boundary, and showing it as 3D faces.
#pragma once

#include "terrain_profiles/terrain.h"

namespace vexa {

/// Replaces the surface of the survey points by one of these points. The old one goes only once their file
/// is written.
void DGM_BuildSurface(Terrain& terrain, const std::vector<Point3>& points);

/// Asks for a polyline. The old boundary stays unless the surface takes the new one.
void DGM_SetOuterBoundary(Terrain& terrain, AeccSurface& surface);

void DGM_Create3DFaces(Context& cx, const AeccSurface& surface);
/// Those that the user selects.
void DGM_Erase3DFaces(Context& cx);

} // namespace vexa
