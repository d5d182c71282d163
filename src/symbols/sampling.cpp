#include "symbols/sampling.h"

#include "foundation/lisp_bridge.h"
#include "foundation/scopes.h"
#include "platform/numbers.h"

#include <fmt/core.h>

#include <algorithm>

namespace vexa {
namespace {

constexpr double leastLength = 0.00001;

// The functions hand each other the curve and its length in the global symbols AcadEnt and Laenge.
constexpr std::string_view measureLength =
    "   (setq Laenge (vlax-curve-getDistAtPoint AcadEnt (vlax-curve-getEndPoint AcadEnt)))";
constexpr std::string_view appendPoint =
    R"(         (setq RetVal (strcat RetVal ";" (rtos (car Pnt) 2 16) ";" (rtos (cadr Pnt) 2 16))))";

bool isMeasurable(const AcadEntity& curve)
{
    const std::string name = curve.ObjectName();
    return name == "AcDbPolyline" || name == "AcDb2dPolyline" || name == "AcDbLine" || name == "AcDbArc";
}

double measure(Context& cx, const AcadEntity& curve, std::string_view settings)
{
    if (!isMeasurable(curve))
        return 0;
    Acad_EvalLisp(cx, fmt::format("          (defun SigFunc1 (/)(setq AcadEnt (handent {})){}{})",
                                  lispString(curve.Handle()), settings, measureLength));
    return numberOf(Acad_EvalLisp(cx, "(SigFunc1)")).value_or(0);
}

std::string spacingSettings(double spacing)
{
    return fmt::format("   (setq Dist {})   (setq SmallDist {})", lispNumber(spacing),
                       lispNumber(spacing / 100));
}

std::vector<double> walk(Context& cx, std::string_view loop)
{
    Acad_EvalLisp(
        cx, fmt::format(R"(          (defun SigFunc2 (/)   (setq RetVal ""){}   (setq a RetVal)))", loop));
    return evalNumbers(cx, "(SigFunc2)");
}

Point3 pointNearEnd(Context& cx, const AcadEntity& curve, bool atEnd, double distance)
{
    const std::string place =
        atEnd ? fmt::format("(- Laenge {})", lispNumber(distance)) : lispNumber(distance);
    Acad_EvalLisp(
        cx,
        fmt::format(
            "(defun GetPointAtDist_AN()   (setq AcadEnt (handent {})){}"
            "   (setq Pnt (vlax-curve-getPointAtDist AcadEnt {}))"
            R"(   (setq RetVal (strcat (rtos (car Pnt) 2 16) ";" (rtos (cadr Pnt) 2 16)))   (setq a RetVal)))",
            lispString(curve.Handle()), atEnd ? measureLength : "", place));
    const auto numbers = evalNumbers(cx, "(GetPointAtDist_AN)");
    if (numbers.size() != 2)
        throw HostError("Die Linie kann nicht gemessen werden");
    return {numbers[0], numbers[1]};
}

Ref<AcadLine> Sig_AddConnectingLine(Context& cx, const AcadEntity& first, const AcadEntity& second,
                                    bool atEnd, double distance)
{
    return cx.modelSpace().AddLine(pointNearEnd(cx, first, atEnd, distance),
                                   pointNearEnd(cx, second, atEnd, distance));
}

/// 0 for a curve that is neither a line, an arc nor a flat polyline.
double curveLength(Context& cx, const AcadEntity& curve)
{
    return measure(cx, curve, "");
}

} // namespace

void requireFeasibleSpacing(Context& cx, const AcadEntity& curve, double spacing)
{
    constexpr double mostElements = 1'000'000;
    if (spacing > 0 && curveLength(cx, curve) / spacing > mostElements)
        throw TooManyElements("Der Abstand ist zu klein: die Signatur hätte mehr als eine Million Elemente");
}

std::vector<TypePoint2D> Sig_GetSymbolPositions(Context& cx, const AcadEntity& curve, double spacing,
                                                std::size_t count)
{
    const double length = spacing > 0 ? measure(cx, curve, spacingSettings(spacing)) : 0;
    if (length < leastLength)
        return {};
    if (count > 0) {
        Acad_EvalLisp(cx, fmt::format("          (defun SigFunc1a (/){})",
                                      spacingSettings(length / static_cast<double>(count))));
        Acad_EvalLisp(cx, "(SigFunc1a)");
    }

    // Each position comes with a point just ahead of it, which gives its direction.
    const auto numbers = walk(
        cx, fmt::format("   (setq RunningDist (/ Dist 2.0))"
                        "   (while (<= (+ RunningDist SmallDist) Laenge)      (progn"
                        "         (setq Pnt (vlax-curve-getPointAtDist AcadEnt RunningDist)){0}"
                        "         (setq Pnt (vlax-curve-getPointAtDist AcadEnt (+ RunningDist SmallDist))){0}"
                        "         (setq RunningDist (+ RunningDist Dist))      )   )",
                        appendPoint));
    std::vector<TypePoint2D> positions;
    for (std::size_t i = 0; i + 3 < numbers.size(); i += 4)
        positions.push_back(
            {numbers[i], numbers[i + 1],
             KVT_MATH_Angle2P({numbers[i], numbers[i + 1]}, {numbers[i + 2], numbers[i + 3]}) + pi / 2});
    return positions;
}

std::vector<Point2> Sig_GetPointsAlongCurve(Context& cx, const AcadEntity& curve, double from,
                                            std::optional<double> to, double step)
{
    // A dash that ends with the line must not be lost to the rounding of national coordinates.
    constexpr double slack = 5e-8;
    const double length = step > 0 ? curveLength(cx, curve) : 0;
    if (length < leastLength || to > length + slack)
        return {};

    const auto numbers =
        walk(cx, fmt::format("   (setq RunningDist {})   (setq EndDist {})   (setq SegSize {})"
                             "   (while (<= RunningDist EndDist)      (progn"
                             "         (setq Pnt (vlax-curve-getPointAtDist AcadEnt RunningDist)){}"
                             "         (setq RunningDist (+ RunningDist SegSize))      )   )",
                             lispNumber(from), lispNumber(to.value_or(length) + slack), lispNumber(step),
                             appendPoint));
    std::vector<Point2> points;
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        points.push_back({numbers[i], numbers[i + 1]});
    return points;
}

std::vector<TypePoint2D> Sig_GetPolylineVertices(const AcadEntity& entity)
{
    const auto* polyline = dynamic_cast<const AcadAnyPolyline*>(&entity);
    if (!polyline)
        return {};
    if (!dynamic_cast<const AcadLWPolyline*>(polyline))
        return Acad_PolylineToLWPolyline(*polyline);

    std::vector<TypePoint2D> vertices;
    for (const Point3 vertex : polyline->Coordinates())
        vertices.push_back({.X = vertex.x, .Y = vertex.y, .bulg = polyline->GetBulge(vertices.size())});
    return vertices;
}

std::optional<Point3> Sig_NearestIntersection(const AcadEntity& first, const AcadEntity& second,
                                              Point3 reference, AcExtendOption extend)
{
    const auto crossings = first.IntersectWith(second, extend);
    if (crossings.empty())
        return {};
    const Point3 nearest =
        std::ranges::min(crossings, {}, [&](Point3 point) { return Geom_Distance2D(point, reference); });
    return Point3{nearest.x, nearest.y};
}

EndAngles Sig_GetEndAngles(Context& cx, const AcadEntity& first, const AcadEntity& second)
{
    // Just inside the ends, two lines that start in one point still lie apart.
    const auto angle = [&](bool atEnd) {
        const auto line = Sig_AddConnectingLine(cx, first, second, atEnd, 0.001);
        const TemporaryEntity temporary(line);
        return line->Angle();
    };
    return {angle(false), angle(true)};
}

} // namespace vexa
