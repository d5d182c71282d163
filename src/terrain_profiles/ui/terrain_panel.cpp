/*
 * Creates the terrain frame and ties each of its numbered buttons to the tool with the same
 * number.
 */
#include "terrain_profiles/ui/terrain_panel.h"

#include "foundation/ui/controls.h"
#include "terrain_profiles/terrain_tools.h"
#include "ui_terrain_panel.h"

namespace vexa {

QWidget* terrainPanel(Terrain& terrain)
{
    auto* panel = new QWidget;
    Ui::TerrainPanel().setupUi(panel);
    // Index 0 runs BuildSurface and 8 SetBoundary, so enumerators and button numbers must change
    // together.
    for (int index = 0; index <= static_cast<int>(TerrainTool::SetBoundary); ++index)
        onClick(terrain.cx,
                static_cast<QAbstractButton*>(findControl(*panel, indexed("CMD_DGMSurface", index))),
                [&terrain, index] { runTerrainTool(terrain, static_cast<TerrainTool>(index)); });
    return panel;
}

} // namespace vexa
