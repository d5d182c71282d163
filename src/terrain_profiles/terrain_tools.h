// What the buttons of the frame "Gelände" do.
#pragma once

#include "terrain_profiles/terrain.h"

namespace vexa {

/// In the order of the buttons.
enum class TerrainTool {
    BuildSurface,
    DrawFaces,
    EraseFaces,
    CreateContours,
    LabelContours,
    DeleteContours,
    DefineBreakLines,
    BreakContours,
    SetBoundary,
};

/// Runs it as one undo step, once the host is idle and the drawing has a project.
void runTerrainTool(Terrain& terrain, TerrainTool tool);

} // namespace vexa
