#include "workbench/themes/boundary.h"

#include "workbench/drawing/records.h"
#include "workbench/drawing/shapes.h"
#include "workbench/themes/faces.h"

namespace vexa::workbench {
namespace {

constexpr double firstRadius = 16;
constexpr double growth = 3;

std::vector<Segment> segmentsIn(const Drawing& drawing, const Extent& window, const EntityTest& wanted)
{
    std::vector<Segment> segments;
    for (const Located& found : drawing.near(window)) {
        const Entity& entity = *found.entity;
        if (const auto curve = wanted(entity) && isShown(drawing, entity) ? drawing.curve(entity) : nullptr)
            curve->search([&](const Extent& box) { return box.meets(window); },
                          [&](std::size_t i) { segments.push_back(curve->segments()[i]); });
    }
    return segments;
}

bool encloses(const Extent& outer, const Extent& inner)
{
    return outer.holds({inner.min.x, inner.min.y}) && outer.holds({inner.max.x, inner.max.y});
}

/// Lines outside the window cannot change a face that lies inside it.
std::vector<Curve> findFace(const Drawing& drawing, Point3 point, const EntityTest& wanted)
{
    for (double radius = firstRadius; std::isfinite(radius); radius *= growth) {
        const Extent window = Extent::of(point, point).grown(radius);
        auto face = faceAround(point, segmentsIn(drawing, window, wanted));
        if (!face.empty() && encloses(window, face.front().extent()))
            return face;
        if (const Extent all = drawing.extent(); all.empty() || encloses(window, all))
            return face;
    }
    return {};
}

} // namespace

void defineBoundaryFunction(Editor& editor)
{
    editor.lisp().define("Rix_Boundary", 4, [&editor](lisp::Arguments arguments) {
        Drawing& drawing = editor.drawing();
        const auto face = findFace(drawing, lisp::toPoint(arguments[0]),
                                   testFor({.layer = std::string(lisp::toText(arguments[3]))}));
        if (face.empty())
            editor.say("Keine geschlossene Umgrenzung gefunden");
        for (const Curve& boundary : face)
            drawing.add(newEntity(drawing, polylineAlong(boundary)));
        return lisp::Value();
    });
}

} // namespace vexa::workbench
