// The geometry that the symbols, dimensions, profiles and point tools share.
#pragma once

#include "foundation/context.h"

#include <numbers>

namespace vexa {

constexpr double pi = std::numbers::pi;

/// A position with a direction, or a polyline's vertex with the bulge of the segment that starts there.
struct TypePoint2D {
    double X = 0;
    double Y = 0;
    double Angle = 0;
    double bulg = 0;

    Point3 point() const { return {X, Y, 0}; }
};

/// The distance in space.
double Geom_Distance(Point3 a, Point3 b);
/// The distance in plan.
double Geom_Distance2D(Point3 a, Point3 b);

Point3 KVT_MATH_PolarPoint(Point3 base, double angle, double distance);
/// The direction from one point to the other, above -π and up to π. Equal points give π/2.
double KVT_MATH_Angle2P(Point3 from, Point3 to);
/// The height of the plane through three points. Throws error 2049 where they lie on one line in plan.
double KVT_MATH_ZfromPlane(Point3 first, Point3 second, Point3 third, Point2 position);

/// Wider by that margin on its four sides in plan.
Box grown(const Box& box, double margin);
/// Around both in plan, with the heights of the first.
Box joined(const Box& a, const Box& b);
/// In plan; boxes that only touch do overlap.
bool overlap(const Box& a, const Box& b);

/// The length of a chord with that bulge.
double Geom_SegmentLength(Point3 from, Point3 to, double bulge);
/// 0 for every other kind of entity.
double Geom_LWPolylineLength(const AcadEntity& entity);
std::vector<Point2> inPlan(const std::vector<Point3>& points);
std::vector<Point3> worldVertices(Context& cx, const AcadAnyPolyline& polyline);

/// How far along the curve it comes nearest to the point in plan; 0 where that cannot be measured.
double Acad_StationOnCurve(Context& cx, const AcadEntity& curve, Point3 point);
/// Moves the end point along the line. False for a line without direction.
bool Acad_LineSetLength(AcadLine& line, double length);
/// The parallels at that distance, at most two; none for a distance of 0. They are computed near the
/// origin, where the host is most exact.
Entities Acad_OffsetAndMove(const AcadEntity& curve, double distance);
/// The vertices and bulges of a polyline, read from its exploded pieces; none where it has no pieces.
std::vector<TypePoint2D> Acad_PolylineToLWPolyline(const AcadAnyPolyline& polyline);
/// The vertices and bulges of lines and arcs that follow one another from a start, each either way round;
/// none where there is no piece, or one that is neither a line nor an arc.
std::vector<TypePoint2D> Geom_ChainVertices(Point3 start, const Entities& pieces);

} // namespace vexa
