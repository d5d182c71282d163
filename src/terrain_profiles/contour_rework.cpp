/*
 * Adds vertices to contours on both sides of the places where they meet break lines, so that a
 * bend there stays close to the crossing. The break lines are first drawn as temporary 3D
 * polylines, because the intersections are calculated between drawing entities. The crossings
 * found are kept for each contour as rounded plan positions. A second pass rounds the contour's
 * own vertices in the same way and looks them up among those positions. The two passes therefore
 * depend on identical rounding, and a contour without crossings is not rewritten.
 */
#include "terrain_profiles/contour_rework.h"

#include "foundation/command_line.h"
#include "foundation/geometry.h"
#include "foundation/messages.h"
#include "foundation/selection_sets.h"
#include "platform/text.h"
#include "terrain_profiles/break_lines.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace vexa {
namespace {

// The message in DGM_ContoursAtBreakLines quotes this number as text, so the two must change
// together.
constexpr double leastDistance = 0.06;

/// Where one contour crosses break lines, as rounded x and y.
struct TypeContourBreakPoints {
    Ref<AeccContour> Contour;
    // Looked up by exact comparison of doubles, which works because both the entries and the
    // vertices compared with them have passed through rounded(). Being a set, it holds a place
    // that several break lines share once.
    std::set<std::pair<double, double>> Positions;
};

struct DrawnBreakLine {
    Ref<AcadEntity> polyline;
    Box box;
};

// Scales, rounds to a whole number and scales back: 12.3456 becomes 12345.6, then 12346, then
// 12.346.
Point3 rounded(Point3 point)
{
    const auto toMillimetre = [](double value) { return std::nearbyint(value * 1000) / 1000; };
    return {toMillimetre(point.x), toMillimetre(point.y), toMillimetre(point.z)};
}

/// Draws the break lines of these layers into the set.
std::vector<DrawnBreakLine> drawBreakLines(Context& cx, const AeccSurface& surface, std::string_view layers,
                                           AcadSelectionSet& set)
{
    const auto entries = split(layers, ";");
    std::vector<DrawnBreakLine> drawn;
    for (const AeccBreakLine& line : surface.BreakLines()) {
        // Both sides are put in upper case, so case does not matter. The entry is turned into a
        // break line name first, as the surface knows its break lines by such names and not by
        // layer.
        const auto matches = [&](const std::string& entry) {
            return like(toUpper(line.Name), toUpper(breakLineName(entry)));
        };
        if (std::ranges::none_of(entries, matches))
            continue;
        // Each polyline joins the set as soon as it is drawn, so the caller's cleanup also reaches
        // those drawn before a later one fails.
        const auto polyline = cx.modelSpace().Add3DPoly(line.Coordinates);
        set.AddItems({polyline});
        drawn.push_back({polyline, polyline->GetBoundingBox()});
    }
    return drawn;
}

TypeContourBreakPoints crossingsOf(Context& cx, const Ref<AeccContour>& contour,
                                   const std::vector<DrawnBreakLine>& lines)
{
    // Widens the contour's box a little, so that a break line that just touches it is not dropped
    // by the box test. That test spares the costly intersection for pairs that lie apart.
    constexpr double slack = 0.001;
    TypeContourBreakPoints crossings{contour};
    const Box box = grown(contour->GetBoundingBox(), slack);
    for (const DrawnBreakLine& line : lines) {
        if (!overlap(box, line.box))
            continue;
        for (const Point3 point : contour->IntersectWith(*line.polyline, AcExtendOption::None)) {
            Acad_ProgressPrompt(cx, 1, false, "Schnittpunkte Bruchkanten-Schichtlinien berechnen");
            crossings.Positions.emplace(rounded(point).x, rounded(point).y);
        }
    }
    return crossings;
}

/// The contours that cross a break line of these layers.
std::vector<TypeContourBreakPoints> DGM_ContourBreakPoints(Context& cx, const AeccSurface& surface,
                                                           std::string_view layers)
{
    const AtScopeEnd progressEnd([&] { Acad_ProgressPrompt(cx, 1, true, ""); });
    // From a locked layer the temporary polylines could not be erased.
    const auto layer = cx.doc().ActiveLayer();
    // The lock state is captured when this guard is created, before the next line clears it.
    const AtScopeEnd relock([&, locked = layer->Lock()] { layer->SetLock(locked); });
    layer->SetLock(false);
    const auto temporary = SelSet_GetOrCreate(cx, "Vexa_BreakLines");
    // Guards run in reverse order of declaration, so the polylines are erased before the layer is
    // locked again. Moving this above the relock guard would turn that round.
    const AtScopeEnd removal([&] { temporary->Erase(); });

    const auto lines = drawBreakLines(cx, surface, layers, *temporary);
    if (lines.empty()) {
        showBox(cx, BoxKind::Notice, "Keine Bruchkanten definiert");
        return {};
    }
    const auto contours = SelSet_GetOrCreate(cx, "Vexa_ContourLines");
    if (SelSet_SelectByType(*contours, "AECC_CONTOUR") == 0)
        showBox(cx, BoxKind::Notice, "Keine Höhenschichtlinien vorhanden");

    // The result holds contours and plain coordinates but no polylines, which are gone once this
    // function returns.
    std::vector<TypeContourBreakPoints> crossed;
    for (const auto& contour : contours->Items())
        if (auto crossings = crossingsOf(cx, as<AeccContour>(contour), lines); !crossings.Positions.empty())
            crossed.push_back(std::move(crossings));
    return crossed;
}

// Takes the crossings by value because it uses them up. With a distance of 0.1, a crossed vertex
// at (10, 0) between neighbours at (0, 0) and (20, 0) becomes (9.9, 0), (10, 0), (10.1, 0).
std::vector<Point3> withControlVertices(Context& cx, TypeContourBreakPoints crossings, double distance)
{
    std::vector<Point3> vertices = crossings.Contour->Coordinates();
    std::ranges::transform(vertices, vertices.begin(), rounded);
    const bool closed = vertices.front().plan() == vertices.back().plan();
    // Must be worked out before the loop: the first vertex removes the position, and the last one,
    // at the same place, would no longer find it.
    const bool closesOnBreakLine =
        closed && crossings.Positions.contains({vertices.front().x, vertices.front().y});

    std::vector<Point3> result;
    // Adds nothing where the neighbour is too near, since the new vertex would fall on it or
    // beyond it. For a distance of 0.1 the neighbour must be more than 0.102 away. The new vertex
    // takes the neighbour's height.
    const auto addTowards = [&](Point3 vertex, Point3 neighbour) {
        if (Geom_Distance2D(vertex, neighbour) > 1.02 * distance)
            result.push_back(KVT_MATH_PolarPoint({vertex.x, vertex.y, neighbour.z},
                                                 KVT_MATH_Angle2P(vertex, neighbour), distance));
    };
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Acad_ProgressPrompt(cx, 1, false, "Schichtlinien an Bruchkanten berechnen");
        const Point3 vertex = vertices[i];
        const bool isLast = i + 1 == vertices.size();
        const bool crossed = crossings.Positions.erase({vertex.x, vertex.y}) > 0;
        // On a contour that closes on a break line, the first vertex has no predecessor here, so
        // its second side is supplied in front of the last vertex.
        if (i > 0 && (crossed || (isLast && closesOnBreakLine)))
            addTowards(vertex, vertices[i - 1]);
        result.push_back(vertex);
        if (crossed && !isLast)
            addTowards(vertex, vertices[i + 1]);
    }
    return result;
}

} // namespace

void DGM_ContoursAtBreakLines(Context& cx, const AeccSurface& surface, std::string_view layers,
                              double distance)
{
    const AtScopeEnd progressEnd([&] { Acad_ProgressPrompt(cx, 1, true, ""); });
    if (distance < leastDistance) {
        showBox(cx, BoxKind::Notice,
                "Die Angabe 'Abstand von Bruchkante' (==>KONFIG==>Bruchkante) muss mindestens 0,06 betragen");
        return;
    }
    // The crossings of all contours are collected before the first contour is changed.
    for (const TypeContourBreakPoints& crossings : DGM_ContourBreakPoints(cx, surface, layers))
        crossings.Contour->SetCoordinates(withControlVertices(cx, crossings, distance));
}

} // namespace vexa
