/*
 * Starts three commands, told apart by their button index, on 10,000 and on 100,000 points, and
 * compares the processor times. Building the points and the polyline lies outside the timing.
 */
#include "bench/support/comparison.h"
#include "dialog/subsystems.h"
#include "points/writer.h"
#include "tests/support/session.h"

namespace vexa::bench {
namespace {

/// Points in runs of ten, every other one without a height, and a polyline through them all with a vertex
/// between each two.
double secondsToStart(int combo, int count)
{
    test::Session session;
    std::vector<Point2> vertices;
    for (int i = 0; i < count; ++i) {
        // Ten points share each run of x from 0 to 9 while y grows by one with each point. Below,
        // the first of each ten gets an empty line code.
        const Point2 position{33e6 + i % 10, 55e5 + i};
        Point_CreateOrUpdate(session.subsystems().points,
                             {.PointNumber = std::to_string(i + 1),
                              .X = position.x,
                              .Y = position.y,
                              .Z = i % 2 * 400.0,
                              .PointCode = "GEL",
                              .PointHVisible = true,
                              .PointHDecPlaces = 2,
                              .PointLCode = i % 10 == 0 ? "" : "-"},
                             "", 7);
        vertices.insert(vertices.end(), {position, {position.x, position.y + 0.5}});
    }
    // Drops the vertex half a metre beyond the last point: three points at 0, 1 and 2 leave
    // vertices at 0, 0.5, 1, 1.5 and 2.
    vertices.pop_back();
    const std::string answer = test::pick(session.polyline(vertices));
    const std::string step = "click " + indexed("CMD_Ind_Start", combo) + '\n';
    // Only button 2 is given the polyline as an answer.
    return secondsFor([&] { session.run(combo == 2 ? step + answer : step); });
}

bool growth(const std::string& what, int combo)
{
    return compareSizes("customer: " + what, 15, 10'000, 100'000,
                        [combo](int count) { return secondsToStart(combo, count); });
}

const bool zeroHeights = growth("hide the zero heights of points", 0);
const bool lineCodes = growth("connect points by their line codes", 1);
const bool interpolation = growth("interpolate a polyline through points", 2);

} // namespace
} // namespace vexa::bench
