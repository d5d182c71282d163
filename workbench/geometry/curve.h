// A path of lines and true arcs, addressed by length. Every query costs the logarithm of its size.
#pragma once

#include "workbench/geometry/segment.h"

#include <functional>
#include <optional>

namespace vexa::workbench {

struct CurvePosition {
    double distance = 0; ///< along the curve from its start
    Point3 point;
};

class Curve {
public:
    /// At least one segment, each starting where the last ended.
    Curve(std::vector<Segment> segments, bool closed);
    static Curve through(const std::vector<Point3>& points, bool closed);
    /// Counter-clockwise for a positive sweep; a full turn is closed.
    static Curve arc(Point3 center, double radius, double startAngle, double sweep);

    const std::vector<Segment>& segments() const { return m_segments; }
    bool closed() const { return m_closed; }
    Point3 start() const { return m_segments.front().start; }
    Point3 end() const { return m_segments.back().end; }
    double length() const { return m_distances.back(); }
    const Extent& extent() const { return m_boxes[1]; }

    /// Nothing beyond the ends.
    std::optional<Point3> pointAt(double distance) const;
    CurvePosition nearest(Point3 point, bool inPlan) const;
    /// In plan, the curve taken as closed; positive where it runs counter-clockwise.
    double signedArea() const;
    std::vector<Point3> flattened(double deviation) const;

    /// Visits, in their order, the segments for whose boxes `wanted` holds.
    void search(const std::function<bool(const Extent&)>& wanted,
                const std::function<void(std::size_t)>& visit, std::size_t node = 1) const;

private:
    std::size_t firstLeaf() const { return m_boxes.size() / 2; }

    std::vector<Segment> m_segments;
    bool m_closed;
    std::vector<double> m_distances; ///< to each segment's start, and to the end
    std::vector<Extent> m_boxes;     ///< a binary tree over the segments: node n has 2n and 2n + 1
};

/// Where two curves cross in plan, in the order and at the height of the first. An extended curve goes on
/// beyond both its ends.
std::vector<Point3> intersections(const Curve& a, bool extendA, const Curve& b, bool extendB);

/// The parallel in plan, to the left for a positive distance; nothing where nothing is left of the curve.
std::optional<Curve> offset(const Curve& curve, double distance);

} // namespace vexa::workbench
