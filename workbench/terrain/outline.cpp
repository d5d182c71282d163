/*
 * Cuts lines and triangles in plan along a closed ring of segments. Both clip methods first split
 * their input where the ring passes through it, then keep the pieces whose middle passes holds(),
 * so a missed split would keep or drop a piece as a whole. Heights come from what is cut: kept
 * face parts are put back on the face by pointOn().
 */
#include "workbench/terrain/outline.h"

namespace vexa::workbench {
namespace {

Point3 centreOf(const Face& face)
{
    return face[0] + (face[1] - face[0] + (face[2] - face[0])) * (1.0 / 3);
}

/// Whether the endless line through the segment has corners of the face on both its sides.
bool divides(const Segment& segment, const Face& face)
{
    // The distances are signed, so a ring side along an edge of the face does not divide it:
    // corners at 0, 0 and 3 fail, corners at -2, 0 and 3 pass.
    const auto aside = [&](int i) { return distanceAside(face[i], segment.start, segment.end); };
    const auto [least, most] = std::minmax({aside(0), aside(1), aside(2)});
    return least < -planTolerance && most > planTolerance;
}

} // namespace

double depthIn(const Face& face, Point3 position)
{
    const auto& [a, b, c] = face;
    return std::min(
        {distanceAside(position, a, b), distanceAside(position, b, c), distanceAside(position, c, a)});
}

Point3 pointOn(const Face& face, Point3 position)
{
    // No weight is negative, so even a sliver gives a height between those of its corners.
    double total = 0;
    // Summed relative to the first corner. With corners (0,0,10), (4,0,14), (0,4,10) and position
    // (1,1) the weights are 8, 4 and 4, so the height is 10 + 16 / 16 = 11.
    double rise = 0;
    for (int i = 0; i < 3; ++i) {
        const double weight =
            std::max(cross(face[(i + 1) % 3] - position, face[(i + 2) % 3] - position).z, 0.0);
        total += weight;
        rise += weight * (face[i].z - face[0].z);
    }
    return {position.x, position.y, face[0].z + (total > 0 ? rise / total : 0)};
}

Outline::Outline(const std::vector<Point3>& corners) : m_ring(Curve::through(corners, true)) {}

bool Outline::holds(Point3 position) const
{
    const Extent ray{position.plan(), {Extent::endless, position.y}};
    bool inside = false;
    m_ring.search([&](const Extent& box) { return box.meets(ray); },
                  [&](std::size_t i) {
                      const Segment& side = m_ring.segments()[i];
                      // An end exactly at the ray's height counts as not above it, so a corner
                      // shared by two sides is not counted twice by mistake and a level side is
                      // not counted at all.
                      const bool upwards = side.end.y > position.y;
                      if (upwards != (side.start.y > position.y) &&
                          upwards == (distanceAside(position, side.start, side.end) > 0))
                          inside = !inside;
                  });
    return inside || planDistance(m_ring.nearest(position, true).point, position) <= planTolerance;
}

std::vector<Point3> Outline::crossings(Point3 start, Point3 end) const
{
    return intersections(Curve({{start, end}}, false), false, m_ring, false);
}

std::vector<std::vector<Point3>> Outline::clip(const std::vector<Point3>& line) const
{
    std::vector<std::vector<Point3>> pieces;
    Point3 from = line.front();
    const auto goTo = [&](Point3 to) {
        // No crossing is left between the two stops, so the middle speaks for the whole stretch.
        // The line needs at least one vertex.
        if (holds((from + to) * 0.5)) {
            if (pieces.empty() || pieces.back().back() != from)
                pieces.push_back({from});
            pieces.back().push_back(to);
        }
        from = to;
    };
    for (std::size_t i = 1; i < line.size(); ++i) {
        for (const Point3 crossing : crossings(line[i - 1], line[i]))
            if (std::min(planDistance(crossing, from), planDistance(crossing, line[i])) > planTolerance)
                goTo(crossing);
        goTo(line[i]);
    }

    // A ring is not to end where it merely happened to start.
    if (pieces.size() > 1 && pieces.back().back() == pieces.front().front()) {
        // The shared vertex is skipped: D-A and A-B become D-A-B.
        pieces.back().insert(pieces.back().end(), pieces.front().begin() + 1, pieces.front().end());
        pieces.erase(pieces.begin());
    }
    return pieces;
}

std::vector<Face> Outline::clip(const Face& face) const
{
    Extent extent = Extent::of(face[0], face[1]);
    extent.add(face[2]);
    std::vector<AeccBreakLine> cuts;
    m_ring.search([&](const Extent& box) { return box.meets(extent); },
                  [&](std::size_t i) {
                      if (const Segment& side = m_ring.segments()[i]; divides(side, face))
                          cuts.push_back({.Coordinates = {side.start, side.end}});
                  });
    // If no side divides the face, it lies wholly inside or wholly outside, and its centre
    // decides.
    if (cuts.empty())
        return holds(centreOf(face)) ? std::vector{face} : std::vector<Face>();

    // The closed outline makes the face's edges edges of the triangulation, so no part straddles
    // them.
    cuts.push_back({.Coordinates = {face[0], face[1], face[2], face[0]}});
    const Mesh mesh = triangulate({}, cuts).mesh;
    std::vector<Face> parts;
    for (MeshIndex i = 0; i < mesh.triangles.size(); ++i) {
        const Face part = mesh.face(i);
        const Point3 centre = centreOf(part);
        // The triangulation also covers ground beyond the face, where ring sides stick out, and
        // may hold slivers; both are dropped.
        if (depthIn(part, centre) > tolerance && depthIn(face, centre) > 0 && holds(centre))
            parts.push_back({pointOn(face, part[0]), pointOn(face, part[1]), pointOn(face, part[2])});
    }
    return parts;
}

} // namespace vexa::workbench
