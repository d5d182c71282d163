/*
 * Samples a spline span by span into points at even parameter steps, working on control points
 * multiplied by their weights and dividing by the weight at the end. The shape is checked before
 * any indexing; if no point results, the fit points or else the control points are returned.
 */
#include "workbench/geometry/spline.h"

#include "workbench/geometry/vector.h"

namespace vexa::workbench {
namespace {

/// De Boor's algorithm within one knot span.
Point3 pointAt(const SplineShape& spline, int span, double parameter)
{
    const int first = span - spline.degree;
    const bool rational = spline.weights.size() == spline.controlPoints.size();
    // Working relative to the first control point in use keeps digits when coordinates are large.
    const Point3 origin = spline.controlPoints[first];
    std::vector<std::pair<Point3, double>> points;
    for (int i = first; i <= span; ++i) {
        const double weight = rational && spline.weights[i] > 0 ? spline.weights[i] : 1;
        points.emplace_back((spline.controlPoints[i] - origin) * weight, weight);
    }
    for (int level = 1; level <= spline.degree; ++level) {
        // Runs downwards because points[i - 1] must still hold the level before.
        for (int i = spline.degree; i >= level; --i) {
            const double from = spline.knots[first + i];
            // The divisor spans at least the current knot span, which the caller has checked to be
            // longer than zero.
            const double share = (parameter - from) / (spline.knots[span + 1 + i - level] - from);
            points[i] = {points[i - 1].first * (1 - share) + points[i].first * share,
                         std::lerp(points[i - 1].second, points[i].second, share)};
        }
    }
    return origin + points.back().first * (1 / points.back().second);
}

} // namespace

std::vector<Point3> splinePoints(const SplineShape& spline)
{
    constexpr int highestDegree = 25;
    constexpr int stepsPerSpan = 32;
    const auto count = std::ssize(spline.controlPoints);
    const bool sound = spline.degree >= 1 && spline.degree <= highestDegree && count > spline.degree &&
                       std::ssize(spline.knots) == count + spline.degree + 1 &&
                       std::ranges::is_sorted(spline.knots);

    std::vector<Point3> points;
    for (int span = spline.degree; sound && span < count; ++span) {
        const double from = spline.knots[span];
        const double to = spline.knots[span + 1];
        // Repeated knots form empty spans and are skipped. Step 0 is taken for the first span
        // alone, as later ones start where the last ended: one span gives 33 points, two give 65.
        for (int step = points.empty() ? 0 : 1; from < to && step <= stepsPerSpan; ++step)
            points.push_back(pointAt(spline, span, std::lerp(from, to, 1.0 * step / stepsPerSpan)));
    }
    if (points.empty())
        return spline.fitPoints.empty() ? spline.controlPoints : spline.fitPoints;
    return points;
}

} // namespace vexa::workbench
