/*
 * Feeds points to a terrain surface by way of a text file in the project's folder, then has the
 * surface read that file and build itself. The other functions work on what is there: they give a
 * surface an outer boundary from a picked polyline, and draw or erase its 3D faces. Failing calls
 * to the terrain package are caught by attempt, so each function decides whether to go on.
 */
#include "terrain_profiles/surface.h"

#include "foundation/configuration.h"
#include "foundation/geometry.h"
#include "foundation/messages.h"
#include "foundation/selection_sets.h"
#include "foundation/settings.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <fmt/core.h>

namespace vexa {
namespace {

/// False, after a message, where the file cannot be written.
bool DGM_WritePointFile(Context& cx, const std::string& path, const std::vector<Point3>& points)
{
    // Blanks part the fields of a line, and the decimal mark is fixed to a point whatever the
    // user's settings are.
    const auto text = [](double value) { return numberText(value, DecimalMark::Point); };
    std::vector<std::string> lines = {"", "# Softdesk DGM Punktdatenformat-Version 13.00"};
    for (const Point3 point : points)
        lines.push_back(fmt::format("0 {} {} {}", text(point.x), text(point.y), text(point.z)));

    try {
        cx.system.files.WriteLines(path, lines);
        return true;
    } catch (const HostError& error) {
        showBox(cx, BoxKind::Error,
                fmt::format("DGM: Punktdatei konnte nicht geschrieben werden\r\n{}", error.what()));
        return false;
    }
}

void reportLostPoints(Context& cx)
{
    const std::string address = trim(KVT_REG_GetSetting(cx, "SupportAddress", ""));
    showBox(
        cx, BoxKind::TerrainError,
        fmt::format("LDT-Fehler, zumindest ein Punkt nicht in DGM, bitte speichern Sie die Zeichnung und\r\n"
                    "senden Sie sie per E-Mail an {}. Vielen Dank!",
                    address.empty() ? "den Support" : address));
}

} // namespace

void DGM_BuildSurface(Terrain& terrain, const std::vector<Point3>& points)
{
    // Without points nothing is touched, so an existing surface survives an empty list.
    if (points.empty() || !DGM_Init(terrain))
        return;
    // The file's folder comes with the first surface of that name.
    const std::string name = Config_GetPointGroupName();
    // The result is ignored, because a surface of that name may already be there.
    attempt([&] { terrain.LdtProject->AddSurface(name); });
    // The name serves twice, as folder and as file: for a surface "A" the path ends in
    // \DTM\A\A.txt.
    const std::string path = fmt::format("{0}\\{1}\\DTM\\{2}\\{2}.txt", terrain.LdtProject->ProjectsPath(),
                                         terrain.LdtProject->Name(), name);
    if (!DGM_WritePointFile(terrain.cx, path, points))
        return;

    const auto surface = DGM_GetSurface(terrain, name, ExistingSurface::Replace);
    if (!surface)
        return;
    // The file must be set before Build, which takes the points from it.
    surface->SetPointFile(path);
    surface->Build();
    // Ten points given and nine in the surface bring the message; the built surface stays either
    // way.
    if (surface->NumberOfPoints() < points.size())
        reportLostPoints(terrain.cx);
}

void DGM_SetOuterBoundary(Terrain& terrain, AeccSurface& surface)
{
    Context& cx = terrain.cx;
    const auto picked = cx.utility().GetEntity("\rGrenzkante wählen: ");
    if (!picked)
        return;
    const auto polyline = as<AcadAnyPolyline>(picked);
    if (!polyline)
        return cx.utility().Prompt(
            "\r\nMögliche Elemente: 3D-Polylinie, Polylinie, LW-Polylinie\r\nBefehl: ");

    std::vector<Point3> outline;
    // The height is dropped, so the boundary is given by its plan position alone.
    for (const Point3 vertex : worldVertices(cx, *polyline))
        outline.push_back(terrain.LdtUtility->ToSurfacePoint({vertex.x, vertex.y, 0}));
    if (attempt([&] { surface.SetOuterBoundary(outline, surface.Name() + "_VexaOuter"); }))
        surface.Build();
}

void DGM_Create3DFaces(Context& cx, const AeccSurface& surface)
{
    if (!attempt([&] { surface.Draw3DFaces(); }))
        showBox(cx, BoxKind::Error, "Gelaende konnte nicht erstellt werden");
    cx.doc().Regen();
}

void DGM_Erase3DFaces(Context& cx)
{
    const auto faces = SelSet_GetOrCreate(cx, "VexaDGM3DFaces");
    // Without a selected face there is nothing to erase, and the regeneration is spared.
    if (SelSet_SelectByType(*faces, "3DFACE", SelectFrom::Screen) > 0) {
        faces->Erase();
        cx.doc().Regen();
    }
}

} // namespace vexa
