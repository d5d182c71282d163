/*
 * Tests the geometry functions, first on bare points, then as Curves on entities in a drawing.
 * Most curves lie at large plan coordinates, where rounding shows that would go unnoticed near the
 * origin. Several tests also count the entities left in the drawing, because a function may create
 * helpers on its way to the result.
 */
#include "foundation/geometry.h"
#include "tests/support/addin_test.h"

#include <cmath>

namespace vexa::test {
namespace {

// Doubles near five million are about 1e-9 apart, so results at these coordinates are compared
// with tolerances from 1e-8 to 1e-6.
constexpr double east = 612'345.678;
constexpr double north = 5'412'345.678;
// A bulge is the tangent of a quarter of the arc's angle: a quarter circle gives tan(pi / 8), a
// half circle 1. Its sign is positive for counterclockwise.
const double quarterArc = std::tan(pi / 8);

TEST(Geometry, DirectionsCoverTheFourQuadrants)
{
    // Due west is plus pi, also for a y of minus zero, where a plain atan2 gives minus pi. Points
    // one above the other give half of pi.
    const std::pair<Point3, double> cases[] = {{{1, 1}, 0.25},  {{-1, 1}, 0.75}, {{-1, -1}, -0.75},
                                               {{0, -5}, -0.5}, {{-3, 0}, 1},    {{-3, -0.0}, 1},
                                               {{0, 0, 7}, 0.5}};
    for (const auto& [to, halfTurns] : cases)
        EXPECT_DOUBLE_EQ(KVT_MATH_Angle2P({}, to), halfTurns * pi) << to.x << ',' << to.y;
    EXPECT_THAT(KVT_MATH_PolarPoint({1, 2, 3}, -pi / 2, 4), near({1, -2, 3}));
}

TEST(Geometry, APlaneNeedsThreePointsThatAreNotOnOneLine)
{
    // This plane is z = x + 2y, hence 5 + 10. In the next one, (5, 5) lies midway between the
    // points with heights 1 and 2.
    EXPECT_DOUBLE_EQ(KVT_MATH_ZfromPlane({0, 0, 0}, {10, 0, 10}, {0, 10, 20}, {5, 5}), 15);
    EXPECT_DOUBLE_EQ(KVT_MATH_ZfromPlane({10, 10, 1}, {0, 0, 2}, {0, 10, 3}, {5, 5}), 1.5);
    EXPECT_THAT(
        [] {
            // The third point lies three times as far out as the second. At these coordinates the
            // sums are rounded, so a test for exactly zero might miss that they are in line.
            KVT_MATH_ZfromPlane({east, north, 1}, {east + 10.1, north + 20.3, 2},
                                {east + 30.3, north + 60.9, 7}, {east, north});
        },
        testing::Throws<HostError>(testing::Property(&HostError::number, 2049)));
}

using Curves = AddinTest;

TEST_F(Curves, APolylineIsAsLongAsItsArcs)
{
    // A bulge of -1 over a chord of 2 is a half circle of radius 1, so pi long. Closing adds the
    // chord.
    const auto halfDisc = polyline({{east, north}, {east + 2, north}}, {-1});
    EXPECT_NEAR(Geom_LWPolylineLength(*halfDisc), pi, 1e-8);
    halfDisc->SetClosed(true);
    EXPECT_NEAR(Geom_LWPolylineLength(*halfDisc), pi + 2, 1e-8);
    EXPECT_EQ(Geom_LWPolylineLength(*doc().ModelSpace().AddLine({}, {1, 0})), 0);
}

TEST_F(Curves, AStationIsThatOfTheFootInPlan)
{
    const auto axis = polyline({{east, north}, {east + 10, north}, {east + 10, north + 10}});
    // The foot lies on the second leg: 10 for the first and 3.25 along the next. The height of 480
    // does not count.
    EXPECT_NEAR(Acad_StationOnCurve(cx(), *axis, {east + 12, north + 3.25, 480}), 13.25, 1e-7);
}

TEST_F(Curves, ALineIsStretchedFromItsStart)
{
    const auto line = doc().ModelSpace().AddLine({1, 1}, {4, 5});
    EXPECT_TRUE(Acad_LineSetLength(*line, 10));
    // The line runs by (3, 4) and is 5 long; doubled it runs by (6, 8) from (1, 1). A line without
    // length has no direction to stretch in.
    EXPECT_THAT(line->EndPoint(), near({7, 9}));
    EXPECT_FALSE(Acad_LineSetLength(*doc().ModelSpace().AddLine({1, 1}, {1, 1}), 10));
}

TEST_F(Curves, AnOffsetLeavesOnlyItsParallelBehind)
{
    const auto line = polyline({{east, north}, {east + 10, north}});
    EXPECT_THAT(Acad_OffsetAndMove(*line, 0), IsEmpty());

    const Entities parallels = Acad_OffsetAndMove(*line, 2);
    ASSERT_THAT(parallels, SizeIs(1));
    // A positive distance lies to the right of the line's direction.
    EXPECT_THAT(as<AcadCurve>(parallels[0])->EndPoint(), near({east + 10, north - 2}));
    EXPECT_THAT(entities(), SizeIs(2));
}

TEST_F(Curves, ExplodedArcsKeepTheirSenseOfTurning)
{
    const auto line =
        polyline({{east, north}, {east + 5, north + 5}, {east + 15, north + 5}, {east + 20, north + 10}},
                 {-quarterArc, 0, quarterArc});
    const auto vertex = [](double x, double y, double bulge) {
        using testing::DoubleNear;
        return testing::FieldsAre(DoubleNear(east + x, 1e-6), DoubleNear(north + y, 1e-6), 0,
                                  DoubleNear(bulge, 1e-6));
    };
    // Each bulge belongs to the segment that begins at its vertex, so the last vertex has none.
    EXPECT_THAT(Acad_PolylineToLWPolyline(*line), ElementsAre(vertex(0, 0, -quarterArc), vertex(5, 5, 0),
                                                              vertex(15, 5, quarterArc), vertex(20, 10, 0)));
    EXPECT_THAT(entities(), SizeIs(1));
}

TEST_F(Curves, OnlyAChainOfLinesAndArcsHasVertices)
{
    const auto line = doc().ModelSpace().AddLine({east, north}, {east + 5, north});
    const auto point = doc().ModelSpace().AddPoint({east + 5, north});
    // One entity of another kind empties the whole result, even after a usable line. The last case
    // starts at the line's end, so a line may be followed backwards.
    EXPECT_THAT(Geom_ChainVertices({east, north}, {line, point}), IsEmpty());
    EXPECT_THAT(Geom_ChainVertices({east, north}, {point}), IsEmpty());
    EXPECT_THAT(Geom_ChainVertices({east, north}, {}), IsEmpty());
    EXPECT_THAT(Geom_ChainVertices({east + 5, north}, {line}), SizeIs(2));
}

} // namespace
} // namespace vexa::test
