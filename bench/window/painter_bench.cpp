// What a frame of the drawing view costs as the survey grows.
#include "workbench/drawing/records.h"
#include "workbench/window/painter.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace vexa::workbench {
namespace {

constexpr Point3 corner{32'500'000, 5'500'000};
constexpr double spacing = 10;
constexpr int width = 1400;
constexpr int height = 900;

void addSurveyPoint(Drawing& drawing, Point3 position, int number)
{
    Entity reference = newEntity(drawing, Insert{"PUNKT", position});
    reference.handle = drawing.newHandle();
    for (const double row : {0.5, -1.5, -3.5}) {
        Entity attribute = newEntity(drawing, Text{.kind = Text::Kind::Attribute,
                                                   .position = position + Point3{1, row},
                                                   .height = 1.2,
                                                   .text = std::to_string(100'000 + number)});
        attribute.owner = reference.handle;
        std::get<Insert>(reference.shape).attributes.push_back(drawing.add(attribute));
    }
    drawing.add(reference);
}

/// A square of point blocks with three attributes each.
std::unique_ptr<Drawing> survey(int points)
{
    auto drawing = std::make_unique<Drawing>();
    completeDrawing(*drawing);
    const Handle block = addBlock(*drawing, "PUNKT").handle;
    drawing->add(Entity{.owner = block, .shape = Circle{{}, 0.5}});
    drawing->add(Entity{.owner = block, .shape = Line{{-1, 0}, {1, 0}}});
    drawing->add(Entity{.owner = block, .shape = Line{{0, -1}, {0, 1}}});

    const auto side = static_cast<int>(std::sqrt(points));
    for (int i = 0; i < points; ++i) {
        const auto [row, column] = std::div(i, side);
        addSurveyPoint(*drawing, corner + Point3{column * spacing, row * spacing}, i);
    }
    return drawing;
}

void paintFrames(benchmark::State& state, const Drawing& drawing, const Extent& window)
{
    QImage picture(width, height, QImage::Format_RGB32);
    const View view = View::showing(window, width, height);
    paintDrawing(picture, drawing, view, Detail::Interactive);
    for ([[maybe_unused]] auto frame : state)
        paintDrawing(picture, drawing, view, Detail::Interactive);
}

void zoomedInFrame(benchmark::State& state)
{
    paintFrames(state, *survey(static_cast<int>(state.range())),
                Extent::of(corner + Point3{50, 50}, corner + Point3{200, 150}));
}

void wholeDrawingFrame(benchmark::State& state)
{
    const auto drawing = survey(static_cast<int>(state.range()));
    paintFrames(state, *drawing, drawing->extent());
}

BENCHMARK(zoomedInFrame)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
// 10,000 blocks are the most that are shown in full.
BENCHMARK(wholeDrawingFrame)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vexa::workbench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const QGuiApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
