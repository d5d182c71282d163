// Made-up ground at national coordinates, of which every height is known.
#pragma once

#include "platform/point.h"

#include <functional>
#include <random>
#include <vector>

namespace vexa::test {

using Ground = std::function<double(double x, double y)>;

constexpr Point3 siteOrigin{33'000'000, 5'500'000, 0};

/// From the site's own coordinates.
constexpr Point3 at(double x, double y, double z = 0)
{
    return siteOrigin + Point3{x, y, z};
}

inline double tiltedPlane(double x, double y)
{
    return 400.5 + 0.1 * x + 0.05 * y;
}

/// A point every ten metres on a square of a hundred.
inline std::vector<Point3> gridOn(const Ground& ground)
{
    std::vector<Point3> points;
    for (int x = 0; x <= 100; x += 10)
        for (int y = 0; y <= 100; y += 10)
            points.push_back(at(x, y, ground(x, y)));
    return points;
}

/// The corners of the same square, and so many points anywhere inside it.
inline std::vector<Point3> scatteredOn(const Ground& ground, int count)
{
    std::vector<Point3> points;
    const auto add = [&](double x, double y) { points.push_back(at(x, y, ground(x, y))); };
    for (const double x : {0, 100})
        for (const double y : {0, 100})
            add(x, y);
    std::mt19937 random(7);
    std::uniform_int_distribution millimetres(1, 99'999);
    for (int i = 0; i < count; ++i) {
        const double x = millimetres(random) / 1000.0;
        add(x, millimetres(random) / 1000.0);
    }
    return points;
}

} // namespace vexa::test
