/*
 * Repeats a symbol along a curve of the drawing. CreateDetailed finds the line's entity by its
 * handle, has stationsOn turn the four spacing values into distances from the curve's start, and
 * places one turned copy of the symbol at each. A point takes a shorter way and gets a single
 * copy. An entity without a curve and a spacing that is too small both end in a HostError.
 */
#include "workbench/themes/follow_line.h"

#include "platform/text.h"
#include "workbench/geometry/curve.h"

namespace vexa::workbench {
namespace {

constexpr double mostSymbols = 1e6;
constexpr double stationTolerance = 1e-6;
constexpr double tangentLength = 0.005;

struct Spacing {
    double start;
    double groupDistance;
    double symbolDistance;
    double groupSize;
};

std::vector<double> stationsOn(const Curve& curve, Spacing spacing)
{
    // Without a symbol distance the group size is ignored, and each group is one symbol. A size
    // below 1 counts as 1.
    const double size = spacing.symbolDistance > 0 ? std::max(std::floor(spacing.groupSize), 1.0) : 1;
    // The end of a closed line has its symbol already.
    const double last = curve.length() + (curve.closed() ? -stationTolerance : stationTolerance);
    // On an open line of length 10, start 0 and group distance 5 give 0, 5 and 10, as the
    // tolerance lets the last one in; a closed line stops at 5. Without a group distance, three
    // symbols 2 apart begin at (10 - 4) / 2 = 3.
    double groups = 1;
    if (spacing.groupDistance > 0)
        groups += std::floor((last - spacing.start) / spacing.groupDistance);
    else
        spacing.start = (curve.length() - (size - 1) * spacing.symbolDistance) / 2;
    // Negated so that NaN is refused too, and placed before the loops, whose length it bounds.
    if (!(groups * size <= mostSymbols))
        throw HostError("Der Abstand der Symbole ist zu klein");

    std::vector<double> stations;
    for (int group = 0; group < groups; ++group)
        for (int i = 0; i < size; ++i)
            stations.push_back(spacing.start + group * spacing.groupDistance + i * spacing.symbolDistance);
    // A negative start or a group that runs past the end loses just the stations off the line.
    std::erase_if(stations, [&](double station) { return !(station >= 0 && station <= last); });
    return stations;
}

void placeCopy(const AcadBlockReference& symbol, Point3 position, double angle)
{
    const auto copy = as<AcadBlockReference>(symbol.Copy());
    copy->SetInsertionPoint(position);
    copy->SetRotation(symbol.Rotation() + angle);
}

class SymbolsAlongLine : public FollowLineServer {
public:
    explicit SymbolsAlongLine(SharedDrawing open) : m_open(std::move(open)) {}

    int AppCommand(AcadApplication&, std::string_view command) override
    {
        return equalsIgnoreCase(command, "!Init") ? 0 : 1;
    }

    void CreateDetailed(const AcadEntity& line, const AcadBlockReference& symbol, double DistA, double DistB,
                        double CountB, double start) override
    {
        if (const auto* point = dynamic_cast<const AcadPoint*>(&line))
            return placeCopy(symbol, point->Coordinates(), 0);

        const Entity* entity = m_open->drawing().find(handleOf(line));
        const auto curve = entity ? m_open->drawing().curve(*entity) : nullptr;
        if (!curve)
            throw HostError("Symbole können nur einer Linie folgen");
        // The clamp keeps both neighbours of a station on the curve, so at an end the direction is
        // taken from one side only.
        const auto at = [&](double station) {
            return *curve->pointAt(std::clamp(station, 0.0, curve->length()));
        };
        for (const double station : stationsOn(*curve, {start, DistA, DistB, CountB}))
            placeCopy(symbol, at(station),
                      angleOf(at(station + tangentLength) - at(station - tangentLength)));
    }

private:
    SharedDrawing m_open;
};

} // namespace

Ref<FollowLineServer> makeFollowLineServer(const SharedDrawing& open)
{
    return std::make_shared<SymbolsAlongLine>(open);
}

} // namespace vexa::workbench
