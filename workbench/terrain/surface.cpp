/*
 * Reads heights, sections, faces and contours off a mesh that stays unchanged after construction,
 * limited by an outline where there is one. Single positions and sections look up triangles in a
 * search tree, while faces and contours go through the whole mesh and are then clipped. A section
 * gathers its points unordered from several sources, and sorts and thins them at the end.
 */
#include "workbench/terrain/surface.h"

namespace vexa::workbench {

Surface::Surface(Mesh mesh, const std::vector<Point3>& boundary) : m_mesh(std::move(mesh))
{
    if (!boundary.empty())
        m_outline.emplace(boundary);
}

const TriangleTree& Surface::tree() const
{
    // Built at the first search and then kept, which holds because m_mesh no longer changes.
    return m_tree ? *m_tree : m_tree.emplace(m_mesh);
}

std::optional<Point3> Surface::pointAt(Point3 position) const
{
    if (!withinBoundary(position))
        return {};

    const Extent spot = Extent::of(position, position).grown(planTolerance);
    std::optional<Point3> best;
    // Starting just below zero lets a position that rounding puts slightly outside an edge still
    // find its triangle. Among several candidates the one it lies deepest in wins.
    double bestDepth = -planTolerance;
    for (const MeshIndex triangle : tree().search([&](const Extent& box) { return box.meets(spot); })) {
        const Face face = m_mesh.face(triangle);
        Extent extent = Extent::of(face[0], face[1]);
        extent.add(face[2]);
        // Beyond the tip of a sliver a position can be within tolerance of all the edge lines and
        // yet far from the triangle; the triangle's own box rules that out.
        if (const double depth = depthIn(face, position); depth > bestDepth && extent.meets(spot)) {
            best = pointOn(face, position);
            bestDepth = depth;
        }
    }
    return best;
}

std::vector<Point3> Surface::edgeCrossings(Point3 start, Point3 end) const
{
    const Extent reach = Extent::of(start, end).grown(planTolerance);
    const Point3 across = leftOf(unit(flat(end - start)));
    const auto aside = [&](Point3 point) { return dot(across, point - start); };
    const auto nearLine = [&](const Extent& box) {
        // How far the box reaches to either side of its centre, measured across the line. For a
        // line along x, a box 4 wide and 2 high reaches 1.
        const double halfBreadth = (std::abs(across.x) * box.width() + std::abs(across.y) * box.height()) / 2;
        return box.meets(reach) && std::abs(aside(box.center())) <= halfBreadth + planTolerance;
    };

    std::vector<Point3> points;
    for (const MeshIndex triangle : tree().search(nearLine)) {
        const Face face = m_mesh.face(triangle);
        for (int i = 0; i < 3; ++i) {
            const Segment edge{face[i], face[(i + 1) % 3]};
            const double from = aside(edge.start);
            const double to = aside(edge.end);
            // A corner on the line is taken from the edge that starts there; the edge that ends
            // there skips it.
            if (std::abs(from) <= tolerance)
                points.push_back(edge.start);
            else if (std::abs(to) > tolerance && (from < 0) != (to < 0))
                points.push_back(edge.at(from / (from - to)));
        }
    }
    // The crossings were found on the endless line; the box cuts them down to the stretch between
    // the ends.
    std::erase_if(points, [&](Point3 point) { return !reach.holds(point) || !withinBoundary(point); });
    return points;
}

std::vector<Point3> Surface::section(Point3 start, Point3 end) const
{
    std::vector<Point3> points = edgeCrossings(start, end);
    std::vector<Point3> stops = m_outline ? m_outline->crossings(start, end) : std::vector<Point3>();
    stops.insert(stops.end(), {start, end});
    // Outline crossings carry the height of the given line, so pointAt() supplies that of the
    // surface and drops stops without a triangle.
    for (const Point3 stop : stops)
        if (const auto point = pointAt(stop))
            points.push_back(*point);

    std::ranges::sort(points, {}, [&](Point3 point) { return dot(flat(point - start), flat(end - start)); });
    // An edge shared by two triangles gives its crossing twice. Only neighbours are compared, so
    // the sort must come first.
    const auto repeats = std::ranges::unique(
        points, [](Point3 a, Point3 b) { return planDistance(a, b) <= 2 * planTolerance; });
    points.erase(repeats.begin(), repeats.end());
    return points;
}

std::vector<Face> Surface::faces() const
{
    std::vector<Face> faces;
    for (MeshIndex i = 0; i < m_mesh.triangles.size(); ++i) {
        if (m_outline)
            std::ranges::copy(m_outline->clip(m_mesh.face(i)), std::back_inserter(faces));
        else
            faces.push_back(m_mesh.face(i));
    }
    return faces;
}

std::vector<Contour> Surface::contours(double interval) const
{
    std::vector<Contour> whole = traceContours(m_mesh, interval);
    if (!m_outline)
        return whole;
    std::vector<Contour> inside;
    for (const Contour& contour : whole)
        std::ranges::move(m_outline->clip(contour), std::back_inserter(inside));
    return inside;
}

} // namespace vexa::workbench
