#include "bench/support/comparison.h"
#include "tests/support/bare_drawing.h"
#include "tests/support/places.h"
#include "workbench/drawing/picking.h"

#include <benchmark/benchmark.h>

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

void writeSurvey(const std::string& path)
{
    BareDrawing survey(test::pointBlock());
    for (int i = 0; i < 100'000; ++i) {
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

/// Ours and the peer's. It must be the first thing measured, since the peak of memory only ever rises.
const std::pair<PeerRun, PeerRun>& openingAndSaving()
{
    static const auto runs = [] {
        const test::ScratchFolder folder;
        writeSurvey("survey.dxf");
        const double seconds = secondsFor([] { writeDxf(*readDxf("survey.dxf"), "saved.dxf"); });
        return std::pair(PeerRun{seconds, peakMegabytes()},
                         runPeer("bench/drawing/open_and_save.py", "survey.dxf"));
    }();
    return runs;
}

const bool speed = compare("drawing: open and save 100000 references, against ezdxf", 1.0 / 15, [] {
    return Comparison{openingAndSaving().first.seconds, openingAndSaving().second.seconds};
});

const bool memory = compare("drawing: memory for that, against ezdxf", 0.5, [] {
    return Comparison{openingAndSaving().first.megabytes, openingAndSaving().second.megabytes, "MB"};
});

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

} // namespace
} // namespace vexa::bench
