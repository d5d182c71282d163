/*
 * Checks triangulation, heights, sections, contours and clipping on ground whose right answers
 * follow from a formula. Points and break lines go through triangulate, whose mesh a Surface takes
 * together with an optional boundary; height conflicts are reported beside the mesh. Expected
 * lengths, areas and counts are worked out by hand, apart from one test that compares a laser scan
 * with a separate script. Random input comes from fixed seeds, so a failure can be repeated.
 */
#include "workbench/terrain/surface.h"

#include "tests/support/addin_test.h"
#include "tests/terrain/ground.h"

#include <fmt/core.h>

#include <fstream>
#include <map>

namespace vexa::test {
namespace {

using namespace workbench;

// Drops the conflicts that triangulate reports; tests that care about them call it themselves. An
// empty boundary leaves the surface uncut.
Surface surfaceOf(const std::vector<Point3>& points, const std::vector<AeccBreakLine>& lines = {},
                  const std::vector<Point3>& boundary = {})
{
    return Surface(triangulate(points, lines).mesh, boundary);
}

// The plane is defined in the site's own coordinates, so the origin is taken off first.
double offPlane(Point3 point)
{
    return std::abs(point.z - tiltedPlane(point.x - siteOrigin.x, point.y - siteOrigin.y));
}

// A ring comes with its first point repeated at the end, so measuring along the points includes
// its closing side.
double lengthOf(const Contour& contour)
{
    return Curve::through(contour, false).length();
}

// Compares heights exactly, so a contour must carry the very number that the test writes as its
// level, with no rounding from adding up intervals. Contours must not be empty, as the first
// vertex is read.
std::vector<Contour> atLevel(std::vector<Contour> contours, double level)
{
    std::erase_if(contours, [&](const Contour& contour) { return contour.front().z != level; });
    return contours;
}

// Area in plan, as z of the cross product ignores heights. It is signed: (0,0), (100,0), (100,100)
// gives +5000 and the reverse order -5000, so a face turned the wrong way makes the sum too small.
double areaOf(const std::vector<Face>& faces)
{
    double area = 0;
    for (const auto& [a, b, c] : faces)
        area += cross(b - a, c - a).z / 2;
    return area;
}

TEST(Surface, ATiltedPlaneIsExactToAMicrometre)
{
    const Surface surface = surfaceOf(scatteredOn(tiltedPlane, 500));

    for (const Point3 position : {at(0, 0), at(100, 37.5), at(12.345, 67.891), at(99.999, 0.001)})
        EXPECT_LT(offPlane(surface.pointAt(position).value()), 1e-6);
    // A millimetre outside the points there is no height, not one carried on from the nearest
    // face.
    EXPECT_FALSE(surface.pointAt(at(100.001, 50)));
    // The faces must fill the square without gaps or overlaps.
    EXPECT_NEAR(areaOf(surface.faces()), 100 * 100, 1e-4);

    // The plane rises from 400.5 to 415.5, so the whole levels in it are 401 to 415.
    const auto contours = surface.contours(1);
    ASSERT_THAT(contours, SizeIs(15)) << "one whole line for each of 401 to 415";
    for (const Contour& contour : contours)
        for (const Point3 vertex : contour)
            ASSERT_LT(offPlane(vertex), 1e-6);
    // Level 408 means 0.1x + 0.05y = 7.5, a line from (75, 0) to (25, 100).
    EXPECT_NEAR(lengthOf(atLevel(contours, 408).at(0)), std::hypot(50, 100), 1e-6);
}

TEST(Surface, ASectionHasItsEndsAndEveryEdgeOnce)
{
    // Four faces meet at the top, so the height is a fifth of the distance to the nearest side and
    // the edges are the diagonals.
    const Surface pyramid = surfaceOf({at(0, 0), at(100, 0), at(100, 100), at(0, 100), at(50, 50, 10)});

    // At (90, 25) the side is 10 away, which gives 2; the diagonals are crossed at x = 75 and 25,
    // at height 5. Points come in the direction asked for, and the section stops at x = 0 where
    // the surface does.
    EXPECT_THAT(
        pyramid.section(at(90, 25), at(-20, 25)),
        ElementsAre(near(at(90, 25, 2)), near(at(75, 25, 5)), near(at(25, 25, 5)), near(at(0, 25, 0))));
    // Runs along edges that two faces share, so each point could be found twice but must appear
    // once.
    EXPECT_THAT(pyramid.section(at(10, 10), at(200, 200)), // along edges and through points
                ElementsAre(near(at(10, 10, 2)), near(at(50, 50, 10)), near(at(100, 100, 0))));
    // A section without length is one point, not an empty one.
    EXPECT_THAT(pyramid.section(at(25, 50), at(25, 50)), ElementsAre(near(at(25, 50, 5))));
    EXPECT_THAT(pyramid.section(at(-1, 0), at(-1, 100)), IsEmpty());
}

TEST(Surface, ARidgeIsFollowedAndGivesContoursAVertex)
{
    const auto level = [](double, double) { return 100.0; };
    const Segment ridge{at(5, 12, 110), at(95, 83, 120)};
    // The ground is level at 100, so the ridge's heights can only come from the line itself.
    const Surface surface = surfaceOf(scatteredOn(level, 300), {{.Coordinates = {ridge.start, ridge.end}}});

    // Between its ends the surface has to keep the line's even rise, at 0.5 for instance 115. That
    // holds only if the line runs along edges of the mesh.
    for (const double fraction : {0.0, 0.13, 0.5, 0.77})
        EXPECT_THAT(surface.pointAt(ridge.at(fraction)).value(), near(ridge.at(fraction)));
    // Level 115 goes once round the higher end and crosses the ridge at its middle, (50, 47.5),
    // where it must have a vertex and not cut the corner.
    const auto ring = atLevel(surface.contours(1), 115);
    ASSERT_THAT(ring, SizeIs(1));
    EXPECT_EQ(ring[0].front(), ring[0].back());
    EXPECT_THAT(ring[0], testing::Contains(near(ridge.at(0.5))));
}

TEST(Surface, CompetingHeightsAreDecidedAndReportedNeverAveraged)
{
    // Flat at 100 except for one measured point of 105 in the middle, which the lines across run
    // straight through.
    const auto hill = gridOn([](double x, double y) { return x == 50 && y == 50 ? 105.0 : 100.0; });
    const auto across = [](double height, bool draped) {
        return AeccBreakLine{"", {at(40, 50, height), at(60, 50, height)}, draped};
    };
    // These three lie between the grid's points and meet at (15, 11), so they compete with each
    // other alone. There the first two have 101 and 103, while the third, rising from 99 to 104
    // over five metres, has 99 + 2 = 101 and agrees.
    const AeccBreakLine low{"", {at(13, 11, 101), at(17, 11, 101)}};
    const AeccBreakLine high{"", {at(15, 9, 103), at(15, 14, 103)}};
    const AeccBreakLine alike{"", {at(15, 9, 99), at(15, 14, 104)}};

    const struct {
        const char* name;
        std::vector<AeccBreakLine> lines;
        Point3 expected;
        std::size_t conflicts;
    } cases[] = {{"a draped line leaves a measured point alone", {across(100, true)}, at(50, 50, 105), 0},
                 {"a line with heights overrides it", {across(100, false)}, at(50, 50, 100), 1},
                 {"the earlier of two lines holds", {high, low}, at(15, 11, 103), 1},
                 {"lines that agree", {low, alike, low}, at(15, 11, 101), 0}};
    for (const auto& [name, lines, expected, conflicts] : cases) {
        SCOPED_TRACE(name);
        const Triangulation result = triangulate(hill, lines);
        // An average of the two lines would be 102 and fail for either order. The count shows that
        // overriding a height is reported, while lines that agree are not.
        EXPECT_THAT(Surface(result.mesh).pointAt(expected).value(), near(expected));
        EXPECT_THAT(result.conflicts, SizeIs(conflicts));
    }
}

TEST(Surface, ATangleOfBreakLinesKeepsThePlane)
{
    // They cross, overlap, repeat each other and run through points, or miss them by a rounding.
    std::mt19937 random(3);
    // Only 144 places are possible, so the lines often share ends, overlap or repeat. Their ends
    // lie on the plane, and so does everything between them, which means no crossing can be a real
    // conflict.
    const auto corner = [&] {
        const double x = static_cast<double>(random() % 12) * 9.1;
        const double y = static_cast<double>(random() % 12) * 8.3;
        return at(x, y, tiltedPlane(x, y));
    };
    for (int round = 0; round < 10; ++round) {
        std::vector<AeccBreakLine> lines;
        // Braces evaluate the three calls from left to right, which keeps the tangle the same on
        // each run.
        for (int i = 0; i < 15; ++i)
            lines.push_back({.Coordinates = {corner(), corner(), corner()}});
        const Triangulation result = triangulate(gridOn(tiltedPlane), lines);

        EXPECT_THAT(result.conflicts, IsEmpty());
        // Covers whatever points the triangulation adds as well as those put in.
        for (const Point3 point : result.mesh.points)
            ASSERT_LT(offPlane(point), 1e-6);
        // Still one unbroken line for each level from 401 to 415, whatever the lines do to the
        // mesh.
        EXPECT_THAT(Surface(result.mesh).contours(1), SizeIs(15));
    }
}

TEST(Surface, PointsOnALevelGiveSoundContours)
{
    // Each ground has grid points exactly on the level. The slope is written as a single last
    // division so that x = 30 gives 1003 / 10, the same number as the literal 100.3. A lone peak
    // or pit and level ground draw nothing, and a terrace draws only its edge.
    const struct {
        const char* name;
        Ground ground;
        double level;
        std::vector<double> lengths;
    } cases[] = {
        {"a slope with a row on the level",
         [](double x, double) { return (1000 + x / 10) / 10; },
         100.3,
         {100}},
        {"a peak", [](double x, double y) { return x == 50 && y == 50 ? 101 : 100.0; }, 101, {}},
        {"a pit", [](double x, double y) { return x == 50 && y == 50 ? 99 : 100.0; }, 99, {}},
        // Traced on both sides of the ridge, but one line.
        {"a crest", [](double x, double) { return x == 50 ? 101 : 100.0; }, 101, {100}},
        // Two lines between the same ends, as the ground between them is above the level.
        {"a ridge that meets the level at the border",
         [](double x, double y) {
             // Along the middle the ridge is 102 high and falls to 101 at x = 0 and 100. In
             // between, level 101 lies five metres to either side, so each line is 80 long plus
             // two slanting ends of hypot(10, 5).
             return 102 - std::abs(y - 50) / 5 - std::max(0.0, 10 - std::min(x, 100 - x)) / 10;
         },
         101,
         {80 + 2 * std::hypot(10, 5), 80 + 2 * std::hypot(10, 5)}},
        {"a short crest",
         [](double x, double y) { return x == 50 && y > 10 && y < 90 ? 101 : 100.0; },
         101,
         {60}},
        {"a terrace", [](double x, double) { return x < 45 ? 100 : 101.0; }, 101, {100}},
        // A ring there and back, but one ring.
        {"a closed crest",
         [](double x, double y) { return std::max(std::abs(x - 50), std::abs(y - 50)) == 20 ? 101 : 100.0; },
         101,
         {160}},
        {"level ground", [](double, double) { return 100.0; }, 100, {}}};
    for (const auto& [name, ground, level, lengths] : cases) {
        SCOPED_TRACE(name);
        std::vector<double> found;
        for (const Contour& contour : atLevel(surfaceOf(gridOn(ground)).contours(0.1), level)) {
            found.push_back(lengthOf(contour));
            // No vertex may be repeated directly after itself, as happens easily where a contour
            // passes through a point of the mesh.
            EXPECT_EQ(std::ranges::adjacent_find(contour), contour.end());
        }
        // Pointwise also compares the number of elements, so an empty list demands that no contour
        // is found.
        EXPECT_THAT(found, testing::Pointwise(testing::DoubleNear(1e-6), lengths));
    }
}

TEST(Surface, ACrestOnALevelIsDrawnOnceWhateverItsShape)
{
    // Straight from corner to corner along the grid's lines; the ground falls by half a metre a cell from it.
    const auto crestThrough = [](const std::vector<Point3>& corners) {
        std::vector<Point3> points;
        for (int x = 0; x <= 200; x += 10)
            for (int y = 0; y <= 200; y += 10) {
                // Larger than any distance on the grid, so the first leg replaces it.
                double cells = 1e9;
                for (std::size_t i = 1; i < corners.size(); ++i) {
                    const Point3 from = corners[i - 1];
                    const Point3 to = corners[i];
                    // How far the point lies outside the leg's range in x, and zero within it.
                    // Treating a leg as such a box is right only because legs run along the axes.
                    const double eastward =
                        std::max({0.0, std::min(from.x, to.x) - x, x - std::max(from.x, to.x)});
                    const double northward =
                        std::max({0.0, std::min(from.y, to.y) - y, y - std::max(from.y, to.y)});
                    cells = std::min(cells, std::max(eastward, northward) / 10);
                }
                points.push_back(at(x, y, 410 - cells / 2));
            }
        return points;
    };
    const struct {
        const char* name;
        std::vector<Point3> corners;
        double length;
        bool isRing;
    } cases[] = {{"straight", {Point3{50, 100}, Point3{150, 100}}, 100, false},
                 {"an L", {Point3{50, 150}, Point3{50, 50}, Point3{150, 50}}, 200, false},
                 {"a U", {Point3{50, 150}, Point3{50, 50}, Point3{150, 50}, Point3{150, 150}}, 300, false},
                 {"a ring that touches the border",
                  {Point3{0, 50}, Point3{100, 50}, Point3{100, 150}, Point3{0, 150}, Point3{0, 50}},
                  400,
                  true},
                 {"a ring in the model's corner",
                  {Point3{0, 0}, Point3{100, 0}, Point3{100, 100}, Point3{0, 100}, Point3{0, 0}},
                  400,
                  true}};
    for (const auto& [name, corners, length, isRing] : cases) {
        SCOPED_TRACE(name);
        // The interval equals the fall per cell, so each level drawn runs through points of the
        // grid, the hardest case for joining pieces.
        const auto contours = atLevel(surfaceOf(crestThrough(corners)).contours(0.5), 410);
        std::vector<double> lengths;
        std::ranges::transform(contours, std::back_inserter(lengths), lengthOf);
        // Exactly one line of the full length: a crest drawn from both sides would give two
        // entries, a broken one shorter pieces.
        EXPECT_THAT(lengths, ElementsAre(testing::DoubleNear(length, 1e-6)));
        // The expectation above does not end the test, and without this a missing contour would be
        // read below.
        if (contours.size() != 1)
            continue;
        EXPECT_EQ(contours[0].front() == contours[0].back(), isRing);
        // Corners are compared exactly, since they are points of the grid and need no
        // interpolation.
        for (const Point3 corner : corners)
            EXPECT_THAT(contours[0], testing::Contains(at(corner.x, corner.y, 410)));
    }
}

/// Whether two segments cross in plan, rather than touch or run along each other.
bool crossEachOther(const Segment& a, const Segment& b)
{
    constexpr double slack = 1e-6;
    // Multiplies the distances of the other segment's two ends from this line. The product is
    // negative if they lie on opposite sides, such as 2 and -3, and zero if one end only touches.
    // Being a product of two lengths, it is compared with the slack squared.
    const auto sides = [](const Segment& line, const Segment& other) {
        return distanceAside(other.start, line.start, line.end) *
               distanceAside(other.end, line.start, line.end);
    };
    // Both ways are needed: a segment may reach across the line that the other lies on and still
    // miss the other itself.
    return sides(a, b) < -slack * slack && sides(b, a) < -slack * slack;
}

/// Whether two segments are the same, in either direction.
bool isSameAs(const Segment& a, const Segment& b)
{
    return (a.start == b.start && a.end == b.end) || (a.start == b.end && a.end == b.start);
}

TEST(Surface, ContoursAtWholeHeightsAreRingsOrEndAtTheEdgeOrOnTheirLevel)
{
    std::mt19937 random(11);
    // Heights of 100 to 103 put every point on a level, with plateaus, saddles and crests meeting
    // at random. The generator is captured by reference, so copies made for Ground go on with the
    // same sequence and each round differs.
    const auto rough = [&](double, double) { return 100.0 + static_cast<double>(random() % 4); };
    const auto terraces = [](double x, double y) {
        return std::round(105 - std::hypot(x - 50, y - 40) / 15);
    };
    // A crest on the level ends at a point of the grid, as does a line where crests meet.
    const auto isEnd = [](Point3 point) {
        const auto [x, y, z] = point - siteOrigin;
        // The border is given some slack, as contours are interpolated along it. Grid points are
        // whole numbers and can be tested exactly.
        return std::min({x, y, 100 - x, 100 - y}) < 1e-6 || (std::fmod(x, 10) == 0 && std::fmod(y, 10) == 0);
    };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const auto contours = surfaceOf(gridOn(round == 0 ? Ground(terraces) : Ground(rough))).contours(1);
        ASSERT_THAT(contours, Not(IsEmpty()));

        // Sorted by level, because only lines of the same height could cross or repeat each other.
        std::map<double, std::vector<Segment>> segments;
        for (const Contour& contour : contours) {
            ASSERT_GT(lengthOf(contour), 0);
            // A ring may start anywhere; an open line must have both ends where ending is allowed.
            for (const Point3 end : {contour.front(), contour.back()})
                EXPECT_TRUE(contour.front() == contour.back() || isEnd(end))
                    << "a line that ends inside the model, at " << (end - siteOrigin).x << ','
                    << (end - siteOrigin).y;
            for (std::size_t i = 1; i < contour.size(); ++i)
                segments[contour[i].z].push_back({contour[i - 1], contour[i]});
        }
        for (const auto& [level, pieces] : segments)
            for (std::size_t i = 0; i < pieces.size(); ++i)
                for (std::size_t j = i + 1; j < pieces.size(); ++j)
                    ASSERT_FALSE(crossEachOther(pieces[i], pieces[j]) || isSameAs(pieces[i], pieces[j]))
                        << "at " << level;
    }
}

TEST(Surface, NothingLiesOutsideTheBoundary)
{
    // A "U" whose right arm reaches beyond the points.
    const std::vector boundary = {at(10, 10), at(130, 10), at(130, 90), at(60, 90),
                                  at(60, 30), at(40, 30),  at(40, 90),  at(10, 90)};
    // The gap of the "U" is x from 40 to 60 above y = 30. There is no limit to the east, because
    // the ground ends at 100 before the boundary does.
    const auto inside = [](Point3 point) {
        const auto [x, y, z] = point - siteOrigin;
        constexpr double slack = 1e-6;
        return x > 10 - slack && std::abs(y - 50) < 40 + slack &&
               (y < 30 + slack || std::abs(x - 50) > 10 - slack);
    };
    // In the scatter the boundary cuts through faces; on the grid it runs along lines and points
    // that are already there.
    for (const auto& points : {scatteredOn(tiltedPlane, 200), gridOn(tiltedPlane)}) {
        const Surface surface = surfaceOf(points, {}, boundary);

        // 90 by 80 is what the boundary shares with the ground, less the gap of 20 by 60.
        EXPECT_NEAR(areaOf(surface.faces()), 90 * 80 - 20 * 60, 1e-3);
        for (const Face& face : surface.faces())
            for (const Point3 corner : face)
                ASSERT_TRUE(inside(corner) && offPlane(corner) < 1e-6);
        for (const Contour& contour : surface.contours(0.5))
            ASSERT_TRUE(std::ranges::all_of(contour, inside));
        // Level 408 runs along x = 75 - y / 2. It enters the gap at its corner (60, 30) and leaves
        // at (40, 70), so one line becomes two.
        EXPECT_THAT(atLevel(surface.contours(1), 408), SizeIs(2));

        EXPECT_FALSE(surface.pointAt(at(50, 50)));
        // The boundary itself still belongs to the surface.
        EXPECT_TRUE(surface.pointAt(at(40, 50)));
        const auto section = surface.section(at(0, 55), at(100, 55));
        EXPECT_TRUE(std::ranges::all_of(section, inside));
        // The section needs a point at each place where it enters or leaves, on both sides of the
        // gap, with the plane's height.
        for (const double x : {10, 40, 60, 100})
            EXPECT_THAT(section, testing::Contains(near(at(x, 55, tiltedPlane(x, 55)))));
    }
}

TEST(Surface, ARingThatTheBoundaryCutsOnceStaysOneLine)
{
    const std::vector pyramid = {at(0, 0), at(100, 0), at(100, 100), at(0, 100), at(50, 50, 10)};
    // The ring at height 5 is a square from 25 to 75. The shifts cut off each of its sides in
    // turn, so wherever the ring is begun, what remains must be joined across that start.
    for (const Point3 shift : {Point3{40, 0}, Point3{-40, 0}, Point3{0, 40}, Point3{0, -40}}) {
        const std::vector boundary = {at(0, 0) + shift, at(100, 0) + shift, at(100, 100) + shift,
                                      at(0, 100) + shift};
        const auto pieces = atLevel(surfaceOf(pyramid, {}, boundary).contours(5), 5);
        ASSERT_THAT(pieces, SizeIs(1));
        // Shifted by 40 to the east, the boundary leaves x from 40 to 75: two sides of 35 and a
        // whole one of 50.
        EXPECT_NEAR(lengthOf(pieces[0]), 35 + 50 + 35, 1e-6);
    }
}

TEST(Surface, ContoursOfALaserScanAreAsLongAsAnotherProgramFindsThem)
{
    const auto sample = sampleFile("points/lidar.txt");
    if (!sample)
        GTEST_SKIP() << withoutSamples();
    std::vector<Point3> points;
    std::ifstream scan(*sample);
    char comma = 0;
    // Reads "x,y,z" until the first triple that does not parse, which normally is the end of the
    // scan.
    for (Point3 point; scan >> point.x >> comma >> point.y >> comma >> point.z;)
        points.push_back(point);
    // Adds up all lines of a level, since the two programs may split or join them differently.
    std::map<double, double> lengths;
    for (const Contour& contour : surfaceOf(points).contours(1))
        lengths[contour.front().z] += lengthOf(contour);

    // Gives the script's output, written under a relative name, a place that goes away with the
    // test.
    const ScratchFolder folder;
    const std::string script = sourceFile("tests/terrain/contour_lengths.py");
    ASSERT_EQ(std::system(fmt::format("/usr/bin/python3 '{}' '{}' > lengths.txt", script, *sample).c_str()),
              0);
    std::ifstream peer("lengths.txt");
    // The step erases a level once it has been compared. A level that only the script finds is
    // looked up as length 0 and fails against its length.
    for (double level = 0, length = 0; peer >> level >> length; lengths.erase(level))
        EXPECT_NEAR(lengths[level], length, length / 100) << level;
    // What is left now are levels that only the surface has drawn.
    EXPECT_THAT(lengths, IsEmpty());
}

TEST(Surface, RefusesAnIntervalThatItCannotDraw)
{
    const Surface surface = surfaceOf(gridOn(tiltedPlane));
    // On this plane 1e-5 would mean 1.5 million levels, and 1e-300 more than an integer can count.
    // NaN is listed because every ordered comparison with it is false, so a test for "not above
    // zero" written as interval <= 0 lets it through.
    for (const double interval : {0.0, -1.0, 1e-5, 1e-300, std::nan("")})
        EXPECT_THROW(surface.contours(interval), HostError) << interval;
}

} // namespace
} // namespace vexa::test
