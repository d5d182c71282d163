// A surface's break lines, from what is drawn on the configured layers. Layer lists are separated by ";".
#pragma once

#include "terrain_profiles/terrain.h"

namespace vexa {

/// A break line is named after the layer that it came from.
std::string breakLineName(std::string_view layer);

/// Replaces all break lines by the lines, arcs and polylines on these layers, at the heights of the surface.
/// One that leaves the surface becomes a break line for each part that lies on it, up to the edge, and is
/// highlighted. What `DGM_Define3DBreakLines` takes from `spatialLayers` is left to it.
void DGM_DefineBreakLines(Terrain& terrain, AeccSurface& surface, std::string_view layers,
                          std::string_view spatialLayers);
/// Adds the lines, arcs and 3D polylines on these layers, at their own heights.
void DGM_Define3DBreakLines(Terrain& terrain, AeccSurface& surface, std::string_view layers);

} // namespace vexa
