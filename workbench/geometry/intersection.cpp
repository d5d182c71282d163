/*
 * Crosses two curves in plan. Each segment of the curve with fewer segments asks the other's box
 * tree for candidates, the endless lines or full circles of each pair are crossed, and a point
 * counts if both segments cover its fraction. Hits are held as segment index and fraction on the
 * first curve, whichever curve was walked, so sorting them gives the order along it. Points are
 * made from them last, when repeats are dropped.
 */
#include "workbench/geometry/curve.h"

namespace vexa::workbench {
namespace {

/// A segment with the directions in which it goes on.
struct Reach {
    const Segment& segment;
    bool backwards;
    bool forwards;

    bool extended() const { return backwards || forwards; }

    bool covers(double fraction) const
    {
        // The tolerance as a fraction: 5e-8 on a segment of length 2. The lower bound on the
        // divisor keeps it finite for a segment without length.
        const double slack = tolerance / std::max(segment.length(), tolerance);
        return (segment.isArc() && extended()) ||
               ((backwards || fraction >= -slack) && (forwards || fraction <= 1 + slack));
    }

    bool mayMeet(const Extent& box) const
    {
        if (!extended() && !segment.extent().grown(tolerance).meets(box))
            return false;
        if (segment.isArc())
            return true;
        // For a line, the box is projected onto the normal. A box 4 wide and 2 high reaches 1 to
        // either side of a horizontal line through its center. A segment upright in plan has no
        // tangent, so both sides are 0 and it passes.
        const Point3 across = leftOf(segment.tangentAt(0));
        const double halfBreadth = (std::abs(across.x) * box.width() + std::abs(across.y) * box.height()) / 2;
        return std::abs(dot(across, box.center() - segment.start)) <= halfBreadth + tolerance;
    }
};

Reach reachOf(const Curve& curve, std::size_t i, bool extend)
{
    const bool open = extend && !curve.closed();
    return {curve.segments()[i], open && i == 0, open && i + 1 == curve.segments().size()};
}

/// The segments of the curve that may meet `reach`.
std::vector<std::size_t> candidates(const Reach& reach, const Curve& curve, bool extend)
{
    std::vector<std::size_t> found;
    curve.search([&](const Extent& box) { return reach.mayMeet(box); },
                 [&](std::size_t i) { found.push_back(i); });
    // The tree knows the boxes of the segments, not what lies beyond the ends, so the end segments
    // are always tried. One found twice yields equal hits, which are dropped later.
    if (extend)
        found.insert(found.end(), {0, curve.segments().size() - 1});
    return found;
}

/// A crossing at a vertex is that very vertex, so that both round alike.
Point3 snappedToEnds(const Segment& segment, double fraction)
{
    const Point3 point = segment.at(fraction);
    for (const Point3 end : {segment.start, segment.end})
        if (planDistance(point, end) <= tolerance)
            return end;
    return point;
}

} // namespace

std::vector<Point3> intersections(const Curve& a, bool extendA, const Curve& b, bool extendB)
{
    std::vector<std::pair<std::size_t, double>> hits;
    const auto meet = [&](std::size_t i, std::size_t k) {
        const Reach first = reachOf(a, i, extendA);
        const Reach second = reachOf(b, k, extendB);
        for (const Point3 point : carrierCrossings(first.segment, second.segment))
            if (const double fraction = first.segment.fractionOf(point);
                isFinite(point) && first.covers(fraction) && second.covers(second.segment.fractionOf(point)))
                hits.emplace_back(i, fraction);
    };

    // The shorter curve is walked, the longer one searched.
    if (a.segments().size() <= b.segments().size()) {
        for (std::size_t i = 0; i < a.segments().size(); ++i)
            for (const std::size_t k : candidates(reachOf(a, i, extendA), b, extendB))
                meet(i, k);
    } else {
        for (std::size_t k = 0; k < b.segments().size(); ++k)
            for (const std::size_t i : candidates(reachOf(b, k, extendB), a, extendA))
                meet(i, k);
    }

    std::ranges::sort(hits);
    std::vector<Point3> points;
    for (const auto& [i, fraction] : hits) {
        const Point3 point = snappedToEnds(a.segments()[i], fraction);
        // A crossing at a vertex is hit on both adjoining segments. On a closed curve these may be
        // the last and the first, hence the look at the front.
        const auto repeats = [&](Point3 other) { return planDistance(point, other) <= 2 * tolerance; };
        if (points.empty() || !(repeats(points.back()) || repeats(points.front())))
            points.push_back(point);
    }
    return points;
}

} // namespace vexa::workbench
