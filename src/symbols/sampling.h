// Places along a curve. They are measured by the host's LISP, all those of one curve in one call.
#pragma once

#include "foundation/geometry.h"

namespace vexa {

struct TooManyElements : HostError {
    using HostError::HostError;
};

/// Throws `TooManyElements` where that spacing would put more than a million elements along the curve.
void requireFeasibleSpacing(Context& cx, const AcadEntity& curve, double spacing);

/// One every `spacing`, the first half of that after the start, each with the direction to the curve's left.
/// With a count, the middles of that many equal parts instead. None for a spacing that is not above 0.
std::vector<TypePoint2D> Sig_GetSymbolPositions(Context& cx, const AcadEntity& curve, double spacing,
                                                std::size_t count = 0);
/// From one distance up to another, or to the end. None where the curve ends before that.
std::vector<Point2> Sig_GetPointsAlongCurve(Context& cx, const AcadEntity& curve, double from,
                                            std::optional<double> to, double step);
std::vector<TypePoint2D> Sig_GetPolylineVertices(const AcadEntity& polyline);

/// Where the first entity meets the second, nearest to a point; in plan.
std::optional<Point3> Sig_NearestIntersection(const AcadEntity& first, const AcadEntity& second,
                                              Point3 reference, AcExtendOption extend);

struct EndAngles {
    double start = 0;
    double end = 0;
};

/// The directions from the first curve to the second at both their ends, from 0 to 2π.
EndAngles Sig_GetEndAngles(Context& cx, const AcadEntity& first, const AcadEntity& second);

} // namespace vexa
