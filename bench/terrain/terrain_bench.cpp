/*
 * Writes random hill points to a file, builds a surface from them and takes contours from it. The
 * time is set against a Python script and against a tenth of the points, and the memory against a
 * fixed gigabyte.
 */
#include "bench/support/comparison.h"
#include "tests/support/places.h"
#include "workbench/system/atomic_file.h"
#include "workbench/terrain/surface.h"
#include "workbench/terrain/surface_files.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <random>

namespace vexa::bench {
namespace {

using namespace workbench;

constexpr const char* pointFile = "points.txt";

/// Rolling hills with a point on every four square metres.
void writeHills(int count)
{
    // The seed is fixed, so each run for the same count writes the same points.
    std::mt19937 random(1);
    // The square's side grows with the root of the count, about 632 m for 100,000 points, so the
    // density stays the same.
    std::uniform_real_distribution<double> position(0, 2 * std::sqrt(count));
    std::string text;
    for (int i = 0; i < count; ++i) {
        const double x = position(random);
        const double y = position(random);
        text += fmt::format("0 {:.3f} {:.3f} {:.3f}\n", 33e6 + x, 55e5 + y,
                            400 + 20 * std::sin(x / 70) * std::cos(y / 90));
    }
    writeFile(pointFile, text);
}

Surface hills()
{
    return Surface(triangulate(readPointFile(pointFile), {}).mesh);
}

/// The best of three, since the smaller size is over in a tenth of a second.
double secondsToContour(int count)
{
    writeHills(count);
    // Each run reads the file and triangulates anew; only writing it is left out of the time.
    const auto once = [] { return secondsFor([] { benchmark::DoNotOptimize(hills().contours(1)); }); };
    return std::min({once(), once(), once()});
}

const bool besidePeer = compare("terrain: build and contour 100000 points, against matplotlib", 1, [] {
    const test::ScratchFolder folder;
    return Comparison{secondsToContour(100'000), runPeer("bench/terrain/tricontour.py", {pointFile}).seconds};
});

const bool growth = compareSizes("terrain: build and contour points", 15, 100'000, 1'000'000, [](int count) {
    const test::ScratchFolder folder;
    return secondsToContour(count);
});

const bool memory = compare("terrain: memory for a surface of 1000000 points, against a gigabyte", 1, [] {
    const test::ScratchFolder folder;
    writeHills(1'000'000);
    // Asking for one height near the corner makes use of the surface without contouring it.
    benchmark::DoNotOptimize(hills().pointAt({33e6 + 50, 55e5 + 50}));
    // The peak is that of the whole process so far, not of this surface alone.
    return Comparison{peakMegabytes() / 1024, 1, "GB"};
});

} // namespace
} // namespace vexa::bench
