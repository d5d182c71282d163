// The outer boundary of a surface. It cuts what is read off the triangles, and never changes their shape.
#pragma once

#include "workbench/geometry/curve.h"
#include "workbench/terrain/mesh.h"

namespace vexa::workbench {

/// How far a position lies inside a counter-clockwise face in plan; negative outside.
double depthIn(const Face& face, Point3 position);
/// The point of the face at a position in it or on its edge.
Point3 pointOn(const Face& face, Point3 position);

class Outline {
public:
    explicit Outline(const std::vector<Point3>& corners);

    /// The line itself belongs to the inside.
    bool holds(Point3 position) const;
    /// Where a straight line meets it, in the order and at the height of that line.
    std::vector<Point3> crossings(Point3 start, Point3 end) const;

    /// What lies inside of a line, in as few pieces as can be.
    std::vector<std::vector<Point3>> clip(const std::vector<Point3>& line) const;
    std::vector<Face> clip(const Face& face) const;

private:
    Curve m_ring;
};

} // namespace vexa::workbench
