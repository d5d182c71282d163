#include "bench/support/comparison.h"
#include "tests/support/bare_drawing.h"
#include "tests/support/places.h"
#include "workbench/drawing/picking.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace vexa::bench {
namespace {

using namespace workbench;
using test::BareDrawing;

/// The places of a grid 100 wide, 10 m apart.
Point3 place(int number)
{
    const int row = number / 100;
    return {33e6 + 10.001 * (number % 100), 55e5 + 10.001 * row, 400 + 0.001 * number};
}

void writeSurvey(int count, const std::string& path)
{
    BareDrawing survey(test::pointBlock());
    for (int i = 0; i < count; ++i) {
        const auto point = survey.space.InsertBlock(place(i), "Punkt", {0.5, 0.5, 0.5}, 0);
        for (const auto& attribute : point->GetAttributes())
            attribute->SetTextString(std::to_string(i));
        XData record = {{xcode::application, "PUNKT"}, {xcode::point, place(i)}};
        for (int k = 0; k < 4; ++k)
            record.insert(record.end(),
                          {{xcode::text, "Gelände"}, {xcode::real, i / 7.0}, {xcode::int16, k}});
        point->SetXData(record);
    }
    writeDxf(survey.drawing, path);
}

struct Runs {
    PeerRun ours;
    PeerRun floor; ///< reading and writing the same file's tags, without a drawing
    PeerRun peer;
};

/// Ours and the floor side by side, five times, each time the other first, and the pair of the middle ratio:
/// the machine's speed, which drifts, is then alike for both of a pair, and an outlier counts for nothing.
std::pair<PeerRun, PeerRun> middleRuns()
{
    constexpr int turns = 5;
    std::vector<std::pair<PeerRun, PeerRun>> pairs;
    for (int turn = 0; turn < turns; ++turn) {
        const auto run = [](const char* program) { return runProgram(program, {"survey.dxf", "saved.dxf"}); };
        if (turn % 2 == 0) {
            const PeerRun ours = run("open_and_save");
            pairs.emplace_back(ours, run("tag_floor"));
        } else {
            const PeerRun floor = run("tag_floor");
            pairs.emplace_back(run("open_and_save"), floor);
        }
    }
    std::ranges::sort(pairs, {}, [](const auto& pair) { return pair.first.seconds / pair.second.seconds; });
    return pairs[turns / 2];
}

/// Opening and saving a survey of that many references, each as a process of its own.
const Runs& openingAndSaving(int count)
{
    static std::map<int, Runs> runs;
    if (!runs.contains(count)) {
        const test::ScratchFolder folder;
        inProcessOfItsOwn([count] { writeSurvey(count, "survey.dxf"); });
        const auto [ours, floor] = middleRuns();
        runs[count] = {ours, floor,
                       count > 100'000 ? PeerRun()
                                       : runPeer("bench/drawing/open_and_save.py", {"survey.dxf"})};
    }
    return runs.at(count);
}

const bool speed = compare("drawing: open and save 100000 references, against ezdxf", 1.0 / 15, [] {
    return Comparison{openingAndSaving(100'000).ours.seconds, openingAndSaving(100'000).peer.seconds};
});

const bool memory = compare("drawing: memory for that, against ezdxf", 0.5, [] {
    return Comparison{openingAndSaving(100'000).ours.megabytes, openingAndSaving(100'000).peer.megabytes,
                      "MB"};
});

bool compareWithFloor(int count)
{
    return compare(fmt::format("drawing: open and save {} references, against reading and writing their tags",
                               count),
                   1.5,
                   [count] {
                       return Comparison{openingAndSaving(count).ours.seconds,
                                         openingAndSaving(count).floor.seconds};
                   }) &&
           compare("drawing: memory for that, against reading and writing their tags", 1.7, [count] {
               // Gigabytes where megabytes would need four digits.
               const double unit = count > 100'000 ? 1000 : 1;
               return Comparison{openingAndSaving(count).ours.megabytes / unit,
                                 openingAndSaving(count).floor.megabytes / unit, unit > 1 ? "GB" : "MB"};
           });
}

const bool floors = compareWithFloor(100'000) && compareWithFloor(1'000'000);

/// Lines on the grid, of which the first 20 carry extended data.
struct Grid : BareDrawing {
    explicit Grid(int count)
    {
        for (int i = 0; i < count; ++i)
            lines.push_back(space.AddLine(place(i), place(i) + Point3{3, 1}));
        for (int i = 0; i < 20; ++i)
            lines[i]->SetXData({{xcode::application, "SELTEN"}, {xcode::int16, i}});
        drawing.closeStep();
        drawing.extent();
    }

    Ref<AcadSelectionSet> emptySet() const
    {
        auto set = doc->SelectionSets().Add("Satz");
        set->Clear();
        return set;
    }

    Entities lines;
};

/// The query goes to 1000 places spread over the whole drawing, time and again.
bool compareQuery(const std::string& name, void (*query)(Grid&, int))
{
    return compareSizes("drawing: " + name + " among entities", 2, 5'000, 500'000, [query](int count) {
        Grid grid(count);
        return secondsFor([&] {
            for (int i = 0; i < 100'000; ++i)
                query(grid, i % 1000 * (count / 1000));
        });
    });
}

const bool lookUp = compareQuery("look up by handle", [](Grid& grid, int i) {
    benchmark::DoNotOptimize(grid.doc->HandleToObject(grid.lines[i]->Handle()));
});

const bool selection = compareQuery(
    "select by application", [](Grid& grid, int) { grid.emptySet()->SelectAll({.application = "SELTEN"}); });

const bool picking = compareQuery(
    "pick", [](Grid& grid, int i) { benchmark::DoNotOptimize(pick(grid.drawing, place(i), 1)); });

const bool crossing = compareQuery("move one and select a small crossing window", [](Grid& grid, int i) {
    grid.lines[i]->Move({}, {0.001, 0});
    grid.emptySet()->SelectCrossing(place(i), place(i) + Point3{11, 11}, {});
});

const bool erasing = compareSizes("drawing: erase entities one by one", 15, 10'000, 100'000, [](int count) {
    Grid grid(count);
    grid.doc->Groups().Add("Alle")->AppendItems(grid.lines);
    return secondsFor([&] {
        for (const auto& line : grid.lines)
            line->Delete();
    });
});

/// One handle in four far above the others, as in a file that gathers entities from several drawings.
const bool farHandles = compareSizes(
    "drawing: read entities with handles side by side and far apart", 15, 10'000, 100'000, [](int count) {
        std::string text = "0\nSECTION\n2\nENTITIES\n";
        std::mt19937_64 random(1);
        Handle next = 16;
        for (int i = 0; i < count; ++i) {
            const Handle handle = i % 4 ? next++ : Handle(1) << 40 | random() >> 24;
            text += fmt::format("0\nLINE\n5\n{:X}\n8\n0\n10\n{}\n20\n0\n11\n{}\n21\n1\n", handle, i, i + 1);
        }
        text += "0\nENDSEC\n0\nEOF\n";
        return secondsFor([&] { benchmark::DoNotOptimize(parseDxf(text, "far.dxf")); });
    });

} // namespace
} // namespace vexa::bench
