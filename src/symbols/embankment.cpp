// The embankment: long and short lines in turn, from the upper edge towards the lower one.

#include "foundation/configuration.h"
#include "foundation/locks.h"
#include "foundation/scopes.h"
#include "symbols/creation.h"
#include "symbols/sampling.h"

#include <cmath>

namespace vexa {
namespace {

/// An option is the sum of these.
constexpr int turnedEvenly = 1;
constexpr int toTheEdge = 2;
constexpr int toCounterpart = 4; ///< with 1 added, right up to it
constexpr int withGaps = 10;

/// Three positions are drawn, and then 2 × size + 1 are left out.
bool liesInGap(std::size_t position, int size)
{
    return size > 0 && position % (2 * size + 4) >= 3;
}

/// At right angles to the upper edge, or turning from the direction between the edges' starts to that
/// between their ends; in either case to the side on which the lower edge starts.
std::vector<double> directions(Context& cx, const BaseLines& edges, const std::vector<TypePoint2D>& positions,
                               bool turned)
{
    const EndAngles ends = turned ? Sig_GetEndAngles(cx, *edges.first, *edges.second) : EndAngles();
    const double step =
        std::remainder(ends.end - ends.start, 2 * pi) / static_cast<double>(positions.size() - 1);
    std::vector<double> angles;
    angles.reserve(positions.size());
    for (const TypePoint2D& position : positions)
        angles.push_back(turned ? ends.start + step * static_cast<double>(angles.size()) : position.Angle);

    // An old-style polyline is read from its exploded pieces, which have to be erased from its layer again.
    const LayersUnlocked unlocked(cx, {edges.second});
    const auto vertices = Sig_GetPolylineVertices(*edges.second);
    if (vertices.empty())
        return angles;
    const Point3 first = positions.front().point();
    const bool startIsNearer =
        Geom_Distance2D(first, vertices.back().point()) > Geom_Distance2D(first, vertices.front().point());
    if (std::cos(angles.front() -
                 KVT_MATH_Angle2P(first, (startIsNearer ? vertices.front() : vertices.back()).point())) <= 0)
        for (double& angle : angles)
            angle += pi;
    return angles;
}

/// Where a ray meets the edge; nothing where the nearest crossing lies behind its start.
std::optional<Point3> hitOn(const AcadEntity& edge, AcadLine& ruler, Point3 start, double angle)
{
    constexpr double rulerLength = 1000;
    ruler.SetStartPoint(start);
    ruler.SetEndPoint(KVT_MATH_PolarPoint(start, angle, rulerLength));
    const auto hit = Sig_NearestIntersection(ruler, edge, start, AcExtendOption::ThisEntity);
    return hit && (hit->x - start.x) * std::cos(angle) + (hit->y - start.y) * std::sin(angle) > 0
               ? hit
               : std::nullopt;
}

/// Where each position's line would end if it were long and had no limit.
std::vector<std::optional<Point3>> lineEnds(Context& cx, const BaseLines& edges,
                                            const std::vector<TypePoint2D>& positions, int shape,
                                            double spacing)
{
    std::vector<std::optional<Point3>> ends;
    if (shape >= toCounterpart) {
        for (const TypePoint2D& counterpart :
             Sig_GetSymbolPositions(cx, *edges.second, spacing, positions.size()))
            ends.emplace_back(counterpart.point());
        ends.resize(positions.size());
        return ends;
    }

    const auto angles = directions(cx, edges, positions, shape & turnedEvenly);
    const auto ruler = cx.modelSpace().AddLine({}, {});
    const TemporaryEntity temporary(ruler);
    for (std::size_t i = 0; i < positions.size(); ++i)
        ends.push_back(hitOn(*edges.second, *ruler, positions[i].point(), angles[i]));
    return ends;
}

struct Settings {
    int gapSize;
    double limit; ///< in the plan
    double shortRatio;
};

Settings settingsOf(const Context& cx, const TypeVexaSigXData& record)
{
    return {.gapSize = record.SigTypeOption >= withGaps ? Config_GetSigValues7(cx) : 0,
            .limit = Config_GetSigValues1(cx),
            .shortRatio = Config_GetBoeschShortRatio(cx)};
}

void readSettings(const Context& cx, const TypeVexaSigXData& record)
{
    settingsOf(cx, record);
}

void SigBoesch_Generate(Context& cx, const BaseLines& edges, const SymbolTarget& target)
{
    const double spacing = cx.planToDrawing(target.record.SigDist);
    const auto positions = Sig_GetSymbolPositions(cx, *edges.first, spacing);
    if (positions.size() < 2)
        return;

    const int shape = target.record.SigTypeOption % withGaps;
    const auto [gapSize, planLimit, shortRatio] = settingsOf(cx, target.record);
    const bool limited = shape < toTheEdge || shape == toCounterpart;
    const double limit = cx.planToDrawing(planLimit);

    const auto ends = lineEnds(cx, edges, positions, shape, spacing);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (!ends[i] || liesInGap(i, gapSize))
            continue;
        const Point3 start = positions[i].point();
        const double length = Geom_Distance2D(start, *ends[i]);
        const double share = (limited && length > limit ? limit / length : 1) * (i % 2 == 1 ? shortRatio : 1);
        target.addLine(cx, start, start + (*ends[i] - start) * share);
    }
}

int acceptedOption(int option)
{
    constexpr int lastShape = toCounterpart + 1;
    return option > withGaps + lastShape                 ? withGaps
           : option < 0 || option % withGaps > lastShape ? 0
                                                         : option;
}

} // namespace

const SymbolKind embankment{.type = "VexaBoesch",
                            .variablePrefix = "Boesch",
                            .version = 3,
                            .firstLayerField = 0,
                            .secondLine = SecondLine::Picked,
                            .elementsPerPosition = 1,
                            .defaultSpacing = Config_GetSigValues0,
                            .acceptedOption = acceptedOption,
                            .generate = SigBoesch_Generate,
                            .readSettings = readSettings,
                            .failureText = "SigBoesch_Create - Fehler: "};

void SigBoesch_Create(Symbols& symbols, const SymbolRequest& request)
{
    createSymbol(symbols, embankment, request);
}

} // namespace vexa
