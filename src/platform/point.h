// Points and boxes in drawing units. Angles are radians everywhere, counter-clockwise from the X axis.
#pragma once

namespace vexa {

struct Point2 {
    double x = 0;
    double y = 0;

    bool operator==(const Point2&) const = default;
};

/// A position or a direction.
struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr Point2 plan() const { return {x, y}; }

    bool operator==(const Point3&) const = default;
    friend constexpr Point3 operator+(Point3 a, Point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Point3 operator-(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Point3 operator*(Point3 a, double f) { return {a.x * f, a.y * f, a.z * f}; }
};

/// A box whose edges run along the world axes.
struct Box {
    Point3 min;
    Point3 max;
};

} // namespace vexa
