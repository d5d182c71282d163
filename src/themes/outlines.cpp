#include "themes/outlines.h"

#include "foundation/command_line.h"
#include "foundation/geometry.h"
#include "foundation/lisp_bridge.h"
#include "foundation/selection_sets.h"

#include <fmt/core.h>

#include <algorithm>

namespace vexa {
namespace {

constexpr double searchMargin = 2;
constexpr double frameMargin = 6;
constexpr Point3 intoFrame{1, 1, 0};

std::string lispPoint(Point3 point)
{
    return fmt::format(" '({} {})", lispNumber(point.x), lispNumber(point.y));
}

/// Seen from between them and a frame, the outlines are islands, and those that touch are one. Their own
/// holes and the courtyards between them are asked for too, or the merge would lose them.
Entities contoursWithin(Context& cx, const Box& box, const cRixDrawProperty& properties)
{
    const auto frame = cx.modelSpace().AddLightWeightPolyline(
        {box.min.plan(), {box.max.x, box.min.y}, box.max.plan(), {box.min.x, box.max.y}});
    const TemporaryEntity temporary(frame);
    frame->SetClosed(true);
    properties.ChangeEntProperties(cx, *frame);
    cx.doc().ZoomWindow(box.min, box.max);

    Entities contours =
        Rix_GetBoundaryAtPoint(cx, box.min + intoFrame, properties.LayerName, BoundaryParts::Areas);
    if (!contours.empty()) {
        contours.front()->Delete();
        contours.erase(contours.begin());
    }
    return contours;
}

} // namespace

Entities Rix_GetBoundaryAtPoint(Context& cx, Point3 point, std::string_view layerPattern, BoundaryParts parts)
{
    const std::size_t before = cx.modelSpace().Count();
    const Box view = cx.doc().ActiveViewport();
    Acad_EvalLisp(cx, fmt::format("(defun RixBoundary ()(Rix_Boundary {}{}{} {}  {} ))", lispPoint(point),
                                  lispPoint(view.min), lispPoint(view.max), lispString(layerPattern),
                                  static_cast<int>(parts)));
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

void Rix_MergeOutlines(Context& cx, const AcadEntity& outline, const cRixDrawProperty& properties)
{
    const Box search = grown(outline.GetBoundingBox(), searchMargin);
    const auto selection = SelSet_GetOrCreate(cx, "RixNachbar");
    const AtScopeEnd removal([&] { selection->Delete(); });
    if (SelSet_SelectCrossing(cx, *selection, properties.LayerName, "LWPOLYLINE", search.min, search.max) < 2)
        return;
    const Entities neighbours = selection->Items();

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

    const Entities contours = contoursWithin(cx, frame, properties);
    for (const auto& contour : contours)
        properties.ChangeEntProperties(cx, *contour);
    // An open line encloses no area, so no contour stands in its place.
    if (!contours.empty())
        for (const auto& neighbour : neighbours)
            if (const auto closed = as<AcadAnyPolyline>(neighbour); closed && closed->Closed())
                attempt([&] { closed->Delete(); });
}

} // namespace vexa
