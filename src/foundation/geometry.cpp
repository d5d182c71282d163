/*
 * Computes distances, directions, planes, boxes and curve lengths, and derives vertices, stations
 * and parallels from the host's curves. The first group is plain arithmetic on its arguments,
 * mostly in plan. The second has the host copy, explode or offset entities, which puts new ones
 * into the drawing, so the helpers that erase them belong to the result. Turning a polyline into
 * vertices goes through `Acad_PolylineToLWPolyline`, which explodes it, and `Geom_ChainVertices`,
 * which joins the pieces again.
 */
#include "foundation/geometry.h"

#include "foundation/lisp_bridge.h"
#include "foundation/scopes.h"
#include "platform/numbers.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace vexa {
namespace {

bool meet(Point3 a, Point3 b)
{
    // Heights do not count, and the tolerance absorbs the rounding in the end points of arcs.
    return Geom_Distance2D(a, b) < 0.0000001;
}

void eraseAll(const Entities& entities)
{
    // Each deletion is attempted by itself, so that one refusal does not keep the others from
    // being erased.
    for (const auto& entity : entities)
        attempt([&] { entity->Delete(); });
}

double bulgeOf(const AcadCurve& piece)
{
    const auto* arc = dynamic_cast<const AcadArc*>(&piece);
    if (!arc)
        return 0;
    // The bulge is the tangent of a quarter of the included angle. An arc across the zero
    // direction has a negative difference: from 270° to 90° it is -180°, corrected to 180°, and
    // tan(45°) gives 1, a half circle.
    const double included = arc->EndAngle() - arc->StartAngle();
    return std::tan((included < 0 ? included + 2 * pi : included) / 4);
}

} // namespace

double Geom_Distance(Point3 a, Point3 b)
{
    return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
}

double Geom_Distance2D(Point3 a, Point3 b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

Point3 KVT_MATH_PolarPoint(Point3 base, double angle, double distance)
{
    return base + Point3{std::cos(angle), std::sin(angle), 0} * distance;
}

double KVT_MATH_Angle2P(Point3 from, Point3 to)
{
    // Adding 0.0 turns a negative zero into a positive one. Otherwise a direction due west could
    // come out as -π instead of π.
    return from.plan() == to.plan() ? pi / 2 : std::atan2(to.y - from.y + 0.0, to.x - from.x);
}

double KVT_MATH_ZfromPlane(Point3 first, Point3 second, Point3 third, Point2 position)
{
    const Point3 u = second - first;
    const Point3 v = third - first;
    // Up to its sign, twice the area of the triangle in plan; it vanishes where the points lie on
    // one line, and the height below is divided by it.
    const double determinant = v.x * u.y - u.x * v.y;

    // At national coordinates, points on one line miss it by the rounding of their coordinates.
    const double rounding = 1e-15 * (std::abs(first.x) + std::abs(first.y));
    // The tolerance grows with the coordinates and the sides: with 5,000,000 for |x| + |y| and two
    // sides of 10 it is 5e-9 * 20 = 1e-7. At the origin it is 0, and `<=` still catches a
    // determinant of 0.
    if (std::abs(determinant) <= rounding * (std::hypot(u.x, u.y) + std::hypot(v.x, v.y)))
        throw HostError("Ebenenberechnung nicht möglich, Punkte liegen auf einer Ebene oder sind ident",
                        2049);

    const double dx = position.x - first.x;
    const double dy = position.y - first.y;
    // Example: (0,0,0), (10,0,5) and (0,10,0) have the determinant -100. At (4,2) the first
    // product is -40 * 5 = -200 and the second is 0, so the height is 2.
    return first.z + ((v.x * dy - v.y * dx) * u.z + (u.y * dx - u.x * dy) * v.z) / determinant;
}

Box grown(const Box& box, double margin)
{
    return {box.min - Point3{margin, margin, 0}, box.max + Point3{margin, margin, 0}};
}

Box joined(const Box& a, const Box& b)
{
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), a.min.z},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), a.max.z}};
}

