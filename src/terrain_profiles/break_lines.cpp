#include "terrain_profiles/break_lines.h"

#include "foundation/command_line.h"
#include "foundation/geometry.h"
#include "foundation/messages.h"
#include "foundation/selection_sets.h"

namespace vexa {
namespace {

Ref<AcadSelectionSet> selectionOn(Context& cx, std::string_view layers, std::string_view setName)
{
    auto set = SelSet_GetOrCreate(cx, setName);
    SelSet_SelectAllOnLayers(*set, layers);
    return set;
}

bool hasOwnHeights(const Ref<AcadEntity>& entity)
{
    return as<AcadLine>(entity) || as<AcadArc>(entity) || as<Acad3DPolyline>(entity);
}

/// An arc counts as its chord. None for an entity that makes no break line.
std::vector<Point3> verticesOf(Context& cx, const Ref<AcadEntity>& entity)
{
    if (const auto polyline = as<AcadAnyPolyline>(entity))
        return worldVertices(cx, *polyline);
    if (const auto curve = as<AcadCurve>(entity); as<AcadLine>(curve) || as<AcadArc>(curve))
        return {curve->StartPoint(), curve->EndPoint()};
    return {};
}

/// The points of the surface under the vertices, up to the first that has none.
std::vector<Point3> draped(const Terrain& terrain, const AeccSurface& surface,
                           const std::vector<Point3>& vertices)
{
    std::vector<Point3> points;
    for (const Point3 vertex : vertices) {
        const auto point = surface.GetElevation(terrain.LdtUtility->ToSurfacePoint({vertex.x, vertex.y, 0}));
        if (!point)
            break;
        points.push_back(*point);
    }
    return points;
}

} // namespace

std::string breakLineName(std::string_view layer)
{
    return "VXBL_" + std::string(layer);
}

void DGM_DefineBreakLines(Terrain& terrain, AeccSurface& surface, std::string_view layers,
                          std::string_view spatialLayers)
{
    Context& cx = terrain.cx;
    const AtScopeEnd progressEnd([&] { Acad_ProgressPrompt(cx, 1, true, ""); });
    surface.ClearBreakLines();
    Entities spatial = selectionOn(cx, spatialLayers, "Vexa_BreakLines3D")->Items();
    std::erase_if(spatial, std::not_fn(hasOwnHeights));
    const auto set = selectionOn(cx, layers, "Vexa_BreakLines");
    set->RemoveItems(spatial);
    const Entities entities = set->Items();
    if (entities.empty())
        return;

    bool outside = false;
    for (const auto& entity : entities) {
        const auto vertices = verticesOf(cx, entity);
        if (vertices.empty())
            continue;
        Acad_ProgressPrompt(cx, 1, false, "Bruchkanten definieren");
        const AeccBreakLine line{breakLineName(entity->Layer()), draped(terrain, surface, vertices), true};
        if (line.Coordinates.size() < vertices.size()) {
            entity->Highlight(true);
            outside = true;
        }
        attempt([&] { surface.AddBreakLine(line); });
    }
    surface.Build();
    if (outside)
        showBox(cx, BoxKind::Notice,
                "Bruchkanten (zum Teil) ausserhalb des DGM, nicht vollständig einzurechnen");
}

void DGM_Define3DBreakLines(Terrain& terrain, AeccSurface& surface, std::string_view layers)
{
    Context& cx = terrain.cx;
    const AtScopeEnd progressEnd([&] { Acad_ProgressPrompt(cx, 1, true, ""); });
    const Entities entities = selectionOn(cx, layers, "Vexa_BreakLines3D")->Items();
    if (entities.empty())
        return;

    for (const auto& entity : entities) {
        if (!hasOwnHeights(entity))
            continue;
        Acad_ProgressPrompt(cx, 1, false, "3D-Bruchkanten definieren");
        AeccBreakLine line{breakLineName(entity->Layer()), verticesOf(cx, entity)};
        for (Point3& vertex : line.Coordinates)
            vertex = terrain.LdtUtility->ToSurfacePoint(vertex);
        attempt([&] { surface.AddBreakLine(line); });
    }
    surface.Build();
}

} // namespace vexa
