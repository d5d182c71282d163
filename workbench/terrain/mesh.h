// The triangles of a surface, and how they are made from points and break lines.
#pragma once

#include "platform/terrain.h"
#include "workbench/geometry/vector.h"

#include <array>

namespace vexa::workbench {

/// Positions this close in plan are one position of the surface.
constexpr double planTolerance = 1e-6;

/// In plan; positive for a point to the left of the line.
inline double distanceAside(Point3 point, Point3 from, Point3 to)
{
    return cross(unit(flat(to - from)), point - from).z;
}

using MeshIndex = std::uint32_t;
constexpr MeshIndex noIndex = ~MeshIndex(0);

using Face = std::array<Point3, 3>;

struct Triangle {
    std::array<MeshIndex, 3> corners;    ///< counter-clockwise
    std::array<MeshIndex, 3> neighbours; ///< across the edge that starts at each corner
};

struct Mesh {
    std::vector<Point3> points;
    std::vector<Triangle> triangles;

    Face face(MeshIndex triangle) const
    {
        const auto& [a, b, c] = triangles[triangle].corners;
        return {points[a], points[b], points[c]};
    }
};

/// A position that was given two heights, at least one of them by a break line.
struct HeightConflict {
    Point3 kept;
    double dropped = 0;
    bool betweenBreakLines = false;
};

struct Triangulation {
    Mesh mesh;
    std::size_t distinctPoints = 0; ///< without those that only break lines bring
    std::vector<HeightConflict> conflicts;
};

/// The Delaunay triangulation in plan that has the break lines among its edges. Where heights compete, a
/// break line with heights of its own goes before a point, that before a draped line, and the earlier of
/// two alike before the later.
Triangulation triangulate(const std::vector<Point3>& points, const std::vector<AeccBreakLine>& breakLines);

} // namespace vexa::workbench
