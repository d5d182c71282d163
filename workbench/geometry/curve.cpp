/*
 * Answers questions about a chain of lines and arcs: the point at a distance, the nearest point,
 * the area and the segments in a region. The constructor prepares running lengths for a binary
 * search and a tree of extents that lets nearest and search pass over whole stretches. Both must
 * match the segments, so a change to those has to rebuild them.
 */
#include "workbench/geometry/curve.h"

#include <bit>

namespace vexa::workbench {

// The tree lies in an array: node n has children 2n and 2n + 1, the root is 1 and 0 is unused.
// Five segments give 16 boxes, with leaves from 8 on, the last three without a segment. Lengths 3
// and 4 give the distances {0, 3, 7}.
Curve::Curve(std::vector<Segment> segments, bool closed)
    : m_segments(std::move(segments)),
      m_closed(closed),
      m_distances{0},
      m_boxes(2 * std::bit_ceil(m_segments.size()))
{
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        m_distances.push_back(m_distances.back() + m_segments[i].length());
        m_boxes[firstLeaf() + i] = m_segments[i].extent();
    }
    // Goes backwards so that both children are complete before their parent.
    for (std::size_t node = firstLeaf() - 1; node > 0; --node) {
        m_boxes[node] = m_boxes[2 * node];
        m_boxes[node].add(m_boxes[2 * node + 1]);
    }
}

Curve Curve::through(const std::vector<Point3>& points, bool closed)
{
    std::vector<Segment> segments;
    for (std::size_t i = 1; i < points.size(); ++i)
        segments.push_back({points[i - 1], points[i]});
    // A single point becomes a segment of no length, so the curve has at least one. The points
    // must not be empty.
    if (closed || segments.empty())
        segments.push_back({points.back(), points.front()});
    return {std::move(segments), closed};
}

Curve Curve::arc(Point3 center, double radius, double startAngle, double sweep)
{
    // The chord of nearly a full turn would say too little about its arc.
    const auto at = [&](double fraction) {
        return center + direction(startAngle + sweep * fraction) * radius;
    };
    const bool full = std::abs(sweep) >= fullTurn;
    // A bulge is the tangent of a quarter of the arc's angle, and each half has half the sweep. A
    // full turn gives tan(45°) = 1, a semicircle.
    const double bulge = std::tan(sweep / 8);
    return {{{at(0), at(0.5), bulge}, {at(0.5), at(full ? 0 : 1), bulge}}, full};
}

std::optional<Point3> Curve::pointAt(double distance) const
{
    // Negated so that a distance that is not a number is turned away too.
    if (!(distance >= -tolerance && distance <= length() + tolerance))
        return {};
    // The last entry is left out of the search so that the full length still falls in the last
    // segment. With {0, 3, 7}, distance 5 gives the second segment at fraction 0.5.
    const auto next = std::upper_bound(m_distances.begin() + 1, m_distances.end() - 1, distance);
    const double from = *(next - 1);
    const double fraction = *next > from ? (distance - from) / (*next - from) : 0;
    return m_segments[next - m_distances.begin() - 1].at(std::clamp(fraction, 0.0, 1.0));
}

CurvePosition Curve::nearest(Point3 point, bool inPlan) const
{
    CurvePosition best{0, start()};
    double bestGap = Extent::endless;
    const auto descend = [&](const auto& self, std::size_t node) -> void {
        if (m_boxes[node].empty() || m_boxes[node].distanceTo(point) > bestGap)
            return;
        if (node < firstLeaf()) {
            // The nearer half goes first, so that a small bestGap soon rules out the other.
            const bool secondNearer =
                m_boxes[2 * node + 1].distanceTo(point) < m_boxes[2 * node].distanceTo(point);
            self(self, 2 * node + (secondNearer ? 1 : 0));
            self(self, 2 * node + (secondNearer ? 0 : 1));
            return;
        }
        const std::size_t i = node - firstLeaf();
        const double fraction = m_segments[i].nearestFraction(point, inPlan);
        const CurvePosition here{std::lerp(m_distances[i], m_distances[i + 1], fraction),
                                 m_segments[i].at(fraction)};
        const double gap = inPlan ? planDistance(here.point, point) : norm(here.point - point);
        // Of equally near points the one earlier on the curve wins, whatever the order of the
        // visit.
        if (gap < bestGap || (gap == bestGap && here.distance < best.distance)) {
            best = here;
            bestGap = gap;
        }
    };
    descend(descend, 1);
    return best;
}

double Curve::signedArea() const
{
    double twice = 0;
    for (const Segment& segment : m_segments) {
        // Adds up triangles from the start point, positive when counterclockwise, and for an arc
        // the piece between it and its chord. A circle of radius 1 has flat triangles and two
        // pieces of π, which halve to π.
        twice += cross(segment.start - start(), segment.end - start()).z;
        if (segment.isArc())
            twice += segment.radius() * segment.radius() * (segment.sweep() - std::sin(segment.sweep()));
    }
    return twice / 2;
}

std::vector<Point3> Curve::flattened(double deviation) const
{
    std::vector<Point3> points{start()};
    for (const Segment& segment : m_segments)
        segment.flatten(deviation, points);
    return points;
}

void Curve::search(const std::function<bool(const Extent&)>& wanted,
                   const std::function<void(std::size_t)>& visit, std::size_t node) const
{
    // Refusing a box drops everything below it, so wanted must accept any extent that encloses one
    // it would accept.
    if (m_boxes[node].empty() || !wanted(m_boxes[node]))
        return;
    if (node >= firstLeaf())
        return visit(node - firstLeaf());
    search(wanted, visit, 2 * node);
    search(wanted, visit, 2 * node + 1);
}

} // namespace vexa::workbench
