/*
 * Finds the entity at a point, the entities in a window and the nearest point to snap to. Each
 * search asks the drawing for what lies near a window and skips what is not shown. Picking and the
 * crossing test then walk the lines of an entity through `visitLines`, which descends into blocks
 * and gathers the transforms on the way. Picking and snapping add `reluctance` to the distance,
 * which decides between entities that coincide.
 */
#include "workbench/drawing/picking.h"

#include "workbench/drawing/figure.h"
#include "workbench/drawing/records.h"

namespace vexa::workbench {
namespace {

using CurveVisitor = std::function<void(const Curve&)>;

// Runs around the box, so that corners 0 and 2, and 1 and 3, lie opposite each other. `visitLines`
// relies on this for the diagonals.
std::vector<Point3> cornersOf(const Extent& box)
{
    return {{box.min.x, box.min.y}, {box.max.x, box.min.y}, {box.max.x, box.max.y}, {box.min.x, box.max.y}};
}

/// Visits, in world coordinates, the lines that an entity shows near a window. A text counts as the
/// outline and the diagonals of its box.
void visitLines(const Drawing& drawing, const Entity& entity, const Transform& toWorld, const Extent& window,
                const CurveVisitor& visit)
{
    // The curve given to `visit` is a temporary, so a visitor must not keep a reference to it.
    const auto through = [&](std::vector<Point3> points, const Transform& transform, bool closed) {
        for (Point3& point : points)
            point = transform(point);
        visit(Curve::through(points, closed));
    };

    const Figure figure = figureOf(drawing, entity);
    for (const Stroke& stroke : figure.strokes) {
        // An entity outside any block is visited with its exact curve. Under a transform it is
        // flattened first, as an uneven scaling does not keep arcs circular.
        if (toWorld == Transform())
            visit(*stroke.curve);
        else
            through(stroke.curve->flattened(stroke.curve->length() / 1000), toWorld, false);
    }
    for (const Point3 dot : figure.dots)
        through({dot}, toWorld, false);
    for (const Label& label : figure.labels) {
        auto box = cornersOf(label.roughExtent());
        // One line through corners 0 1 2 3 0 2 1 3: the outline, a diagonal, the side from 2 to 1
        // again, and the other diagonal.
        box.insert(box.end(), {box[0], box[2], box[1], box[3]});
        through(box, toWorld * label.frame, false);
    }
    for (const HatchFill& fill : figure.fills)
        for (const auto& loop : fill.loops)
            through(loop, toWorld, true);

    for (const Placement& placed : figure.blocks) {
        const Transform inner = toWorld * placed.transform;
        // A clipped block counts as the outline of its clip, and its contents are not visited.
        if (!placed.clip.empty())
            through(placed.clip, inner, true);
        else if (inner(drawing.blockExtent(placed.block)).meets(window))
            for (const Entity* part : drawing.entities(placed.block))
                if (isPartOfBlock(*part))
                    visitLines(drawing, *part, inner, window, visit);
    }
    // Attributes lie in the coordinates of the insert's owner, hence `toWorld` and not `inner`.
    for (const Entity* attribute : attributesOf(drawing, entity))
        if (attribute->visible)
            visitLines(drawing, *attribute, toWorld, window, visit);
    // Lets an insert be picked at its insertion point even where its block shows nothing.
    if (entity.as<Insert>())
        through(pointsOf(entity, PointProperty::InsertionPoint), toWorld, false);
}

/// Where they coincide, a point wins over the line through it, and a line over the fill that it bounds.
double reluctance(const Entity& entity)
{
    // Added to a distance, so the smaller value wins. At equal distance a line, with 10
    // tolerances, beats a hatch, with 20.
    const auto* tagged = entity.as<Tagged>();
    return entity.as<Insert>() || (tagged && tagged->type == "POINT") ? 0
           : tagged                                                   ? 20 * tolerance
                                                                      : 10 * tolerance;
}

bool crosses(const Drawing& drawing, const Entity& entity, const Extent& window)
{
    const Curve frame = Curve::through(cornersOf(window), true);
    bool found = false;
    visitLines(drawing, entity, {}, window, [&](const Curve& curve) {
        // A curve that starts outside must cut the frame to get in, so its start and the
        // intersections settle it. Once something is found, the remaining curves are no longer
        // tested.
        found = found || window.holds(curve.start()) || !intersections(frame, false, curve, false).empty();
    });
    return found;
}

std::vector<Point3> snapPointsOf(const Drawing& drawing, const Entity& entity, const Extent& window)
{
    if (entity.tagsOf("POINT"))
        return pointsOf(entity, PointProperty::Coordinates);
    // A circle is kept from its curve, whose start and end are no corners. As it has no insertion
    // point either, it offers nothing to snap to.
    const auto curve = entity.as<Circle>() ? nullptr : drawing.curve(entity);
    if (!curve)
        return pointsOf(entity, PointProperty::InsertionPoint);

    std::vector<Point3> points = {curve->start(), curve->end()};
    // Adds the inner corners, but just those of segments near the window, which keeps long
    // polylines cheap.
    if (entity.as<Polyline>())
        curve->search([&](const Extent& box) { return box.meets(window); },
                      [&](std::size_t i) { points.push_back(curve->segments()[i].start); });
    return points;
}

} // namespace

const Entity* pick(const Drawing& drawing, Point3 point, double reach, const EntityTest& wanted)
{
    const Extent window = Extent::of(point, point).grown(reach);
    const Entity* best = nullptr;
    // Allows for the largest reluctance, so that a hatch exactly `reach` away can still be picked.
    double bestGap = reach + 20 * tolerance;
    for (const Located& located : drawing.near(window)) {
        const Entity& entity = *located.entity;
        if (!isShown(drawing, entity) || (wanted && !wanted(entity)))
            continue;
        visitLines(drawing, entity, {}, window, [&](const Curve& curve) {
            const double gap = planDistance(curve.nearest(point, true).point, point) + reluctance(entity);
            // At an equal gap the entity visited later wins.
            if (gap <= bestGap) {
                best = &entity;
                bestGap = gap;
            }
        });
    }
    return best;
}

std::vector<const Entity*> inWindow(const Drawing& drawing, const Extent& window, WindowMode mode)
{
    std::vector<const Entity*> found;
    for (const auto& [entity, extent] : drawing.near(window)) {
        // Compared in plan, without z. Both corners inside mean that the whole extent is.
        const bool inside =
            window.holds({extent.min.x, extent.min.y}) && window.holds({extent.max.x, extent.max.y});
        // The costly walk along the lines is made only in crossing mode and for entities not
        // wholly inside.
        if (isShown(drawing, *entity) &&
            (inside || (mode == WindowMode::Crossing && crosses(drawing, *entity, window))))
            found.push_back(entity);
    }
    return found;
}

std::optional<Point3> snapPoint(const Drawing& drawing, Point3 point, double reach)
{
    const Extent window = Extent::of(point, point).grown(reach);
    std::optional<Point3> best;
    double bestGap = reach;
    for (const Located& located : drawing.near(window)) {
        if (!isShown(drawing, *located.entity))
            continue;
        for (const Point3 candidate : snapPointsOf(drawing, *located.entity, window)) {
            // The reluctance counts here too: the end of a line must be more than 10 tolerances
            // nearer than a POINT to win over it.
            if (const double gap = planDistance(candidate, point) + reluctance(*located.entity);
                gap <= bestGap) {
                best = candidate;
                bestGap = gap;
            }
        }
    }
    return best;
}

} // namespace vexa::workbench
