// The fence: ticks to the left, to the right, or alternating.

#include "foundation/configuration.h"
#include "symbols/creation.h"
#include "symbols/sampling.h"

namespace vexa {
namespace {

enum Side { left, right, alternating };

void SigZaun_Generate(Context& cx, const BaseLines& lines, const SymbolTarget& target)
{
    const auto positions = Sig_GetSymbolPositions(cx, *lines.first, cx.planToDrawing(target.record.SigDist));
    if (positions.size() < 2)
        return;

    const int side = target.record.SigTypeOption;
    const double length = cx.planToDrawing(Config_GetSigValues6(cx));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const bool toTheRight = side == right || (side == alternating && i % 2 == 0);
        const Point3 foot = positions[i].point();
        target.addLine(cx, foot,
                       KVT_MATH_PolarPoint(foot, positions[i].Angle, toTheRight ? -length : length));
    }
}

} // namespace

const SymbolKind fence{
    .type = "VexaZaun",
    .variablePrefix = "Zaun",
    .version = 2,
    .firstLayerField = 8,
    .secondLine = SecondLine::None,
    .elementsPerPosition = 1,
    .defaultSpacing = Config_GetSigValues5,
    .acceptedOption = [](int option) { return option >= left && option <= alternating ? option : 0; },
    .generate = SigZaun_Generate,
    .readSettings = [](const Context& cx, const TypeVexaSigXData&) { Config_GetSigValues6(cx); }};

void SigZaun_Create(Symbols& symbols, const SymbolRequest& request)
{
    createSymbol(symbols, fence, request);
}

} // namespace vexa
