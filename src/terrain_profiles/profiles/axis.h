// The curve along which a profile is taken.
#pragma once

#include "foundation/context.h"

namespace vexa {

/// A line, an arc or a polyline.
bool isAxisKind(const AcadEntity& entity);
void reportWrongAxisKind(Context& cx);

/// These give nothing where the host cannot measure the curve.
std::optional<double> axisLength(Context& cx, const AcadEntity& axis);
std::optional<Point3> axisPointAt(Context& cx, const AcadEntity& axis, double distance);
/// The point of the axis that is nearest in plan.
std::optional<Point3> axisPointNear(Context& cx, const AcadEntity& axis, Point3 point);

} // namespace vexa
