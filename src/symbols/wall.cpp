// The wall: groups of four slanted strokes from face to face.

#include "foundation/configuration.h"
#include "foundation/scopes.h"
#include "symbols/creation.h"
#include "symbols/sampling.h"

namespace vexa {
namespace {

using Stroke = std::pair<Point3, Point3>;

/// From the first face to the second, on the line through that point.
std::optional<Stroke> strokeThrough(const BaseLines& faces, AcadLine& ruler, Point3 point, double angle)
{
    // The ruler is extended both ways when it is intersected, so this length serves to fix its
    // direction.
    constexpr double rulerLength = 10000;
    ruler.SetStartPoint(point);
    ruler.SetEndPoint(KVT_MATH_PolarPoint(point, angle, rulerLength));
    // The end on the second face is found first. The start is then the crossing nearest to that
    // end, not to the point, which keeps both on the same stretch of wall.
    const auto end = Sig_NearestIntersection(ruler, *faces.second, point, AcExtendOption::ThisEntity);
    const auto start =
        end ? Sig_NearestIntersection(ruler, *faces.first, *end, AcExtendOption::ThisEntity) : std::nullopt;
    return start ? std::optional(Stroke(*start, *end)) : std::nullopt;
}

void SigMauer_Generate(Context& cx, const BaseLines& faces, const SymbolTarget& target)
{
    const double spacing = cx.planToDrawing(target.record.SigDist);
    const auto positions = Sig_GetSymbolPositions(cx, *faces.first, spacing);
    if (positions.size() < 2)
        return;

    // Odd options lean the strokes by 15 degrees, even ones by -15, measured from the direction
    // square to the curve.
    const double slant = (target.record.SigTypeOption % 2 == 1 ? 15 : -15) * pi / 180;
    const double strokeDistance = cx.planToDrawing(Config_GetSigValues4(cx));
    const auto ruler = cx.modelSpace().AddLine({}, {});
    const TemporaryEntity temporary(ruler);

    // A stroke that strays, or suddenly doubles, has hit another stretch of the wall.
    double lastLength = 9999999.9;
    for (const TypePoint2D& position : positions) {
        std::vector<Stroke> group;
        // The feet lie along the curve, evenly around the position: a stroke distance of 2 puts
        // them at -3, -1, 1 and 3.
        for (const double place : {-1.5, -0.5, 0.5, 1.5}) {
            const Point3 foot =
                KVT_MATH_PolarPoint(position.point(), position.Angle + pi / 2, place * strokeDistance);
            const auto stroke = strokeThrough(faces, *ruler, foot, position.Angle + slant);
            const double length = stroke ? Geom_Distance2D(stroke->first, stroke->second) : 0;
            // The zero test must come first, since it also stands for a missing stroke, which the
            // next test would dereference. With a spacing of 10, a start 8 or more away from its
            // foot is refused.
            if (length == 0 || Geom_Distance2D(stroke->first, foot) >= 0.8 * spacing ||
                length >= 2 * lastLength) {
                // One bad stroke drops the whole group, so a position gets four lines or none.
                group.clear();
                break;
            }
            lastLength = length;
            group.push_back(*stroke);
        }
        for (const auto& [from, to] : group)
            target.addLine(cx, from, to);
    }
}

void readSettings(const Context& cx, const TypeVexaSigXData&)
{
    Config_GetSigValues4(cx);
}

} // namespace

// An option outside 0 to 3 becomes 0. The four elements per position are the four strokes of a
// group in SigMauer_Generate.
const SymbolKind wall{.type = "VexaMauer",
                      .variablePrefix = "Mauer",
                      .version = 2,
                      .firstLayerField = 4,
                      .secondLine = SecondLine::Picked,
                      .elementsPerPosition = 4,
                      .defaultSpacing = Config_GetSigValues3,
                      .acceptedOption = [](int option) { return option >= 0 && option <= 3 ? option : 0; },
                      .generate = SigMauer_Generate,
                      .readSettings = readSettings};

void SigMauer_Create(Symbols& symbols, const SymbolRequest& request)
{
    createSymbol(symbols, wall, request);
}

} // namespace vexa
