/*
 * Moves entities by a transform, and reads or replaces the points behind their properties.
 * `transformEntity` edits the entity through the drawing, then does the same for an insert's
 * attributes and for the parts of a dimension's block. Shapes that have a normal are kept in
 * object coordinates, so the transform is first converted for them. `setPoints` compares the new
 * points with what `pointsOf` returns, then writes them in place or turns the change into a shift.
 * Both find the points of tagged shapes through `codesOf` and `changePoints`, which keeps their
 * order the same.
 */
#include "workbench/drawing/dimensions.h"
#include "workbench/drawing/hatch.h"
#include "workbench/drawing/shapes.h"

#include <map>

namespace vexa::workbench {
namespace {

/// The codes of the points by which an entity that is kept as tags is placed.
struct Placing {
    // Codes of the x values. The y and z of a point have codes higher by 10 and 20.
    std::vector<int> codes;
    // Whether the points are given in the coordinates of the entity's normal instead of the
    // world's.
    bool inObjectSystem = false;
};

// Throws for a type that is not listed. HATCH is not, because `transformTagged` hands it to
// `shiftHatch` before it asks here.
const Placing& placingOf(const std::string& type)
{
    static const std::map<std::string, Placing> placings = {{"POINT", {{10}}},
                                                            {"MTEXT", {{10}}},
                                                            {"ELLIPSE", {{10}}},
                                                            {"XLINE", {{10}}},
                                                            {"RAY", {{10}}},
                                                            {"LEADER", {{10}}},
                                                            {"IMAGE", {{10}}},
                                                            {"WIPEOUT", {{10}}},
                                                            {"TOLERANCE", {{10}}},
                                                            {"SHAPE", {{10}}},
                                                            {"SPLINE", {{10, 11}}},
                                                            {"MLINE", {{10, 11}}},
                                                            {"3DFACE", {{10, 11, 12, 13}}},
                                                            {"SOLID", {{10, 11, 12, 13}, true}},
                                                            {"TRACE", {{10, 11, 12, 13}, true}},
                                                            {"DIMENSION", {{10, 11, 13, 14, 15, 16}}}};
    const auto found = placings.find(type);
    if (found == placings.end())
        throw HostError("Objekte des Typs " + type + " können hier nicht bewegt werden");
    return found->second;
}

/// The same map between the object coordinates of a normal.
Transform inObjectSystem(const Transform& transform, Point3 normal)
{
    // Read from right to left, the product goes from object to world coordinates, applies the
    // transform there and goes back. For the normal (0, 0, -1), a shift by 5 along the world's z
    // becomes one by -5 along the object's.
    const Transform system = Transform::objectSystem(normal);
    return normal == worldZ ? transform : system.inverse() * transform * system;
}

// True if nothing but the origin differs from the identity, so that angles and sizes can stay
// untouched.
bool onlyShifts(const Transform& transform)
{
    return transform == Transform::shift(transform.origin);
}

// A mere shift returns the angle as it was, without rounding and without bringing 360 into range.
// Otherwise the direction itself is mapped and measured again: 30° under a quarter turn gives
// 120°.
double turned(double degrees, const Transform& transform)
{
    return onlyShifts(transform)
               ? degrees
               : normalized(angleOf(transform.vector(direction(degrees * degree)))) / degree;
}

/// Visits the points with those codes; one that is stored without z gets none.
void changePoints(Tags& tags, const std::vector<int>& codes, const std::function<Point3(Point3)>& change)
{
    // The tags from here on describe an object embedded in the entity, and their codes can repeat
    // those of its points.
    constexpr int embeddedObject = 101;
    for (std::size_t i = 0; i + 1 < tags.size() && tags[i].code != embeddedObject; ++i) {
        const int code = tags[i].code;
        // A code counts as a point only if its y follows directly.
        if (std::ranges::find(codes, code) == codes.end() || tags[i + 1].code != code + 10)
            continue;
        const bool spatial = i + 2 < tags.size() && tags[i + 2].code == code + 20;
        // For a point without z, `change` is given 0 and the z of its result is dropped.
        const Point3 point =
            change({realOf(tags[i]), realOf(tags[i + 1]), spatial ? realOf(tags[i + 2]) : 0});
        tags[i].value = point.x;
        tags[i + 1].value = point.y;
        if (spatial)
            tags[i + 2].value = point.z;
    }
}

void transformTagged(Tagged& shape, const Transform& transform)
{
    // The types excepted here consist of their points alone. Others also hold directions, angles
    // or sizes that `changePoints` would leave behind.
    if (!onlyShifts(transform) && shape.type != "POINT" && shape.type != "3DFACE" && shape.type != "SOLID")
        throw HostError("Objekte des Typs " + shape.type + " können hier nur verschoben werden");
    const Transform local = inObjectSystem(transform, pointAt(shape.tags, 210, worldZ));
    // A hatch nests its points in loops, where a plain list of codes does not suffice. Only a
    // shift gets this far for it, so the origin says everything.
    if (shape.type == "HATCH")
        return shiftHatch(shape.tags, local.origin);
    const Placing& placing = placingOf(shape.type);
    changePoints(shape.tags, placing.codes,
                 [&](Point3 point) { return (placing.inObjectSystem ? local : transform)(point); });
}

// The transform must be in object coordinates for a planar polyline and in world coordinates for
// any other, as `transformShape` passes it.
void transformPolyline(Polyline& polyline, const Transform& transform)
{
    constexpr int meshPointFlags = 128 | 64;
    for (Vertex& vertex : polyline.vertices) {
        // In a polyface mesh, flags 128 and 64 together mark a corner, which moves. 128 without 64
        // marks a face, which only lists corners and has no place of its own.
        const bool isFace = (vertex.flags & meshPointFlags) == 128;
        if (!isFace)
            vertex.point = polyline.isPlanar() ? flat(transform(vertex.point)) : transform(vertex.point);
    }
    // Planar vertices are kept flat, so the shift along the normal goes into the common elevation.
    if (polyline.isPlanar())
        polyline.elevation += transform.origin.z;
}

void transformShape(Entity& entity, const Transform& transform)
{
    // Lines and spatial polylines are stored in world coordinates and take `transform` itself.
    // Text and tagged shapes do their own conversion.
    const Transform local = inObjectSystem(transform, entity.normal);
    std::visit(Overloaded{[&](Line& line) {
                              line = {transform(line.start), transform(line.end)};
                          },
                          [&](Circle& circle) { circle.center = local(circle.center); },
                          [&](Arc& arc) {
                              arc = {local(arc.center), arc.radius, turned(arc.startAngle, local),
                                     turned(arc.endAngle, local)};
                          },
                          [&](Text&) { transformText(entity, transform); },
                          [&](Insert& insert) {
                              insert.position = local(insert.position);
                              insert.rotation = turned(insert.rotation, local);
                          },
                          [&](Polyline& polyline) {
                              transformPolyline(polyline, polyline.isPlanar() ? local : transform);
                          },
                          [&](Tagged& tagged) { transformTagged(tagged, transform); }},
               entity.shape);
}

/// The codes behind a property of an entity that is kept as tags.
std::vector<int> codesOf(const Tagged& shape, PointProperty property)
{
    // True if the shape's type is one of those given.
    const auto is = [&](auto... types) { return ((shape.type == types) || ...); };
    switch (property) {
    case PointProperty::InsertionPoint:
        return is("MTEXT", "SHAPE", "TOLERANCE") ? std::vector{10} : std::vector<int>();
    case PointProperty::BasePoint:
        return is("XLINE", "RAY") ? std::vector{10} : std::vector<int>();
    case PointProperty::Center:
        return is("ELLIPSE") ? std::vector{10} : std::vector<int>();
    case PointProperty::Coordinates:
        // An empty list means that the type has no such property; `pointsOf` then finds nothing
        // and `setPoints` refuses. So a POINT has `Coordinates`, but no `Center`.
        return is("POINT", "3DFACE", "SOLID", "TRACE", "LEADER") ? placingOf(shape.type).codes
                                                                 : std::vector<int>();
    default:
        return {};
    }
}

void setShapePoints(Entity& entity, PointProperty property, const std::vector<Point3>& points)
{
    // There must be as many points as `pointsOf` returns for this property, since nothing below
    // checks for the end. `setPoints` makes sure of it.
    auto next = points.begin();
    if (auto* line = std::get_if<Line>(&entity.shape)) {
        (property == PointProperty::StartPoint ? line->start : line->end) = *next;
    } else if (auto* polyline = std::get_if<Polyline>(&entity.shape)) {
        // A planar polyline takes x and y from the points and keeps its elevation.
        for (Vertex& vertex : polyline->vertices)
            vertex.point = polyline->isPlanar() ? flat(*next++) : *next++;
    } else if (auto* tagged = std::get_if<Tagged>(&entity.shape)) {
        // The old point is ignored. What counts is that the points are visited in the order in
        // which `pointsOf` collected them.
        changePoints(tagged->tags, codesOf(*tagged, property), [&](Point3) { return *next++; });
    }
}

/// Sets the one point exactly, which adding a shift to it would not.
void setOwnPoint(Entity& entity, Point3 point)
{
    // The point is stored as it is, so it must already be in object coordinates. Text is not among
    // these shapes and keeps the result of its shift.
    std::visit(Overloaded{[&](Circle& circle) { circle.center = point; },
                          [&](Arc& arc) { arc.center = point; },
                          [&](Insert& insert) { insert.position = point; }, [](auto&) {}},
               entity.shape);
}

} // namespace

void transformText(Entity& entity, const Transform& transform)
{
    // Throws `std::bad_variant_access` if the entity is not a text.
    auto& text = std::get<Text>(entity.shape);
    const Transform local = inObjectSystem(transform, entity.normal);
    text.position = local(text.position);
    if (text.isAligned())
        text.alignment = local(text.alignment);
    // A shift changes neither size nor direction, and leaving here keeps them free of rounding.
    if (onlyShifts(local))
        return;

    // Taken from the old rotation, which must therefore be replaced last.
    const Point3 along = direction(text.rotation * degree);
    const double taller = norm(local.vector(leftOf(along)));
    // The width factor is relative to the height, so only the stretch beyond that of the height
    // counts. Three times along and twice up gives a height factor of 2 and a width factor of 1.5.
    const double wider = norm(local.vector(along)) / taller;
    text.height *= taller;
    // Rounding in a plain turn or an even scaling would otherwise leave a factor just beside 1.
    text.widthFactor *= std::abs(wider - 1) < 1e-9 ? 1 : wider;
    text.rotation = turned(text.rotation, local);
}

void transformEntity(Drawing& drawing, Handle handle, const Transform& transform)
{
    // Checked before the first edit, so that bad coordinates change nothing.
    if (!isFinite(transform.origin) || !isFinite(transform.x))
        throw HostError("Ungültige Koordinaten");
    drawing.edit(handle, [&](Entity& entity) { transformShape(entity, transform); });

    const Entity& entity = *drawing.find(handle);
    // Attributes are entities of their own, in the same coordinates as the insert, and would stay
    // behind.
    if (const auto* insert = entity.as<Insert>())
        for (const Handle attribute : insert->attributes)
            transformEntity(drawing, attribute, transform);
    // The picture of a dimension is drawn in a block, whose parts have to follow its points.
    if (const Record* block = dimensionBlock(drawing, entity))
        for (const Entity* part : drawing.entities(block->handle))
            attempt([&] {
                // Each part is tried by itself, because `transformShape` throws for types that
                // cannot be moved in this way.
                drawing.edit(part->handle, [&](Entity& moved) { transformShape(moved, transform); });
            });
}

std::vector<Point3> pointsOf(const Entity& entity, PointProperty property)
{
    using Points = std::vector<Point3>;
    // Lifts a point from object to world coordinates, or gives nothing if another property was
    // asked for.
    const auto own = [&](PointProperty wanted, Point3 point) {
        return property == wanted ? Points{Transform::objectSystem(entity.normal)(point)} : Points();
    };
    return std::visit(
        Overloaded{[&](const Line& line) {
                       return property == PointProperty::StartPoint ? Points{line.start}
                              : property == PointProperty::EndPoint ? Points{line.end}
                                                                    : Points();
                   },
                   [&](const Circle& circle) { return own(PointProperty::Center, circle.center); },
                   [&](const Arc& arc) { return own(PointProperty::Center, arc.center); },
                   [&](const Text& text) { return own(PointProperty::InsertionPoint, text.anchor()); },
                   [&](const Insert& insert) { return own(PointProperty::InsertionPoint, insert.position); },
                   [&](const Polyline& polyline) {
                       Points points;
                       // These vertices stay in object coordinates, with the elevation as their z;
                       // `setShapePoints` takes them back in the same form.
                       if (property == PointProperty::Coordinates)
                           for (const Vertex& vertex : polyline.vertices)
                               points.push_back(polyline.isPlanar()
                                                    ? flat(vertex.point) + worldZ * polyline.elevation
                                                    : vertex.point);
                       return points;
                   },
                   [&](Tagged tagged) {
                       Points points;
                       // Works on a copy of the tags and hands each point back unchanged, so
                       // `changePoints` serves here just for reading.
                       changePoints(tagged.tags, codesOf(tagged, property),
                                    [&](Point3 point) { return points.emplace_back(point); });
                       return points;
                   }},
        entity.shape);
}

void setPoints(Drawing& drawing, Handle handle, PointProperty property, const std::vector<Point3>& points)
{
    const Entity& entity = *drawing.find(handle);
    const auto present = pointsOf(entity, property);
    // Refuses a property that the entity lacks, a differing number of points, such as three for a
    // SOLID with four corners, and values that are not finite.
    if (present.empty() || present.size() != points.size() || !std::ranges::all_of(points, isFinite))
        throw HostError("Das Objekt kann diese Punkte nicht annehmen");

    // These shapes take their points directly. The others are shifted as a whole, so that
    // attributes and the second point of a text come along.
    if (entity.as<Line>() || entity.as<Polyline>() || entity.as<Tagged>())
        return drawing.edit(handle, [&](Entity& changed) { setShapePoints(changed, property, points); });
    // Moving a circle's centre from (2, 3) to (5, 7) shifts it by (3, 4).
    transformEntity(drawing, handle, Transform::shift(points.front() - present.front()));
    // The points given are in world coordinates, which agree with the stored ones only for this
    // normal.
    if (entity.normal == worldZ)
        drawing.edit(handle, [&](Entity& changed) { setOwnPoint(changed, points.front()); });
}

} // namespace vexa::workbench
