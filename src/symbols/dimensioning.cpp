#include "symbols/dimensioning.h"

#include "foundation/blocks.h"
#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "foundation/geometry.h"
#include "foundation/layers.h"
#include "foundation/messages.h"
#include "platform/numbers.h"

#include <fmt/core.h>

#include <cmath>

namespace vexa {
namespace {

void useDimensionLayer(Context& cx)
{
    Acad_EnsureLayer(cx, Config_GetBemLayerName(cx), Config_GetBemLayerColor(cx), {.makeCurrent = true});
}

bool hasStyle(Context& cx, const std::string& style)
{
    const bool found = cx.doc().DimStyles().Item(style) != nullptr;
    if (!found)
        showBox(cx, BoxKind::Error, fmt::format("Bemassungsstil '{}' nicht gefunden ", style));
    return found;
}

void dress(Context& cx, AcadDimension& dimension, const std::string& style)
{
    dimension.SetStyleName(style);
    dimension.SetScaleFactor(cx.planToDrawing(1));
    attempt([&] { dimension.SetLayer(Config_GetBemLayerName(cx)); });
}

void addChainLink(Context& cx, Point3 from, Point3 to)
{
    const Point3 middle = (from + to) * 0.5;
    dress(cx, *cx.modelSpace().AddDimAligned(from, to, {middle.x, middle.y}), Config_GetDimStyleSperr());
}

/// The running direction becomes the Y axis.
void useRunningSystem(Context& cx, Point3 base, double angle)
{
    const auto system = cx.doc().UserCoordinateSystems().Add("VEXA_TEMP_BEMLAUF");
    system->Define(base, KVT_MATH_PolarPoint({}, angle - pi / 2, 1), KVT_MATH_PolarPoint({}, angle, 1));
    cx.doc().SetActiveUCS(system);
}

std::string Dim_RealToString(double value)
{
    return fixedText(value, 10, DecimalMark::Point);
}

Ref<AcadDimension> addRunningDimension(Context& cx, Point3 point)
{
    const Point3 local = cx.doc().WorldToUser(point);
    if (std::abs(local.x) >= 0.01)
        showBox(cx, BoxKind::Notice, fmt::format("Punkt um {} aus der Geraden", fixedText(local.x, 3)));

    const std::size_t before = cx.modelSpace().Count();
    cx.doc().SendCommand(fmt::format("_dimordinate {0},{1} _Y {0},{1} ", Dim_RealToString(local.x),
                                     Dim_RealToString(local.y)));
    const Entities added = cx.modelSpace().Items(before);
    auto dimension = added.empty() ? nullptr : as<AcadDimension>(added.front());
    if (dimension)
        dress(cx, *dimension, Config_GetDimStyleLauf());
    return dimension;
}

/// An arrow marks where the measuring starts, and a double underline the total.
void markEnds(Context& cx, Point3 base, double angle, const AcadDimension& total)
{
    const double scale = cx.planToDrawing(1);
    const Point3 belowText =
        KVT_MATH_PolarPoint(total.TextPosition(), angle + pi, 1.1 * total.TextHeight() * total.ScaleFactor());
    for (const auto& mark : {Block_Insert(cx, "GD_PF1neu", base, scale, angle),
                             Block_Insert(cx, "GD_L2Eneu", belowText, scale, angle - pi / 2)})
        if (mark)
            attempt([&] { mark->SetLayer(Config_GetBemLayerName(cx)); });
}

} // namespace

void Dim_Sperrmass(Context& cx)
{
    const DrawingStateScope state(cx);
    auto from = Acad_GetPoint(cx, "Erster Punkt des Sperrmaßes:");
    if (!from || !hasStyle(cx, Config_GetDimStyleSperr()))
        return;
    useDimensionLayer(cx);
    while (const auto to = Acad_GetPoint(cx, "Zweiter Punkt des Sperrmaßes:", cx.doc().WorldToUser(*from))) {
        addChainLink(cx, *from, *to);
        from = to;
    }
}

void Dim_Laufmass(Context& cx)
{
    const DrawingStateScope state(cx);
    AcadUtility& utility = cx.utility();
    const auto base = utility.GetPoint("Basis des Laufmaß:");
    const auto end =
        base ? utility.GetPoint("Richtung des Laufmaß:", cx.doc().WorldToUser(*base)) : std::nullopt;
    if (!end || !hasStyle(cx, Config_GetDimStyleLauf()))
        return;

    const double angle = KVT_MATH_Angle2P(*base, *end);
    useRunningSystem(cx, *base, angle);
    useDimensionLayer(cx);
    if (const auto total = addRunningDimension(cx, *end))
        markEnds(cx, *base, angle, *total);
    while (const auto point = utility.GetPoint("Bemassungspunkt:", Point3()))
        addRunningDimension(cx, *point);
}

void Dim_AutoDimension(Context& cx)
{
    const DrawingStateScope state(cx);
    const auto entity = hasStyle(cx, Config_GetDimStyleSperr())
                            ? cx.utility().GetEntity("\rZu bemassendes Objekt wählen: ")
                            : nullptr;
    if (!entity)
        return;
    const auto polyline = as<AcadAnyPolyline>(entity);
    if (!polyline)
        return cx.utility().Prompt("\r\nKein gültiges Element für AutoBemassung selektiert!\r\n"
                                   "Mögliche Elemente: 3D-Polylinie, Polylinie, LW-Polylinie\r\nBefehl: ");

    useDimensionLayer(cx);
    const auto vertices = inPlan(worldVertices(cx, *polyline));
    for (std::size_t i = 1; i < vertices.size(); ++i)
        addChainLink(cx, {vertices[i - 1].x, vertices[i - 1].y}, {vertices[i].x, vertices[i].y});
}

} // namespace vexa
