/*
 * Derives lengths, points, boxes and crossings from a segment's two ends and its bulge. An arc's
 * radius and center are worked out on demand from chord and bulge, with the center relative to the
 * start. Crossings with a circle reduce to a foot on a line and half a chord to either side of it.
 */
#include "workbench/geometry/segment.h"

namespace vexa::workbench {
namespace {

/// The two points at that squared distance to either side of a foot; the foot alone where they touch.
std::vector<Point3> aroundFoot(Point3 foot, Point3 along, double squaredDistance, double radius)
{
    // For a circle missed by a small gap, the squared distance is about -2 * radius * gap. A miss
    // within the tolerance therefore still counts as touching: at radius 100 the limit is -2e-5.
    if (squaredDistance < -2 * radius * tolerance)
        return {};
    if (squaredDistance <= tolerance * tolerance)
        return {foot};
    const Point3 reach = along * std::sqrt(squaredDistance);
    return {foot - reach, foot + reach};
}

std::vector<Point3> lineWithLine(const Segment& a, const Segment& b)
{
    const Point3 u = flat(a.end - a.start);
    const Point3 v = flat(b.end - b.start);
    const double turn = cross(u, v).z;
    // The cross product grows with both lengths, so the limit does too, and the test depends on
    // the angle alone. Equality lets a line without length in plan drop out before the division.
    if (std::abs(turn) <= 1e-12 * norm(u) * norm(v))
        return {};
    return {a.start + u * (cross(flat(b.start - a.start), v).z / turn)};
}

std::vector<Point3> lineWithCircle(const Segment& line, const Segment& arc)
{
    const Point3 along = line.tangentAt(0);
    if (along == Point3{})
        return {};
    const Point3 center = flat(arc.start - line.start) + arc.toCenter();
    const double radius = arc.radius();
    const double aside = cross(along, center).z;
    // The product equals radius² - aside², but loses fewer digits when the line nearly touches.
    return aroundFoot(line.start + along * dot(along, center), along, (radius - aside) * (radius + aside),
                      radius);
}

std::vector<Point3> circleWithCircle(const Segment& a, const Segment& b)
{
    const Point3 between = flat(b.start - a.start) + b.toCenter() - a.toCenter();
    const double distance = norm(between);
    // Circles about one center meet nowhere or everywhere, and there is no direction between them.
    if (distance < tolerance)
        return {};
    const double r = a.radius();
    const double s = b.radius();
    // Distance along the center line to the common chord. For radii 3 and 4 with centers 5 apart
    // it is (5 - 7 / 5) / 2 = 1.8, and half the chord is the root of 9 - 3.24, which is 2.4.
    const double toFoot = (distance + (r - s) * (r + s) / distance) / 2;
    const Point3 along = unit(between);
    return aroundFoot(a.start + (a.toCenter() + along * toFoot), leftOf(along), (r - toFoot) * (r + toFoot),
                      r);
}

} // namespace

double Segment::radius() const
{
    return planDistance(start, end) * std::abs(bulge + 1 / bulge) / 4;
}

Point3 Segment::toCenter() const
{
    const Point3 chord = flat(end - start);
    // With bulge 1 the center lies on the chord's middle; a larger bulge puts it on the other
    // side, as the arc exceeds half a turn.
    return chord * 0.5 + leftOf(chord) * ((1 / bulge - bulge) / 4);
}

double Segment::length() const
{
    return isArc() ? radius() * std::abs(sweep()) : norm(end - start);
}

Point3 Segment::at(double fraction) const
{
    // The end is returned as stored, since rounding in the formulas below could miss it.
    if (fraction == 1)
        return end;
    if (!isArc())
        return start + (end - start) * fraction;
    const double half = sweep() / 2;
    // The point is reached along a chord from the start. On a semicircle from (0, 0) to (2, 0)
    // with bulge 1, fraction 0.5 gives length 1.414 at -45°, which is (1, -1).
    const double chord = 2 * radius() * std::sin(std::abs(half) * fraction);
    return start + direction(angleOf(end - start) - half * (1 - fraction)) * chord;
}

Point3 Segment::tangentAt(double fraction) const
{
    return isArc() ? direction(angleOf(end - start) + sweep() * (fraction - 0.5)) : unit(flat(end - start));
}

double Segment::fractionOf(Point3 point) const
{
    const Point3 chord = flat(end - start);
    if (!isArc())
        return chord == Point3{} ? 0 : dot(flat(point - start), chord) / dot(chord, chord);
    const Point3 middle = leftOf(chord) * (bulge > 0 ? -1 : 1);
    const Point3 ray = flat(point - start) - toCenter();
    // The angle is measured from the arc's middle, hence the 0.5. On a quarter arc, a point 90°
    // past the middle gets 1.5.
    return 0.5 + std::atan2(cross(middle, ray).z, dot(middle, ray)) / sweep();
}

double Segment::nearestFraction(Point3 point, bool inPlan) const
{
    const Point3 chord = end - start;
    const bool inSpace = !inPlan && !isArc() && chord != Point3{};
    const double foot = inSpace ? dot(point - start, chord) / dot(chord, chord) : fractionOf(point);
    // The comparison also turns a foot that is not a number into 0.
    return foot > 0 ? std::min(foot, 1.0) : 0;
}

Extent Segment::extent() const
{
    Extent box = Extent::of(start, end);
    // An arc can reach beyond its ends only at the four axis directions of its circle, and those
    // count where the arc passes through them.
    for (int quarter = 0; isArc() && quarter < 4; ++quarter) {
        const Point3 extreme = start + (toCenter() + direction(quarter * halfTurn / 2) * radius());
        if (const double fraction = fractionOf(extreme); fraction > 0 && fraction < 1)
            box.add(extreme);
    }
    return box;
}

void Segment::flatten(double deviation, std::vector<Point3>& points) const
{
    constexpr double mostChords = 512;
    // A chord over angle t strays about radius * t² / 8 from the arc. A semicircle of radius 2
    // with deviation 0.01 needs 15.7, so 16 chords. A line gets none and adds its end alone.
    const double needed = isArc() ? std::abs(sweep()) * std::sqrt(radius() / (8 * deviation)) : 0;
    const double chords =
        needed < mostChords ? std::ceil(std::max(needed, std::abs(sweep()) * 2)) : mostChords;
    for (int i = 1; i < chords; ++i)
        points.push_back(at(i / chords));
    points.push_back(end);
}

std::vector<Point3> carrierCrossings(const Segment& a, const Segment& b)
{
    if (a.isArc())
        return b.isArc() ? circleWithCircle(a, b) : lineWithCircle(b, a);
    return b.isArc() ? lineWithCircle(a, b) : lineWithLine(a, b);
}

} // namespace vexa::workbench
