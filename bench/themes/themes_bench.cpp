#include "bench/support/comparison.h"
#include "tests/support/session.h"

namespace vexa::bench {
namespace {

/// A new area filled at the edge of a field of outlines of its theme, in rows of a hundred. One is filled
/// before, so that what the field's entities cost once is not counted.
double secondsToFill(int outlines)
{
    test::Session session;
    session.setup.themes = true;
    session.run("click CMD_RixConfig_DBSelect\n> home/addin/Themen.mdb\ncommand LAYER\n> GIS_Grünland_Rand\n"
                "command LAYER\n> 0");
    const auto square = [&](double x, double y) {
        auto line = session.polyline({{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}});
        line->SetClosed(true);
        return line;
    };
    for (int i = 0; i < outlines; ++i)
        square(4.5e6 + i % 100 * 10, 5.3e6 + i / 100 * 10)->SetLayer("GIS_Grünland_Rand");
    const auto fill = [&](double x) {
        session.run("drag TREE_RixThemes(2) Lageplan\\Nutzung\\Grünland\n>\n" + test::pick(square(x, 5.3e6)) +
                    ">\n>");
    };
    fill(4.5e6 + 1000);
    return secondsFor([&] { fill(4.5e6 + 1010); });
}

const bool merge = compareSizes("themes: fill an area beside the outlines of its theme: outlines", 2, 2'000,
                                20'000, secondsToFill);

} // namespace
} // namespace vexa::bench
