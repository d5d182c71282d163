/*
 * Lets LISP expressions measure the curves of a drawing. defineCurveFunctions registers `handent`,
 * which turns the text of a handle into an entity name, and a family of functions that take such a
 * name first. The family shares one wrapper that looks the entity up anew on every call and hands
 * its curve to a small callback. The registered functions keep a reference to the drawing, so it
 * must outlive their use.
 */
#include "workbench/lisp/interpreter.h"

#include "workbench/drawing/drawing.h"
#include "workbench/geometry/curve.h"

namespace vexa::workbench::lisp {

void defineCurveFunctions(Interpreter& lisp, const Drawing& drawing)
{
    lisp.define("handent", 1, [&drawing](Arguments a) {
        const Handle handle = parseHandle(toText(a[0]));
        return drawing.find(handle) ? Value(EntityName{handle}) : Value();
    });

    const auto define = [&](const char* name, std::size_t arguments, Value (*call)(const Curve&, Arguments)) {
        // The count includes the entity name, but the callback gets what follows it:
        // getDistAtPoint asks for 2 arguments and finds its point in a[0].
        lisp.define(std::string("vlax-curve-") + name, arguments, [&drawing, call](Arguments a) {
            const Entity* entity = drawing.find(toEntity(a[0]));
            const auto curve = entity ? drawing.curve(*entity) : nullptr;
            if (!curve)
                wrongType(a[0]);
            return call(*curve, a.subspan(1));
        });
    };
    define("getStartPoint", 1, [](const Curve& curve, Arguments) { return makePoint(curve.start()); });
    define("getEndPoint", 1, [](const Curve& curve, Arguments) { return makePoint(curve.end()); });
    define("getPointAtDist", 2, [](const Curve& curve, Arguments a) {
        const auto point = curve.pointAt(toNumber(a[0]));
        return point ? makePoint(*point) : Value();
    });
    define("getDistAtPoint", 2, [](const Curve& curve, Arguments a) -> Value {
        const Point3 point = toPoint(a[0]);
        // This is how a curve's length is asked for, a closed one's too.
        if (point == curve.end())
            return curve.length();

        // The point has been through a text of 15 digits, perhaps without its height.
        constexpr double onCurve = 1e-6;
        // A point of two numbers has no height to compare. The 0 that toPoint fills in must not
        // count, so both the search and the gap leave the height out.
        const bool inPlan = toItems(a[0]).size() == 2;
        const CurvePosition nearest = curve.nearest(point, inPlan);
        const double gap = inPlan ? planDistance(nearest.point, point) : norm(nearest.point - point);
        return gap <= onCurve ? Value(nearest.distance) : Value();
    });
    define("getClosestPointTo", 2, [](const Curve& curve, Arguments a) {
        return makePoint(curve.nearest(toPoint(a[0]), false).point);
    });
    define("getClosestPointToProjection", 3, [](const Curve& curve, Arguments a) {
        if (flat(toPoint(a[1])) != Point3())
            throw HostError("Es kann nur senkrecht projiziert werden");
        return makePoint(curve.nearest(toPoint(a[0]), true).point);
    });
}

} // namespace vexa::workbench::lisp
