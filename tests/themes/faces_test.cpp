/*
 * Checks how closed areas are found among loose segments, mostly by comparing the sizes of the
 * boundaries that come back. faceAround gets a point and the segments around it; areasAround also
 * gets the rings already known as closed and those newly added. Sizes are taken without sign, so
 * the sense in which a boundary runs does not matter. The last test looks at the segments
 * themselves, at their exact ends and their bulges.
 */
#include "workbench/themes/faces.h"

#include "tests/terrain/ground.h"

#include <gmock/gmock.h>

namespace vexa::test {
namespace {

using testing::IsEmpty;
using testing::Not;
using workbench::areasAround;
using workbench::Curve;
using workbench::faceAround;
using workbench::halfTurn;
using workbench::Segment;

// The point given is the lower left corner. The sides come back as single segments, so cases can
// mix them with others.
std::vector<Segment> square(double x, double y, double size)
{
    return Curve::through({at(x, y), at(x + size, y), at(x + size, y + size), at(x, y + size)}, true)
        .segments();
}

// One arc over a full turn. The start angle decides where its ends meet, so two circles of the
// same shape can be drawn with different ends.
std::vector<Segment> circle(double x, double y, double radius, double startAngle = 0.3)
{
    return Curve::arc(at(x, y), radius, startAngle, 2 * halfTurn).segments();
}

TEST(Faces, TheAreasAreThoseThatTheLinesEnclose)
{
    // Half the area of a circle with radius 5, since halfTurn is pi.
    const double cap = 25 * halfTurn / 2;
    const struct {
        const char* what;
        std::vector<std::vector<Segment>> lines;
        // The outer boundary comes first, then its islands; the comparison keeps that order.
        // Islands that touch count as one, so 16 and 4 give 20, and what lies inside an island is
        // not listed.
        std::vector<double> areas;
        // The wider tolerance is for ends rounded to the millimetre. There a line misses the sides
        // by less than a millimetre and still divides the triangle, whereas the gap of 0.01 in the
        // second case leaves nothing enclosed.
        double within = 1e-6;
    } cases[] = {
        {"nothing", {}, {}},
        {"a gap", {{{at(0, 0), at(10, 0)}, {at(10, 0), at(0, 10)}, {at(0, 10), at(0, 0.01)}}}, {}},
        {"lines that only cross, at any height",
         {{{at(-5, 0, 3), at(15, 0, 9)},
           {at(10, -5), at(10, 15)},
           {at(15, 10), at(-5, 10)},
           {at(0, 15), at(0, -5)}}},
         {100}},
        {"an island on an island, and a loose end",
         {square(0, 0, 10), square(5, 5, 4), square(6, 6, 1), {{at(0, 3), at(3, 3)}}},
         {100, 16}},
        {"two islands that share part of an edge",
         {square(0, 0, 20), square(5, 5, 4), square(9, 6, 2)},
         {400, 20}},
        {"a round island, drawn twice",
         {square(0, 0, 10), circle(6, 6, 2), circle(6, 6, 2, 1)},
         {100, 4 * halfTurn}},
        {"a line that ends on a circle", {circle(0, 0, 5), {{at(3, -4), at(-3, 4)}}}, {cap}},
        {"a line across a circle", {circle(0, 0, 5), {{at(-9, 0), at(9, 0)}}}, {cap}},
        {"a circle that touches all sides", {square(0, 0, 10), circle(5, 5, 5)}, {25 - cap / 2}},
        {"ends that were rounded to the millimetre",
         {{{at(0, -3), at(30, 7)},
           {at(30, 7), at(0, 17)},
           {at(0, 17), at(0, -3)},
           {at(10, 0.334), at(10, 13.666)}}},
         {300 - 400.0 / 3},
         0.02},
    };
    for (const auto& [what, lines, areas, within] : cases) {
        std::vector<Segment> segments;
        for (const auto& line : lines)
            segments.insert(segments.end(), line.begin(), line.end());
        std::vector<double> found;
        // The point (1, 1) picks the face. In the circle that touches all sides it lies in the
        // corner outside the circle, so a quarter of the rest is expected: 25 - 25 * pi / 4.
        for (const Curve& boundary : faceAround(at(1, 1), segments))
            found.push_back(std::abs(boundary.signedArea()));
        EXPECT_THAT(found, testing::Pointwise(testing::DoubleNear(within), areas)) << what;
    }
}

TEST(Faces, AreasBringTheirOwnHolesAndTheGapsBetweenThem)
{
    // Has the area 60 * 60 = 3600 and surrounds every ring, so the point (-9, -9) always lies
    // between the frame and the rings.
    const std::vector<Segment> frame = square(-10, -10, 60);
    const struct {
        const char* what;
        std::vector<std::vector<Segment>> rings;
        std::vector<double> areas; ///< after the frame's, largest first
        // Rings laid over the others. Filling the courtyard of 100 leaves only 900; laying the
        // whole block over it with an island of 6 by 6 leaves 900 and 36.
        std::vector<std::vector<Segment>> added = {};
    } cases[] = {
        {"nothing", {}, {}},
        {"an island with a pond, and a parcel in the pond",
         {square(0, 0, 40), square(10, 10, 20), square(15, 15, 5)},
         {1600, 400, 25}},
        {"nine parcels in a block",
         {square(0, 0, 10), square(10, 0, 10), square(10, 10, 10), square(0, 10, 10), square(20, 0, 10),
          square(20, 10, 10), square(20, 20, 10), square(10, 20, 10), square(0, 20, 10)},
         {900}},
        {"eight parcels around a courtyard",
         {square(0, 0, 10), square(10, 0, 10), square(20, 0, 10), square(20, 10, 10), square(20, 20, 10),
          square(10, 20, 10), square(0, 20, 10), square(0, 10, 10)},
         {900, 100}},
        {"parcels that overlap, one of them twice",
         {square(0, 0, 20), square(10, 10, 20), square(10, 10, 20)},
         {700}},
        {"a round pond", {square(0, 0, 10), circle(5, 5, 2)}, {100, 4 * halfTurn}},
        {"a courtyard filled", {square(0, 0, 30), square(10, 10, 10)}, {900}, {square(10, 10, 10)}},
        {"an area filled again", {square(0, 0, 30)}, {900}, {square(10, 10, 10)}},
        {"a block with an island over a courtyard",
         {square(0, 0, 30), square(10, 10, 10)},
         {900, 36},
         {square(0, 0, 30), square(12, 12, 6)}},
    };
    for (const auto& [what, rings, areas, added] : cases) {
        std::vector<Segment> segments = frame;
        // Does two things: it returns the rings as closed curves and also appends their sides to
        // the common segments. Both calls must therefore come before areasAround.
        const auto closedOnes = [&](const std::vector<std::vector<Segment>>& lines) {
            std::vector<Curve> closed;
            for (const auto& ring : lines) {
                segments.insert(segments.end(), ring.begin(), ring.end());
                closed.emplace_back(ring, true);
            }
            return closed;
        };
        std::vector<Curve> closed = closedOnes(rings);
        closed.emplace_back(frame, true);
        const std::vector<Curve> fresh = closedOnes(added);
        std::vector<double> found;
        for (const Curve& boundary : areasAround(at(-9, -9), segments, closed, fresh))
            found.push_back(std::abs(boundary.signedArea()));
        ASSERT_THAT(found, Not(IsEmpty())) << what;
        EXPECT_NEAR(found.front(), 3600, 1e-6) << what;
        // The frame was checked above and goes, so that the rest can be sorted and compared in any
        // order of discovery.
        found.erase(found.begin());
        std::ranges::sort(found, std::greater());
        EXPECT_THAT(found, testing::Pointwise(testing::DoubleNear(1e-6), areas)) << what;
    }
}

TEST(Faces, CornersKeepEveryBitAndArcsStayArcs)
{
    const Point3 a = at(0.123, 0.457), b = at(20.789, 0.001), c = at(7.31, 15.97);
    // The segments run in mixed directions, and the arc goes from c to b. Followed the other way
    // its bulge changes sign, hence the absolute value below.
    const auto face = faceAround(at(8, 5), {{a, b}, {c, b, -0.3}, {c, a}});
    ASSERT_EQ(face.size(), 1);
    ASSERT_EQ(face[0].segments().size(), 3);
    for (const Segment& segment : face[0].segments()) {
        // Compares for equality, without a tolerance: the corners must come back as they went in,
        // not recomputed from an intersection.
        EXPECT_THAT(segment.start, testing::AnyOf(a, b, c));
        EXPECT_NEAR(std::abs(segment.bulge), segment.start == a || segment.end == a ? 0 : 0.3, 1e-8);
    }
}

} // namespace
} // namespace vexa::test
