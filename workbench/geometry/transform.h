// Affine maps: moving, turning, scaling, and object and user coordinates.
#pragma once

#include "workbench/geometry/vector.h"

namespace vexa::workbench {

/// Where the origin and the three unit vectors go.
struct Transform {
    Point3 origin;
    Point3 x{1, 0, 0};
    Point3 y{0, 1, 0};
    Point3 z{0, 0, 1};

    static Transform shift(Point3 by) { return {.origin = by}; }
    static Transform scaling(Point3 factors);
    /// About the vertical through `base`.
    static Transform rotation(double angle, Point3 base = {});
    /// From the object coordinates that belong to a normal, by the arbitrary-axis rule of drawing files.
    static Transform objectSystem(Point3 normal);

    Point3 vector(Point3 v) const { return x * v.x + y * v.y + z * v.z; }
    Point3 operator()(Point3 point) const { return origin + vector(point); }
    Extent operator()(const Extent& box) const;
    /// First `inner`, then this.
    Transform operator*(const Transform& inner) const;
    /// The identity where the map flattens space.
    Transform inverse() const;

    bool operator==(const Transform&) const = default;
};

} // namespace vexa::workbench
