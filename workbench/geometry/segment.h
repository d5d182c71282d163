// One piece of a curve: a straight line in space or a level arc.
#pragma once

#include "workbench/geometry/vector.h"

#include <vector>

namespace vexa::workbench {

/// Positions on it are fractions: 0 at the start, 1 at the end. All arithmetic is relative to the start,
/// which keeps it exact at national coordinates.
struct Segment {
    Point3 start;
    Point3 end;
    double bulge = 0; ///< the tangent of a quarter of the arc's angle, positive counter-clockwise

    bool isArc() const { return std::abs(bulge) > 1e-9 && start.plan() != end.plan(); }
    /// The angle that an arc turns through.
    double sweep() const { return isArc() ? 4 * std::atan(bulge) : 0; }
    /// Of an arc only.
    double radius() const;
    Point3 toCenter() const;

    double length() const;
    Point3 at(double fraction) const;
    /// The direction of travel in plan, of length 1.
    Point3 tangentAt(double fraction) const;
    /// The foot of the point in plan on the endless line or the full circle. On a circle it lies within
    /// half a turn of the arc's middle.
    double fractionOf(Point3 point) const;
    double nearestFraction(Point3 point, bool inPlan) const;
    Extent extent() const;
    /// Appends points after the start, so many that the chords stay that close to an arc.
    void flatten(double deviation, std::vector<Point3>& points) const;
};

/// Where the endless lines or full circles of two segments meet in plan.
std::vector<Point3> carrierCrossings(const Segment& a, const Segment& b);

} // namespace vexa::workbench
