// Vector arithmetic, and boxes in plan.
#pragma once

#include "platform/point.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vexa::workbench {

// Gives the geometry code its constants, vector functions and plan boxes. The functions take and
// return points by value; those that concern the plan ignore the height or set it to 0. A box
// starts inverted at infinity, so that growing it needs no special first case.
constexpr double halfTurn = std::numbers::pi;
constexpr double fullTurn = 2 * halfTurn;
constexpr double degree = halfTurn / 180;
constexpr Point3 worldZ{0, 0, 1};

/// Points closer than this are one. It is some ten steps of a double at an easting of 33,000,000.
constexpr double tolerance = 1e-7;

inline double dot(Point3 a, Point3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Point3 cross(Point3 a, Point3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(Point3 a)
{
    return std::sqrt(dot(a, a));
}
// A zero vector comes back unchanged instead of being divided by 0, so callers can test the result
// for zero.
inline Point3 unit(Point3 a)
{
    return norm(a) > 0 ? a * (1 / norm(a)) : a;
}
inline Point3 flat(Point3 a)
{
    return {a.x, a.y, 0};
}
inline double planDistance(Point3 a, Point3 b)
{
    return norm(flat(b - a));
}
inline Point3 direction(double angle)
{
    return {std::cos(angle), std::sin(angle), 0};
}
inline double angleOf(Point3 a)
{
    return std::atan2(a.y, a.x);
}
// A quarter turn counter-clockwise in plan: (1, 0) becomes (0, 1). The length in plan is kept.
inline Point3 leftOf(Point3 a)
{
    return {-a.y, a.x, 0};
}
inline bool isFinite(Point3 a)
{
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}

/// The same direction, from 0 up to a full turn.
inline double normalized(double angle)
{
    const double rest = std::fmod(angle, fullTurn);
    // The remainder keeps the sign of the angle, so -90° needs a full turn added and gives 270°. A
    // tiny negative angle would round up to the full turn itself, which is outside the range, and
    // becomes 0.
    return rest >= 0 ? rest : rest + fullTurn < fullTurn ? rest + fullTurn : 0;
}

/// A box in plan that starts out empty.
struct Extent {
    static constexpr double endless = std::numeric_limits<double>::infinity();

    // The first point added replaces both corners, and adding an empty box changes nothing.
    Point2 min{endless, endless};
    Point2 max{-endless, -endless};

    static Extent of(Point3 a, Point3 b)
    {
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }

    // Written as a negation so that bounds that are not numbers count as empty as well.
    bool empty() const { return !(min.x <= max.x && min.y <= max.y); }
    double width() const { return max.x - min.x; }
    double height() const { return max.y - min.y; }
    // Needs a box that is not empty: opposite infinities add up to no number.
    Point3 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2, 0}; }
    Extent grown(double by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }

    void add(Point3 point) { add(Extent{point.plan(), point.plan()}); }
    void add(const Extent& other)
    {
        min = {std::min(min.x, other.min.x), std::min(min.y, other.min.y)};
        max = {std::max(max.x, other.max.x), std::max(max.y, other.max.y)};
    }

    bool meets(const Extent& other) const
    {
        // Boxes that merely share an edge or corner meet. With zero width and height this also
        // serves for single points.
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
    bool holds(Point3 point) const { return meets({point.plan(), point.plan()}); }
    double distanceTo(Point3 point) const
    {
        // In each direction at most one difference is positive, and inside the box both give way
        // to 0. From a box of 0 to 2 both ways, the point (5, 6) is 3 and 4 away, so 5.
        return norm({std::max({min.x - point.x, point.x - max.x, 0.0}),
                     std::max({min.y - point.y, point.y - max.y, 0.0})});
    }

    bool operator==(const Extent&) const = default;
};

} // namespace vexa::workbench
