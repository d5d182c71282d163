#include "themes/outlines.h"

#include "foundation/command_line.h"
#include "foundation/geometry.h"
#include "foundation/lisp_bridge.h"
#include "foundation/selection_sets.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace vexa {
namespace {

constexpr double searchMargin = 2;
constexpr double frameMargin = 6;
constexpr Point3 intoFrame{1, 1, 0};

std::string lispPoint(Point3 point)
{
    return fmt::format(" '({} {})", lispNumber(point.x), lispNumber(point.y));
}

/// Whether the point lies within the circular segment between the chord from a to b and its arc.
bool withinArc(Point3 a, Point3 b, double bulge, Point3 point)
{
    const Point3 chord = b - a;
    const double length = std::hypot(chord.x, chord.y);
    const Point3 right{chord.y / length, -chord.x / length, 0};
    const Point3 centre = (a + b) * 0.5 + right * (length * (bulge * bulge - 1) / (4 * bulge));
    const double radius = length * (1 + bulge * bulge) / (4 * std::abs(bulge));
    const double side = chord.x * (point.y - a.y) - chord.y * (point.x - a.x);
    return (bulge > 0 ? side < 0 : side > 0) && Geom_Distance2D(point, centre) < radius;
}

/// Whether a closed polyline goes around the point: its chords do, unless an arc cuts it off, or an arc
/// bulges over it.
bool goesAround(Context& cx, const AcadAnyPolyline& ring, Point3 point)
{
    const std::vector<Point3> corners = worldVertices(cx, ring);
    const double turn = ring.Normal().z < 0 ? -1 : 1;
    bool inside = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point3 a = corners[i];
        const Point3 b = corners[(i + 1) % corners.size()];
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
        if (const double bulge = ring.GetBulge(i) * turn;
            bulge != 0 && a != b && withinArc(a, b, bulge, point))
            inside = !inside;
    }
    return inside;
}

/// The outlines on the layer that lie all around the box. Without them, an outline that fills a hole of
/// another could not be told from one that cuts a hole into it.
Entities outlinesAround(Context& cx, AcadSelectionSet& selection, const Box& box, const Entities& known,
                        const std::string& layer)
{
    std::set<std::string> handles;
    for (const auto& entity : known)
        handles.insert(entity->Handle());
    // A ring around the box crosses the way from it to the drawing's left edge, so that only the few
    // outlines along that way are looked at, not all of the layer's.
    const Variant lowest = cx.doc().GetVariable("EXTMIN");
    const auto* corner = std::get_if<Point3>(&lowest);
    const double leftEdge = std::min(corner ? corner->x : box.min.x, box.min.x) - 1;
    selection.Clear();
    SelSet_SelectCrossing(cx, selection, layer, "LWPOLYLINE", {leftEdge, box.min.y}, {box.min.x, box.max.y});
    Entities around;
    for (const auto& entity : selection.Items()) {
        const auto ring = as<AcadAnyPolyline>(entity);
        if (!ring || !ring->Closed() || !ring->Visible() || handles.contains(ring->Handle()))
            continue;
        const Box extent = ring->GetBoundingBox();
        if (extent.min.x <= box.min.x && extent.min.y <= box.min.y && extent.max.x >= box.max.x &&
            extent.max.y >= box.max.y && goesAround(cx, *ring, box.min))
            around.push_back(entity);
    }
    selection.Clear();
    return around;
}

/// Seen from between them and a frame, the outlines are islands, and those that touch are one. Their own
/// holes and the courtyards between them are asked for too, or the merge would lose them. What the added
/// outlines enclose joins the others' areas.
Entities contoursWithin(Context& cx, const Box& box, const cRixDrawProperty& properties,
                        const Entities& added)
{
    const auto frame = cx.modelSpace().AddLightWeightPolyline(
        {box.min.plan(), {box.max.x, box.min.y}, box.max.plan(), {box.min.x, box.max.y}});
    const TemporaryEntity temporary(frame);
    frame->SetClosed(true);
    properties.ChangeEntProperties(cx, *frame);
    cx.doc().ZoomWindow(box.min, box.max);

    Entities contours =
        Rix_GetBoundaryAtPoint(cx, box.min + intoFrame, properties.LayerName, BoundaryParts::Areas, added);
    if (!contours.empty()) {
        contours.front()->Delete();
        contours.erase(contours.begin());
    }
    return contours;
}

} // namespace

Entities Rix_GetBoundaryAtPoint(Context& cx, Point3 point, std::string_view layerPattern, BoundaryParts parts,
                                const Entities& added)
{
    const std::size_t before = cx.modelSpace().Count();
    const Box view = cx.doc().ActiveViewport();
    std::string options = std::to_string(static_cast<int>(parts));
    if (!added.empty()) {
        options += " (list";
        for (const auto& outline : added)
            options += " (handent " + lispString(outline->Handle()) + ')';
        options += ')';
    }
    Acad_EvalLisp(cx,
                  fmt::format("(defun RixBoundary ()(Rix_Boundary {}{}{} {}  {} ))", lispPoint(point),
                              lispPoint(view.min), lispPoint(view.max), lispString(layerPattern), options));
    Acad_SendCommandSilent(cx, "(RixBoundary)");

    Entities boundaries;
    double largest = 0;
    for (const auto& entity : cx.modelSpace().Items(before)) {
        if (const auto boundary = as<AcadCurve>(entity)) {
            const double area = boundary->Area();
            boundaries.insert(area > largest ? boundaries.begin() : boundaries.end(), boundary);
            largest = std::max(largest, area);
        }
    }
    return boundaries;
}

void Rix_MergeOutlines(Context& cx, const Entities& outlines, const cRixDrawProperty& properties)
{
    const Box search = grown(outlines.front()->GetBoundingBox(), searchMargin);
    const auto selection = SelSet_GetOrCreate(cx, "RixNachbar");
    const AtScopeEnd removal([&] { selection->Delete(); });
    SelSet_SelectCrossing(cx, *selection, properties.LayerName, "LWPOLYLINE", search.min, search.max);
    Entities neighbours = selection->Items();
    if (neighbours.empty())
        return;
    std::ranges::copy(outlinesAround(cx, *selection, search, neighbours, properties.LayerName),
                      std::back_inserter(neighbours));
    if (neighbours.size() < 2)
        return;

    Box all = search;
    for (const auto& neighbour : neighbours)
        all = joined(all, neighbour->GetBoundingBox());
    const Box frame = grown(all, frameMargin);

    // What else lies in the frame on the layer keeps out of the search, or its contours would double it.
    SelSet_SelectCrossing(cx, *selection, properties.LayerName, "", frame.min, frame.max);
    selection->RemoveItems(neighbours);
    const Entities others = selection->Items();
    for (const auto& other : others)
        attempt([&] { other->SetVisible(false); });
    const AtScopeEnd shown([&] {
        for (const auto& other : others)
            attempt([&] { other->SetVisible(true); });
    });

    const Entities contours = contoursWithin(cx, frame, properties, outlines);
    for (const auto& contour : contours)
        properties.ChangeEntProperties(cx, *contour);
    // An open line encloses no area, so no contour stands in its place.
    if (!contours.empty())
        for (const auto& neighbour : neighbours)
            if (const auto closed = as<AcadAnyPolyline>(neighbour); closed && closed->Closed())
                attempt([&] { closed->Delete(); });
}

} // namespace vexa