bool overlap(const Box& a, const Box& b)
{
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

double Geom_SegmentLength(Point3 from, Point3 to, double bulge)
{
    const double chord = Geom_Distance2D(from, to);
    // Bulge 1 over a chord of 10 gives 2 * π/4 * 10 = 15.71, the half circle. Almost straight
    // segments take the chord, which also avoids dividing by a bulge of 0.
    return std::abs(bulge) > 0.000001 ? std::abs((1 / bulge + bulge) * std::atan(bulge) * chord) : chord;
}

double Geom_LWPolylineLength(const AcadEntity& entity)
{
    const auto* polyline = dynamic_cast<const AcadLWPolyline*>(&entity);
    if (!polyline)
        return 0;

    const auto vertices = polyline->Coordinates();
    const bool closed = polyline->Closed();
    double length = 0;
    // A closed polyline has one segment more, from the last vertex back to the first by way of the
    // modulo: four vertices give four segments, or three when open. Adding on the left instead of
    // subtracting from `size()` keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + (closed ? 0 : 1) < vertices.size(); ++i)
        length += Geom_SegmentLength(vertices[i], vertices[(i + 1) % vertices.size()], polyline->GetBulge(i));
    return length;
}

std::vector<Point2> inPlan(const std::vector<Point3>& points)
{
    std::vector<Point2> plan;
    plan.reserve(points.size());
    for (const Point3 point : points)
        plan.push_back(point.plan());
    return plan;
}

std::vector<Point3> worldVertices(Context& cx, const AcadAnyPolyline& polyline)
{
    auto vertices = polyline.Coordinates();
    // A 3D polyline already gives world coordinates; the other kinds give theirs in the plane of
    // their normal and have to be converted.
    if (!dynamic_cast<const Acad3DPolyline*>(&polyline)) {
        const Point3 normal = polyline.Normal();
        for (Point3& vertex : vertices)
            vertex = cx.doc().ObjectToWorld(vertex, normal);
    }
    return vertices;
}

double Acad_StationOnCurve(Context& cx, const AcadEntity& curve, Point3 point)
{
    // The point is projected onto the curve along the world's Z axis. The result is snapped to the
    // curve once more, because `vlax-curve-getDistAtPoint` gives nil for a point that is not on
    // it. `rtos` returns the station as decimal text.
    const auto text = fmt::format(
        "          (progn "
        "   (setq AcadEnt (handent {}))"
        "   (setq PntOrig (list {} {} {}))"
        "   (setq myNormal (list 0.0 0.0 1.0))"
        "   (setq Pnt (vlax-curve-getClosestPointToProjection AcadEnt PntOrig myNormal)) "
        "   (setq Station (vlax-curve-getDistAtPoint AcadEnt (vlax-curve-getClosestPointTo AcadEnt Pnt)))"
        "   (setq RetVal (rtos Station 2 16)) "
        ")",
        lispString(curve.Handle()), lispNumber(point.x), lispNumber(point.y), lispNumber(point.z));
    return numberOf(Acad_EvalLisp(cx, text)).value_or(0);
}

bool Acad_LineSetLength(AcadLine& line, double length)
{
    const double present = line.Length();
    const Point3 start = line.StartPoint();
    // The length is tested first, as the factor divides by it. A line from (0,0) to (3,4) set to
    // 10 gets the factor 2 and ends at (6,8).
    return present != 0 &&
           attempt([&] { line.SetEndPoint(start + (line.EndPoint() - start) * (length / present)); });
}

Entities Acad_OffsetAndMove(const AcadEntity& curve, double distance)
{
    constexpr std::ptrdiff_t most = 2;
    Entities parallels;
    if (distance == 0 || !dynamic_cast<const AcadCurve*>(&curve))
        return parallels;

    attempt([&] {
        const auto copy = as<AcadCurve>(curve.Copy());
        const TemporaryEntity temporary(copy);
        // The copy's lower corner serves as the shift: the copy goes by it to the origin, and the
        // parallels come back by the same amount. The curve itself is not moved.
        const Point3 corner = copy->GetBoundingBox().min;
        copy->Move(corner, {});
        parallels = copy->Offset(distance);
        if (std::ssize(parallels) > most) {
            // Surplus parallels are entities of the drawing already, so dropping the references
            // alone would leave them there.
            eraseAll({parallels.begin() + most, parallels.end()});
            parallels.resize(most);
        }
        for (const auto& parallel : parallels)
            parallel->Move({}, corner);
    });
    return parallels;
}

std::vector<TypePoint2D> Acad_PolylineToLWPolyline(const AcadAnyPolyline& polyline)
{
    Entities pieces;
    if (!attempt([&] { pieces = polyline.Explode(); }) || pieces.empty())
        return {};
    // Exploding leaves the polyline and adds its pieces to the drawing. The guard stands before
    // the chaining so that they go however the function is left.
    const AtScopeEnd removal([&] { eraseAll(pieces); });
    return Geom_ChainVertices(polyline.StartPoint(), pieces);
}

std::vector<TypePoint2D> Geom_ChainVertices(Point3 start, const Entities& pieces)
{
    const auto isLineOrArc = [](const Ref<AcadEntity>& piece) {
        return as<AcadLine>(piece) || as<AcadArc>(piece);
    };
    // `all_of` holds for an empty list, which would then yield the start as a lone vertex; hence
    // the separate test.
    if (pieces.empty() || !std::ranges::all_of(pieces, isLineOrArc))
        return {};

    // An exploded arc always runs counter-clockwise, so it may lie against the polyline's direction.
    std::vector<TypePoint2D> vertices;
    Point3 reached = start;
    for (const auto& entity : pieces) {
        const auto piece = as<AcadCurve>(entity);
        // The pieces have to come in order, since only the start is compared and all else is taken
        // as reversed. Example: from (0,0), an arc stored from (10,0) to (0,0) with bulge 1 gives
        // the vertex (0,0) with bulge -1, and the chain goes on at (10,0).
        const bool forwards = meet(piece->StartPoint(), reached);
        const Point3 from = forwards ? piece->StartPoint() : piece->EndPoint();
        vertices.push_back({.X = from.x, .Y = from.y, .bulg = bulgeOf(*piece) * (forwards ? 1 : -1)});
        reached = forwards ? piece->EndPoint() : piece->StartPoint();
    }
    // The end of the last piece closes the list, so n pieces give n + 1 vertices, the last with
    // bulge 0.
    vertices.push_back({reached.x, reached.y});
    return vertices;
}

} // namespace vexa
