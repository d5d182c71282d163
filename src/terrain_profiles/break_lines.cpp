/*
 * Feeds entities from chosen layers to a surface as break lines and rebuilds it. Lines are either
 * draped, taking their heights from the surface and losing the parts beyond its edge, or added
 * with their own heights. DGM_DefineBreakLines first clears the surface's break lines, so it has
 * to run before DGM_Define3DBreakLines, whose lines would otherwise be lost.
 */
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

// A polyline counts only if it is a 3D one, since the other kinds have no height for each vertex.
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

/// Crossings of the surface's edge closer than this to the last vertex add nothing.
constexpr double samePosition = 1e-5;

/// The parts of a line that lie on the surface, through the surface's points under its vertices and where
/// it crosses the surface's edge.
struct Draped {
    std::vector<std::vector<Point3>> parts;
    bool clipped = false;
};

Draped draped(const Terrain& terrain, const AeccSurface& surface, const std::vector<Point3>& vertices)
{
    Draped result;
    std::vector<Point3> part;
    // A part with a single point makes no line and is dropped. The clear leaves the vector empty
    // for the next part, also after the move.
    const auto close = [&] {
        if (part.size() >= 2)
            result.parts.push_back(std::move(part));
        part.clear();
    };
    const auto addCrossing = [&](Point3 point) {
        if (part.empty() || Geom_Distance2D(part.back(), point) > samePosition)
            part.push_back(point);
    };
    const auto onSurface = [&](Point3 position) { return surface.GetElevation(position); };

    std::optional<Point3> from;
    for (const Point3 vertex : vertices) {
        // Only the position in plan matters here, so the height goes in as 0 and the surface
        // supplies the real one.
        const Point3 to = terrain.LdtUtility->ToSurfacePoint({vertex.x, vertex.y, 0});
        const auto point = onSurface(to);
        if (from) {
            // The samples lie where the line crosses the surface's edges, so between two of them it runs
            // either through one triangle or outside.
            const auto samples = surface.SampleElevations(*from, to);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // An empty part means that the last vertex was off the surface, so the line enters
                // at the first sample.
                if (i == 0 && part.empty())
                    addCrossing(samples[i]);
                if (i + 1 == samples.size())
                    break;
                const Point3 between = (samples[i] + samples[i + 1]) * 0.5;
                // A midpoint off the surface reveals a gap. With samples at 0, 4 and 10 and
                // nothing between 4 and 10, the midpoint 7 fails, so one part ends at 4 and the
                // next starts at 10.
                if (Geom_Distance2D(samples[i], samples[i + 1]) > samePosition && !onSurface(between)) {
                    addCrossing(samples[i]);
                    close();
                    addCrossing(samples[i + 1]);
                    result.clipped = true;
                }
            }
            // The line leaves the surface before this vertex, so the part ends at the last sample
            // and is closed below.
            if (!point && !samples.empty())
                addCrossing(samples.back());
        }
        if (point) {
            part.push_back(*point);
        } else {
            close();
            result.clipped = true;
        }
        // Kept even when the vertex is off the surface, since the next segment may lead back onto
        // it.
        from = to;
    }
    close();
    return result;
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
    // Runs on every way out, including the early return, so the progress display is always ended.
    const AtScopeEnd progressEnd([&] { Acad_ProgressPrompt(cx, 1, true, ""); });
    surface.ClearBreakLines();
    Entities spatial = selectionOn(cx, spatialLayers, "Vexa_BreakLines3D")->Items();
    // Entities without their own heights leave this list and therefore stay in the set below, to
    // be draped even if their layer is in both lists.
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
        const auto [parts, clipped] = draped(terrain, surface, vertices);
        if (clipped) {
            // The highlight shows the user which entities the notice at the end is about.
            entity->Highlight(true);
            outside = true;
        }
        // Each part has its own attempt, so that one refused by the surface does not stop the
        // others.
        for (const auto& part : parts)
            attempt([&] { surface.AddBreakLine({breakLineName(entity->Layer()), part, true}); });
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
        // Unlike in draping, the vertex goes in with its own height, which the break line is meant
        // to keep.
        for (Point3& vertex : line.Coordinates)
            vertex = terrain.LdtUtility->ToSurfacePoint(vertex);
        attempt([&] { surface.AddBreakLine(line); });
    }
    surface.Build();
}

} // namespace vexa
