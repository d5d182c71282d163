// Splines as chains of points.
#pragma once

#include "platform/point.h"

#include <vector>

namespace vexa::workbench {

struct SplineShape {
    int degree = 3;
    std::vector<double> knots;
    std::vector<double> weights; ///< none where the spline is not rational
    std::vector<Point3> controlPoints;
    std::vector<Point3> fitPoints;

    bool operator==(const SplineShape&) const = default;
};

/// Points along the spline; for one without a sound knot vector, its fit or control points.
std::vector<Point3> splinePoints(const SplineShape& spline);

} // namespace vexa::workbench
