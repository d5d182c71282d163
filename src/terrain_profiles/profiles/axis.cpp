/*
 * Restricts an axis to certain curve kinds and measures it through the Visual LISP curve
 * functions. Each query builds an expression, has it evaluated with the entity bound to a LISP
 * variable, and unpacks the result into an optional.
 */
#include "terrain_profiles/profiles/axis.h"

#include "foundation/command_line.h"
#include "foundation/lisp_bridge.h"
#include "platform/numbers.h"

#include <fmt/core.h>

namespace vexa {
namespace {

/// Evaluates an expression in which `achse` stands for the axis.
Variant evaluateOn(Context& cx, const AcadEntity& axis, std::string_view expression)
{
    // `progn` returns the value of its last form, so the assignment does not show in the result.
    // The variable is set anew for each query, and none relies on an earlier one.
    return Acad_EvalLisp(
        cx, fmt::format("(progn (setq achse (handent {})) {})", lispString(axis.Handle()), expression));
}

// A result of another type, such as the one for a distance beyond the curve's end, becomes an
// empty optional.
std::optional<Point3> pointOf(const Variant& value)
{
    const auto* point = std::get_if<Point3>(&value);
    return point ? std::optional(*point) : std::nullopt;
}

} // namespace

bool isAxisKind(const AcadEntity& entity)
{
    const std::string kind = entity.ObjectName();
    return kind == "AcDbLine" || kind == "AcDbPolyline" || kind == "AcDb3dPolyline" ||
           kind == "AcDb2dPolyline" || kind == "AcDbArc";
}

void reportWrongAxisKind(Context& cx)
{
    closingMessage(cx, "Kein für Achsdefinition gültiges Element gewählt!\r\n"
                       "mögliche Typen: Linie, Polylinie, LWPolinie, 3DPolylinie, Bogen");
}

std::optional<double> axisLength(Context& cx, const AcadEntity& axis)
{
    // The distance along the curve from its start to its end point is its length.
    return numberOf(evaluateOn(cx, axis, "(vlax-curve-getDistAtPoint achse (vlax-curve-getEndPoint achse))"));
}

std::optional<Point3> axisPointAt(Context& cx, const AcadEntity& axis, double distance)
{
    return pointOf(
        evaluateOn(cx, axis, fmt::format("(vlax-curve-getPointAtDist achse {})", lispNumber(distance))));
}

std::optional<Point3> axisPointNear(Context& cx, const AcadEntity& axis, Point3 point)
{
    // Projecting along the Z axis makes the search a plan search, so the height passed in does not
    // matter and is given as 0.
    return pointOf(evaluateOn(
        cx, axis,
        fmt::format("(vlax-curve-getClosestPointToProjection achse (list {} {} 0.0) (list 0.0 0.0 1.0))",
                    lispNumber(point.x), lispNumber(point.y))));
}

} // namespace vexa
