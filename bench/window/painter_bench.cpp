// What a frame of the drawing view costs as the survey grows.
#include "bench/support/comparison.h"
#include "tests/support/session.h"
#include "workbench/drawing/records.h"
#include "workbench/window/painter.h"

#include <QImage>

namespace vexa::workbench {
namespace {

// The coordinates are large on purpose of scale: every survey position is this corner plus a small
// offset, so painting works on small differences between large numbers.
constexpr Point3 corner{32'500'000, 5'500'000};
constexpr double spacing = 10;
constexpr int width = 1400;
constexpr int height = 900;

// Takes the handle of the block reference first and adds the reference last, because its three
// attributes need that handle as their owner and the reference needs their handles in its list.
void addSurveyPoint(Drawing& drawing, Point3 position, int number)
{
    Entity reference = newEntity(drawing, Insert{"PUNKT", position});
    reference.handle = drawing.newHandle();
    // The three texts stand 2 units apart and are 1.2 high, so the rows leave a gap. Point 7 shows
    // 100007 in all three.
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

    // The root is cut to a whole number, so the square can get extra rows: 1,000 points give 31
    // columns, 32 full rows and 8 points in a 33rd. With no points the side is 0, but the loop
    // that divides by it does not run.
    const auto side = static_cast<int>(std::sqrt(points));
    for (int i = 0; i < points; ++i) {
        const auto [row, column] = std::div(i, side);
        addSurveyPoint(*drawing, corner + Point3{column * spacing, row * spacing}, i);
    }
    return drawing;
}

double secondsPerFrame(const Drawing& drawing, const Extent& window)
{
    constexpr int frames = 30;
    const test::Session session; // for the fonts, which need its application

    QImage picture(width, height, QImage::Format_RGB32);
    const View view = View::showing(window, width, height);
    // One frame is painted before the clock starts, so that work done by the first paint alone
    // stays out of the average.
    paintDrawing(picture, drawing, view, Detail::Interactive);
    const double seconds = bench::secondsFor([&] {
        for (int frame = 0; frame < frames; ++frame)
            paintDrawing(picture, drawing, view, Detail::Interactive);
    });
    return seconds / frames;
}

// The window spans 150 by 100 units, which at a spacing of 10 covers 16 by 11 insertion points,
// edges included. That holds for each size compared here, since even 1,000 points fill 31 columns,
// so growing times come from the blocks outside the window.
double zoomedInFrame(int points)
{
    return secondsPerFrame(*survey(points), Extent::of(corner + Point3{50, 50}, corner + Point3{200, 150}));
}

// Building the survey happens inside the function handed over but outside the timed part. The
// result is returned so that the registrations below can be chained.
bool wholeDrawingFrame(int points)
{
    return bench::compare("window: a frame of all " + std::to_string(points) + " blocks, against 0.1 s", 1,
                          [=] {
                              const auto drawing = survey(points);
                              return bench::Comparison{secondsPerFrame(*drawing, drawing->extent()), 0.1};
                          });
}

// 10,000 blocks are the most that are shown in full.
const bool registered =
    bench::compareSizes("window: a zoomed-in frame among blocks", 2, 1'000, 100'000, zoomedInFrame) &&
    wholeDrawingFrame(10'000) && wholeDrawingFrame(100'000);

} // namespace
} // namespace vexa::workbench
