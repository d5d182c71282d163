/*
 * Draws the boundaries of the face around a point, for a LISP function. The search begins with the
 * lines in a small window around the point and widens it until the face found fits inside, so that
 * a large drawing is seldom worked through as a whole. Each round collects its network afresh and
 * hands it to the face finder, whose first curve must be the outer boundary. Nothing is drawn
 * before the search is over.
 */
#include "workbench/themes/boundary.h"

#include "workbench/drawing/records.h"
#include "workbench/drawing/shapes.h"
#include "workbench/themes/faces.h"

#include <set>

namespace vexa::workbench {
namespace {

// The windows reach 16, 48, 144 units and so on from the point.
constexpr double firstRadius = 16;
constexpr double growth = 3;

bool encloses(const Extent& outer, const Extent& inner)
{
    return outer.holds({inner.min.x, inner.min.y}) && outer.holds({inner.max.x, inner.max.y});
}

/// The visible lines in the window and, where they are asked for, those of them that are closed and lie
/// wholly within it: apart, those that are being added.
struct Network {
    std::vector<Segment> segments;
    std::vector<Curve> rings;
    std::vector<Curve> added;
};

// The handles in added matter only together with withAreas.
struct Search {
    EntityTest wanted;
    bool withAreas = false;
    std::set<Handle> added;
};

Network networkIn(const Drawing& drawing, const Extent& window, const Search& search)
{
    Network network;
    for (const Located& found : drawing.near(window)) {
        const Entity& entity = *found.entity;
        const auto curve =
            search.wanted(entity) && isShown(drawing, entity) ? drawing.curve(entity) : nullptr;
        if (!curve)
            continue;
        // A long polyline gives only the segments whose boxes meet the window, but gives those
        // whole.
        curve->search([&](const Extent& box) { return box.meets(window); },
                      [&](std::size_t i) { network.segments.push_back(curve->segments()[i]); });
        // A ring that reaches out of the window cannot lie within a face that fits into it, so
        // leaving it out does no harm.
        if (search.withAreas && curve->closed() && encloses(window, curve->extent()))
            (search.added.contains(entity.handle) ? network.added : network.rings).push_back(*curve);
    }
    return network;
}

/// Lines outside the window cannot change a face that lies inside it.
std::vector<Curve> findFace(const Drawing& drawing, Point3 point, const Search& search)
{
    for (double radius = firstRadius; std::isfinite(radius); radius *= growth) {
        const Extent window = Extent::of(point, point).grown(radius);
        Network network = networkIn(drawing, window, search);
        auto face = search.withAreas
                        ? areasAround(point, std::move(network.segments), network.rings, network.added)
                        : faceAround(point, std::move(network.segments));
        if (!face.empty() && encloses(window, face.front().extent()))
            return face;
        // Once the window holds the whole drawing, a wider one would bring no further lines, so
        // this result is final even if it is empty.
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
        // The two corners of the view, arguments 1 and 2, are not read. The fifth and sixth
        // arguments may be missing.
        Search search{.wanted = testFor({.layer = std::string(lisp::toText(arguments[3]))}),
                      .withAreas = arguments.size() > 4 && lisp::toNumber(arguments[4]) == 1};
        if (arguments.size() > 5)
            for (const lisp::Value& added : lisp::toItems(arguments[5]))
                search.added.insert(lisp::toEntity(added));
        const auto face = findFace(drawing, lisp::toPoint(arguments[0]), search);
        if (face.empty())
            editor.say("Keine geschlossene Umgrenzung gefunden");
        for (const Curve& boundary : face)
            drawing.add(newEntity(drawing, polylineAlong(boundary)));
        return lisp::Value();
    });
}

} // namespace vexa::workbench
