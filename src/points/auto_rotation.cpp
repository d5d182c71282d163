/*
 * Turns a symbol's block by a rule found under the block's name. SymbAutoRotate_Init fills the
 * rules from the catalogue and then from an optional file, and has to run before
 * SymbAutoRotate_Apply can find any. Applying takes a base angle from the block itself, the view
 * or the objects around it, and adds the rule's own angle. All angles in the rules are radians;
 * only the file gives degrees.
 */
#include "points/auto_rotation.h"

#include "foundation/files.h"
#include "foundation/geometry.h"
#include "foundation/lisp_bridge.h"
#include "foundation/selection_sets.h"
#include "platform/numbers.h"

#include <fmt/core.h>

namespace vexa {
namespace {

/// NAME;TYPE;DEGREES
std::optional<TypeSymbAutoRotate> ruleIn(const std::string& line)
{
    // Everything from the first # or ' on is a remark. "TREE;2;90 # oak" gives the name TREE, type
    // 2 and an angle of pi/2.
    const auto fields = split(trim(line.substr(0, line.find_first_of("#'"))), ";");
    if (fields.size() < 3 || fields[0].starts_with('*') || trim(fields[0]).empty())
        return {};
    // The number is not checked against the known types. One that baseRotation does not handle
    // gives no base angle, and the block keeps its rotation.
    const int type = toInt16(leadingNumberEitherMark(fields[1])).value_or(0);
    return {
        {trim(fields[0]), static_cast<RotationType>(type), leadingNumberEitherMark(fields[2]) * pi / 180}};
}

/// 0 where the point is not on the curve, or at one of its ends.
double SymbAutoRotate_GetCurveAngle(Context& cx, const AcadEntity& curve, Point3 point)
{
    // Defines a Lisp function that takes the points 0.01 before and after the given one, measured
    // along the curve, and returns their x and y as text. The angle between these two approximates
    // the tangent, in the curve's own direction.
    Acad_EvalLisp(
        cx, fmt::format("          (defun SymbFunc1 (/)"
                        "   (setq LineEnt (handent {}))"
                        "   (setq Dist (vlax-curve-getDistAtPoint LineEnt (list {} {})))"
                        "   (setq Pnt1 (vlax-curve-getPointAtDist LineEnt (- Dist 0.01)))"
                        "   (setq Pnt2 (vlax-curve-getPointAtDist LineEnt (+ Dist 0.01)))"
                        R"(   (setq RetVal (strcat (rtos (car Pnt1) 2 16) ";" (rtos (cadr Pnt1) 2 16) ";")"
                        R"( (rtos (car Pnt2) 2 16) ";" (rtos (cadr Pnt2) 2 16))))"
                        ")",
                        lispString(curve.Handle()), lispNumber(point.x), lispNumber(point.y)));
    const auto numbers = evalNumbers(cx, "(SymbFunc1)");
    // Anything but four numbers means that one of the two points could not be found.
    return numbers.size() == 4 ? KVT_MATH_Angle2P({numbers[0], numbers[1]}, {numbers[2], numbers[3]}) : 0;
}

std::optional<double> rotationFromSurroundings(Context& cx, const AcadBlockReference& block,
                                               RotationType type)
{
    const Point3 position = block.InsertionPoint();
    const auto set = SelSet_GetOrCreate(cx, "Vexa_SymbAutoRotate");
    // A square of one drawing unit around the insertion point. The first suitable object in the
    // set's order decides, not the nearest one.
    set->SelectCrossing({position.x - 0.5, position.y + 0.5}, {position.x + 0.5, position.y - 0.5}, {});
    for (const auto& entity : set->Items()) {
        const auto neighbour = as<AcadBlockReference>(entity);
        if (type == RotationType::AlongCurve &&
            (as<AcadLine>(entity) || as<AcadArc>(entity) || as<AcadAnyPolyline>(entity)))
            return SymbAutoRotate_GetCurveAngle(cx, *entity, position);
        // The block lies in its own search square, so it must be left out by its id or it would
        // copy its own rotation.
        if (type == RotationType::LikeNeighbour && neighbour && neighbour->ObjectID() != block.ObjectID())
            return neighbour->Rotation();
    }
    return {};
}

std::optional<double> baseRotation(Context& cx, const AcadBlockReference& block, RotationType type)
{
    switch (type) {
    case RotationType::Keep:
        // The rule's angle is added to the present rotation, so every further call turns the block
        // again: 0.2 with a rule of 0.1 gives 0.3, then 0.4.
        return block.Rotation();
    case RotationType::Zero:
        return 0;
    case RotationType::ViewTwist:
        // ANGDIR 1 means that angles count clockwise, so a twist of 0.5 becomes -0.5.
        return numberOf(cx.doc().GetVariable("VIEWTWIST")).value_or(0) *
               (integerOf(cx.doc().GetVariable("ANGDIR")) == 1 ? -1 : 1);
    case RotationType::AlongCurve:
    case RotationType::LikeNeighbour:
        return rotationFromSurroundings(cx, block, type);
    }
    return {};
}

} // namespace

void SymbAutoRotate_Init(Points& points, std::string_view fileName)
{
    SymbAutoRotate_Clear(points);
    // A code with AutoRotate 0 brings no rule of its own, but the file can still give one for its
    // block.
    for (const Type2Block& code : points.BlockCatalogue)
        if (code.AutoRotate != 0)
            points.SymbAutoRotateRules.add(
                code.BlockName,
                {code.BlockName, static_cast<RotationType>(code.AutoRotate), code.AutoRotateAngleRad});

    // The file is optional.
    attempt([&] {
        for (const std::string& line : points.cx.system.files.ReadLines(addinFile(points.cx, fileName)))
            if (const auto rule = ruleIn(line))
                points.SymbAutoRotateRules.add(rule->SymbName, *rule);
    });
}

void SymbAutoRotate_Clear(Points& points)
{
    points.SymbAutoRotateRules.clear();
}

void SymbAutoRotate_Apply(Points& points, AcadBlockReference& block)
{
    const TypeSymbAutoRotate* rule = points.SymbAutoRotateRules.find(block.Name());
    // Without a rule or a base angle the block is left untouched, for instance when no curve or
    // neighbour is near. A rotation that the host refuses is passed over silently.
    if (const auto base = rule ? baseRotation(points.cx, block, rule->RotType) : std::nullopt)
        attempt([&] { block.SetRotation(*base + rule->RotAngleRad); });
}

} // namespace vexa
