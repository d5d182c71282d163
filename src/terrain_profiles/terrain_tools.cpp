/*
 * Carries out the terrain buttons. runTerrainTool checks the host and the project, dispatch sets
 * up the scopes that surround each tool, and runOnSurface fetches the surface for those tools that
 * need one. Layers and distances are read from the form's configuration fields at each run, so a
 * change there takes effect with the next click.
 */
#include "terrain_profiles/terrain_tools.h"

#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "foundation/messages.h"
#include "points/collection.h"
#include "terrain_profiles/break_lines.h"
#include "terrain_profiles/contour_rework.h"
#include "terrain_profiles/surface.h"

namespace vexa {
namespace {

// The members of `TXT_Config_BruchKLayer`.
constexpr int shapingLayers = 0;
constexpr int breakingLayers = 2;
constexpr int spatialLayers = 4;

std::string layerList(const Context& cx, int index)
{
    return cx.form().text(indexed("TXT_Config_BruchKLayer", index));
}

// Four points are the least that pass; three do not.
bool hasEnoughPoints(const AeccSurface& surface)
{
    return surface.NumberOfPoints() > 3;
}

void buildFromSurveyPoints(Terrain& terrain)
{
    if (!Point_GetPointCollection(terrain.points, {.from = SelectFrom::Screen, .heightOnly = true}))
        return;
    // Picking is over, so the dialog comes back before the build starts.
    terrain.cx.form().FormVisible(true);
    const Hourglass hourglass(terrain.cx);

    // A height of 0 stands for one that was not measured.
    std::vector<Point3> positions;
    // A missing height and a height of 0 are both left out: of the heights 12.5, none and 0 only
    // the first point goes in. If none is left, DGM_BuildSurface gets an empty list and returns at
    // once.
    for (const TypeVexaPoint& point : terrain.points.PointCollection)
        if (point.Z.value_or(0) != 0)
            positions.push_back(point.position());
    DGM_BuildSurface(terrain, positions);
}

void breakContours(Context& cx, const AeccSurface& surface)
{
    DGM_ContoursAtBreakLines(cx, surface, layerList(cx, breakingLayers),
                             numberField(cx, "TXT_Config_ContourBreakDist"));
}

void createContours(Context& cx, const AeccSurface& surface)
{
    // Ends without a message, because runOnSurface calls this before its own check of the points.
    if (!hasEnoughPoints(surface))
        return;
    // Each \r acts as the Enter key, so the string also answers the prompts that follow the
    // expression.
    cx.doc().SendCommand("(dt_mnl)(zz_sdsk '(dt_contour_objs))\rLDD\rJ\r");
    if (cx.form().ticked("CHK_Config_ContourBreakAutomatic"))
        breakContours(cx, surface);
}

// The first call gets the shaping and breaking layers as one list parted by a semicolon, "A" and
// "B" becoming "A;B". The spatial layers go to both calls.
void defineBreakLines(Terrain& terrain, AeccSurface& surface)
{
    const Context& cx = terrain.cx;
    // A line can break contours only where it shapes the surface, too.
    DGM_DefineBreakLines(terrain, surface, layerList(cx, shapingLayers) + ';' + layerList(cx, breakingLayers),
                         layerList(cx, spatialLayers));
    DGM_Define3DBreakLines(terrain, surface, layerList(cx, spatialLayers));
}

void runOnSurface(Terrain& terrain, TerrainTool tool)
{
    Context& cx = terrain.cx;
    // A missing surface is created empty here, so null means that this failed too. A new surface
    // has no points and ends at the notice below for the tools tested after it.
    const auto surface = DGM_GetSurface(terrain, Config_GetPointGroupName());
    if (!surface)
        showBox(cx, BoxKind::Notice, "Keine Oberflaeche definiert");
    else if (tool == TerrainTool::DrawFaces)
        DGM_Create3DFaces(cx, *surface);
    else if (tool == TerrainTool::CreateContours)
        createContours(cx, *surface);
    else if (!hasEnoughPoints(*surface))
        showBox(cx, BoxKind::Notice, "Keine Oberflaechenpunkte definiert");
    else if (tool == TerrainTool::DefineBreakLines)
        defineBreakLines(terrain, *surface);
    else if (tool == TerrainTool::BreakContours)
        breakContours(cx, *surface);
    else
        DGM_SetOuterBoundary(terrain, *surface);
}

void dispatch(Terrain& terrain, TerrainTool tool)
{
    // These objects last until the function returns by whichever case, and are destroyed in
    // reverse order, the undo step first.
    Context& cx = terrain.cx;
    const DialogHidden hidden(cx);
    const ForwardingOff quiet(cx);
    const UndoStep undoStep(cx);

    switch (tool) {
    case TerrainTool::BuildSurface:
        return buildFromSurveyPoints(terrain);
    case TerrainTool::EraseFaces:
        return DGM_Erase3DFaces(cx);
    case TerrainTool::LabelContours:
        return cx.doc().SendCommand("(dt_mnl)(zz_sdsk '(command \"_dtx_group_interior_labels\"))\rLDD\r");
    case TerrainTool::DeleteContours:
        return cx.doc().SendCommand("(dt_mnl)(zz_sdsk '(dt_contourlayer))\rLDD\rL\r");
    // Five tools end up here. A new enumerator without a case would too, and runOnSurface would
    // treat it as SetBoundary.
    default:
        return runOnSurface(terrain, tool);
    }
}

} // namespace

void runTerrainTool(Terrain& terrain, TerrainTool tool)
{
    Context& cx = terrain.cx;
    // The busy check stands first, since DGM_Init may open boxes and send commands. What follows
    // runs even if the tool did not.
    if (!Acad_IsBusy(cx) && DGM_Init(terrain))
        dispatch(terrain, tool);

    // The package may still be asking, or drawing.
    if (tool == TerrainTool::LabelContours || tool == TerrainTool::DeleteContours)
        cx.form().FormBackGround();
    else if (Acad_IsBusy(cx, 5, 1, false))
        cx.doc().Regen();
}

} // namespace vexa
