/*
 * Turns the stored shape of an entity into a curve in world coordinates, builds shapes back from
 * curves and points, and names the file type and class of a shape. Circles, arcs and planar
 * polylines are laid out in the entity's own plane and then pass through inWorld; lines, 3D
 * polylines, ellipses and splines are taken as world coordinates already. Texts and inserts have
 * no curve and give null.
 */
#include "workbench/drawing/shapes.h"

#include "workbench/geometry/spline.h"

#include <array>

namespace vexa::workbench {
namespace {

// The function gets fractions from 0 to 1. An open curve needs 129 points for its 128 chords; a
// closed one leaves out fraction 1, which would repeat the first point.
Curve sampled(const std::function<Point3(double)>& at, bool closed)
{
    constexpr int steps = 128;
    std::vector<Point3> points;
    points.reserve(steps + 1);
    for (int i = 0; i < steps + (closed ? 0 : 1); ++i)
        points.push_back(at(1.0 * i / steps));
    return Curve::through(points, closed);
}

/// Arcs stay arcs where the entity lies level; those of a tilted one become chords.
Curve inWorld(Curve curve, Point3 normal)
{
    if (normal == worldZ)
        return curve;
    const Transform system = Transform::objectSystem(normal);
    const bool level = std::abs(system.z.z) > 1 - 1e-12;
    // A bulge describes an arc in plan and cannot survive a tilt, so the arcs are split first,
    // with a tolerance taken from the length: 0.001 for a curve 100 long.
    std::vector<Segment> segments =
        level ? curve.segments() : Curve::through(curve.flattened(curve.length() / 1e5), false).segments();
    // With a normal that points down, the plane is seen from behind: a counterclockwise arc turns
    // clockwise, so its bulge changes sign.
    for (Segment& segment : segments)
        segment = {system(segment.start), system(segment.end),
                   system.z.z < 0 ? -segment.bulge : segment.bulge};
    return {std::move(segments), curve.closed()};
}

std::optional<Curve> polylineCurve(const Polyline& polyline, Point3 normal)
{
    constexpr int frameVertex = 16;
    std::vector<Segment> segments;
    // Each vertex opens a segment that ends at itself until the next vertex moves that end. A, B,
    // C leave AB, BC and CC: closing turns CC into CA, otherwise it is dropped. A lone vertex
    // keeps its segment of no length, so the curve is not empty.
    for (const Vertex& vertex : polyline.vertices) {
        if (vertex.flags & frameVertex)
            continue;
        const Point3 point =
            polyline.isPlanar() ? Point3{vertex.point.x, vertex.point.y, polyline.elevation} : vertex.point;
        if (!segments.empty())
            segments.back().end = point;
        segments.push_back({point, point, polyline.isPlanar() ? vertex.bulge : 0});
    }
    if (segments.empty() || polyline.kind == Polyline::Kind::Mesh)
        return {};

    if (polyline.closed())
        segments.back().end = segments.front().start;
    else if (segments.size() > 1)
        segments.pop_back();
    return inWorld({std::move(segments), polyline.closed()}, polyline.isPlanar() ? normal : worldZ);
}

std::optional<Curve> taggedCurve(const Tagged& shape)
{
    const Tags& tags = shape.tags;
    if (shape.type == "ELLIPSE") {
        const Point3 center = pointAt(tags, 10);
        const Point3 major = pointAt(tags, 11);
        // Only the ratio of the minor axis to the major one is stored: normal (0, 0, 1), major (4,
        // 0, 0) and ratio 0.5 give (0, 2, 0).
        const Point3 minor = cross(unit(pointAt(tags, 210, worldZ)), major) * realAt(tags, 40, 1);
        const double from = realAt(tags, 41);
        const double sweep = normalized(realAt(tags, 42, fullTurn) - from);
        // A whole turn may come out of normalized as 0 or, by rounding, as just under a full turn,
        // so both ends count as full.
        const bool full = sweep < 1e-9 || sweep > fullTurn - 1e-9;
        return sampled(
            [&](double fraction) {
                const double angle = from + (full ? fullTurn : sweep) * fraction;
                return center + major * std::cos(angle) + minor * std::sin(angle);
            },
            full);
    }
    if (shape.type == "SPLINE") {
        const auto points = splinePoints({intAt(tags, 71, 3), allReals(tags, 40), allReals(tags, 41),
                                          allPoints(tags, 10), allPoints(tags, 11)});
        if (!points.empty())
            return Curve::through(points, intAt(tags, 70) & 1);
    }
    return {};
}

} // namespace

bool isContour(const Entity& entity)
{
    const auto* polyline = entity.as<Polyline>();
    return polyline && polyline->isPlanar() && !polyline->vertices.empty() &&
           !recordOf(entity.xdata, contourApplication).empty();
}

// For a tagged shape the view shows the type held in the entity, so it must not outlive that. The
// arrays of names here and in classOf are indexed by kind and must follow the order of its
// enumerators.
std::string_view fileTypeOf(const Entity& entity)
{
    using Name = std::string_view;
    return std::visit(
        Overloaded{[](const Line&) -> Name { return "LINE"; }, [](const Circle&) -> Name { return "CIRCLE"; },
                   [](const Arc&) -> Name { return "ARC"; }, [](const Insert&) -> Name { return "INSERT"; },
                   [](const Text& text) -> Name {
                       return std::array{"TEXT", "ATTDEF", "ATTRIB"}[static_cast<int>(text.kind)];
                   },
                   [](const Polyline& line) -> Name {
                       return line.kind == Polyline::Kind::Lightweight ? "LWPOLYLINE" : "POLYLINE";
                   },
                   [](const Tagged& tagged) -> Name { return tagged.type; }},
        entity.shape);
}

// A contour goes by its own name here, while fileTypeOf still gives the polyline that it is stored
// as.
std::string_view typeOf(const Entity& entity)
{
    return isContour(entity) ? "AECC_CONTOUR" : fileTypeOf(entity);
}

std::string classOf(const Entity& entity)
{
    using Name = std::string;
    return std::visit(Overloaded{[](const Line&) -> Name { return "AcDbLine"; },
                                 [](const Circle&) -> Name { return "AcDbCircle"; },
                                 [](const Arc&) -> Name { return "AcDbArc"; },
                                 [](const Insert&) -> Name { return "AcDbBlockReference"; },
                                 [](const Text& text) -> Name {
                                     return std::array{"AcDbText", "AcDbAttributeDefinition",
                                                       "AcDbAttribute"}[static_cast<int>(text.kind)];
                                 },
                                 [](const Polyline& line) -> Name {
                                     return std::array{"AcDbPolyline", "AcDb2dPolyline", "AcDb3dPolyline",
                                                       "AcDbPolygonMesh"}[static_cast<int>(line.kind)];
                                 },
                                 [](const Tagged& tagged) {
                                     // Subclass markers run from the general to the special, so
                                     // the search from the back finds the most special one.
                                     const auto last = std::ranges::find(
                                         tagged.tags.rbegin(), tagged.tags.rend(), subclassCode, &Tag::code);
                                     return last == tagged.tags.rend() ? "AcDbEntity" : stringOf(*last);
                                 }},
                      entity.shape);
}

std::shared_ptr<const Curve> makeCurve(const Entity& entity)
{
    using Result = std::optional<Curve>;
    Result curve = std::visit(
        Overloaded{[](const Line& line) -> Result {
                       return Curve({{line.start, line.end}}, false);
                   },
                   [&](const Circle& circle) -> Result {
                       return inWorld(Curve::arc(circle.center, circle.radius, 0, fullTurn), entity.normal);
                   },
                   [&](const Arc& arc) -> Result {
                       // Wraps across zero: from 350 to 10 degrees is -340, which becomes 20. From
                       // 0 to 360 becomes 0 although the angles differ, and is taken as a full
                       // circle.
                       const double sweep = normalized((arc.endAngle - arc.startAngle) * degree);
                       const bool full = sweep == 0 && arc.startAngle != arc.endAngle;
                       return inWorld(Curve::arc(arc.center, arc.radius, arc.startAngle * degree,
                                                 full ? fullTurn : sweep),
                                      entity.normal);
                   },
                   [&](const Polyline& polyline) { return polylineCurve(polyline, entity.normal); },
                   [](const Tagged& tagged) { return taggedCurve(tagged); },
                   [](const auto&) { return Result(); }},
        entity.shape);
    return curve ? std::make_shared<const Curve>(std::move(*curve)) : nullptr;
}

// A bulge belongs to the vertex where its segment starts, so an open curve needs one more vertex
// for its end. The height of the start stands for the whole polyline.
Polyline polylineAlong(const Curve& curve)
{
    Polyline polyline{.flags = curve.closed() ? Polyline::closedFlag : 0, .elevation = curve.start().z};
    for (const Segment& segment : curve.segments())
        polyline.vertices.push_back({flat(segment.start), segment.bulge});
    if (!curve.closed())
        polyline.vertices.push_back({flat(curve.end())});
    return polyline;
}

Polyline polylineThrough(const std::vector<Point3>& points, Polyline::Kind kind, bool closed)
{
    Polyline polyline{.kind = kind, .flags = closed ? Polyline::closedFlag : 0};
    polyline.vertices.reserve(points.size());
    for (const Point3 point : points)
        polyline.vertices.push_back({polyline.isPlanar() ? flat(point) : point});
    // A planar polyline has a single height, so those of the later points are dropped.
    if (polyline.isPlanar() && !points.empty())
        polyline.elevation = points.front().z;
    return polyline;
}

Polyline contourShape(std::vector<Point3> vertices)
{
    // Compared in plan only: (0, 0), (5, 0), (5, 5), (0, 0) becomes a closed shape of three
    // vertices. Two equal points stay an open line.
    const bool closed = vertices.size() > 2 && vertices.front().plan() == vertices.back().plan();
    if (closed)
        vertices.pop_back();
    return polylineThrough(vertices, Polyline::Kind::Lightweight, closed);
}

Shape lineOrArc(const Segment& segment)
{
    if (!segment.isArc())
        return Line{segment.start, segment.end};
    // Arcs run counterclockwise, so a clockwise segment swaps its angles: a start at 90 degrees
    // with a sweep of -90 becomes an arc from 0 to 90.
    const double start = normalized(angleOf(segment.toCenter() * -1));
    const double end = normalized(start + segment.sweep());
    const bool counterClockwise = segment.bulge > 0;
    return Arc{segment.start + segment.toCenter(), segment.radius(),
               (counterClockwise ? start : end) / degree, (counterClockwise ? end : start) / degree};
}

Tagged pointShape(Point3 position)
{
    Tagged point{"POINT", {{subclassCode, "AcDbPoint"}}};
    addPoint(point.tags, 10, position);
    return point;
}

Tagged faceShape(Point3 first, Point3 second, Point3 third)
{
    Tagged face{"3DFACE", {{subclassCode, "AcDbFace"}}};
    int code = 10;
    // A face has four corners; repeating the third makes it a triangle.
    for (const Point3 corner : {first, second, third, third})
        addPoint(face.tags, code++, corner);
    return face;
}

Transform placementOf(const Drawing& drawing, const Entity& insert)
{
    const auto& shape = std::get<Insert>(insert.shape);
    // Applied from right to left: base point to the origin, scale, rotation, position, then the
    // entity's plane. With base (1, 0), scale 2, a turn of 90 degrees and position (10, 0), the
    // point (3, 0) goes through (2, 0), (4, 0) and (0, 4) to (10, 4).
    return Transform::objectSystem(insert.normal) * Transform::shift(shape.position) *
           Transform::rotation(shape.rotation * degree) * Transform::scaling(shape.scale) *
           Transform::shift(pointAt(drawing.tags(Table::BlockBegin, shape.block), 10) * -1);
}

} // namespace vexa::workbench
