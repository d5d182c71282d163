/*
 * Draws symbols along wavy base lines and times how they are rebuilt, either by moving a base line
 * or by a command that updates them all. The comparisons vary the number of unrelated entities, of
 * symbols and of vertices in turn.
 */
#include "bench/support/comparison.h"
#include "tests/support/session.h"

#include <fmt/core.h>

#include <cmath>

namespace vexa::bench {
namespace {

using test::pick;
using test::Session;

constexpr const char* updateAll = "click CMD_DWGProperties_UpdateSignaturen";

struct Tool {
    std::string name;
    std::string button;
    bool twoLines = false;
};

// Initialised before the benchmarks that copy them, which must therefore stay further down in the
// file.
const Tool embankment{"an embankment", "CMD_AcadSig_Boeschung(0)", true};
const Tool wall{"a wall", "CMD_AcadSig_Mauer(0)", true};
const Tool fence{"a fence", "CMD_AcadSig_Zaun(0)"};
const Tool marking{"a marking line", "CMD_Verkehr_LinienTest"};

/// Runs north-east in gentle waves, with a vertex every five metres.
Ref<AcadEntity> baseLine(Session& session, double north, int vertices)
{
    std::vector<Point2> points;
    // Each step goes 4 east and 3 north, which makes five metres before the wave is added.
    for (int i = 0; i < vertices; ++i)
        points.push_back({4.5e6 + 4 * i, 5.3e6 + north + 3 * i + 2 * std::sin(i / 3.0)});
    return session.polyline(points);
}

/// Returns the first base line.
Ref<AcadEntity> draw(Session& session, const Tool& tool, double north, int vertices)
{
    auto first = baseLine(session, north, vertices);
    // The second line runs parallel, 4 m further north, and is picked after the first.
    const std::string second = tool.twoLines ? pick(baseLine(session, north + 4, vertices)) : "";
    session.run(fmt::format("click {}\n{}{}", tool.button, pick(first), second));
    return first;
}

double secondsToFollow(Session& session, const Ref<AcadEntity>& line, int moves)
{
    return secondsFor([&] {
        // Moves go up and down by half a metre in turn, so an even number of them leaves the line
        // where it began.
        for (int i = 0; i < moves; ++i)
            session.run(fmt::format("command MOVE\n{}>\n> 0,0\n> 0,{}", pick(line), i % 2 ? -0.5 : 0.5));
    });
}

const bool crowded = compareSizes("symbols: rebuild one among other entities", 2, 0, 500'000, [](int others) {
    Session session;
    for (int i = 0; i < others; ++i) {
        // Short lines a metre apart, a thousand to a row. With 500,000 they cover 1000 by 500 m,
        // so the symbol of about 400 by 300 m lies in their midst. An aim of 2 means that they
        // should hardly matter.
        const Point3 start{4.5e6 + i % 1000, 5.3e6 + std::floor(i / 1000.0), 0};
        session.doc().ModelSpace().AddLine(start, start + Point3{0.5, 0.5, 0});
    }
    return secondsToFollow(session, draw(session, embankment, 0, 100), 100);
});

const bool many = compareSizes("symbols: update all symbols", 15, 400, 4000, [](int count) {
    Session session;
    // The four tools take turns, each symbol 20 m north of the last.
    for (int i = 0; i < count; ++i)
        draw(session, std::array{embankment, wall, fence, marking}[i % 4], 20 * i, 12);
    return secondsFor([&] { session.run(updateAll); });
});

const bool longer = [] {
    for (const Tool& tool : {embankment, wall, fence, marking}) {
        // `tool` is captured by copy, since the list it comes from is gone when the benchmark
        // runs.
        compareSizes("symbols: rebuild " + tool.name + ", vertices", 15, 1000, 10'000, [tool](int vertices) {
            Session session;
            return secondsToFollow(session, draw(session, tool, 0, vertices), 4);
        });
    }
    return true;
}();

} // namespace
} // namespace vexa::bench
