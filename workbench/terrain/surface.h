// A built surface: its triangles within its boundary, and all that can be read off them.
#pragma once

#include "workbench/terrain/contours.h"
#include "workbench/terrain/outline.h"
#include "workbench/terrain/triangle_tree.h"

namespace vexa::workbench {

class Surface {
public:
    /// Without corners there is no boundary.
    explicit Surface(Mesh mesh, const std::vector<Point3>& boundary = {});

    std::optional<Point3> pointAt(Point3 position) const;
    /// In order: the line's ends, and its crossings with the edges and the boundary.
    std::vector<Point3> section(Point3 start, Point3 end) const;
    std::vector<Face> faces() const;
    std::vector<Contour> contours(double interval) const;

private:
    bool withinBoundary(Point3 position) const { return !m_outline || m_outline->holds(position); }
    const TriangleTree& tree() const;
    std::vector<Point3> edgeCrossings(Point3 start, Point3 end) const;

    Mesh m_mesh;
    std::optional<Outline> m_outline;
    mutable std::optional<TriangleTree> m_tree; ///< contours and faces do without
};

} // namespace vexa::workbench
