/*
 * Checks the plane geometry of curves made of straight and arc segments, and the transforms and
 * splines beside it. Small shapes with results that can be worked out by hand are moved out to
 * large coordinates by at(), so a loss of precision shows as a miss of the micrometre. Two tests
 * use random curves instead and check a property along the whole length. Their generators have
 * fixed seeds, so a failure can be repeated.
 */
#include "tests/support/addin_test.h"
#include "workbench/geometry/curve.h"
#include "workbench/geometry/spline.h"
#include "workbench/geometry/transform.h"

#include <random>

namespace vexa::test {
namespace {

using namespace workbench;

constexpr double micrometre = 1e-6;
// A bulge is the tangent of a quarter of the arc's angle, positive for a left turn. A quarter turn
// is halfTurn / 2, a quarter of that halfTurn / 8, and the bulge about 0.414.
const double quarterBulge = std::tan(halfTurn / 8);

/// Everything here lies at national coordinates.
Point3 at(double x, double y, double z = 0)
{
    // Near 33,000,000 neighbouring doubles are about 4e-9 apart, so a micrometre can still be
    // told. The square of such a number, about 1.1e15, is held only in steps of 0.125, so a
    // formula that squares absolute coordinates fails these tests.
    return {33'000'000.123 + x, 5'500'000.456 + y, z};
}

Curve line(Point3 from, Point3 to)
{
    return Curve::through({from, to}, false);
}

/// 10 east, a quarter turn left with radius 5, 10 north.
Curve bend()
{
    // Each segment is start, end and bulge, straight if the bulge is left out, and begins where
    // the one before ends. The arc's centre is at(10, 5).
    return {{{at(0, 0), at(10, 0)}, {at(10, 0), at(15, 5), quarterBulge}, {at(15, 5), at(15, 15)}}, false};
}

Curve square()
{
    return Curve::through({at(0, 0), at(10, 0), at(10, 10), at(0, 10)}, true);
}

TEST(Curve, IsAddressedByLengthAlongTrueArcs)
{
    const Curve curve = bend();
    const double arc = 2.5 * halfTurn;
    // The middle of the arc lies 5 / sqrt(2) = 3.536 to the right of the centre and as far below
    // it, at about (13.536, 1.464).
    const double leg = 5 / std::sqrt(2);
    EXPECT_NEAR(curve.length(), 20 + arc, micrometre);
    EXPECT_THAT(curve.pointAt(10 + arc / 2).value(), near(at(10 + leg, 5 - leg)));
    // The comparison is exact: the full length gives the end point itself. A millimetre beyond
    // either end there is no point at all.
    EXPECT_EQ(curve.pointAt(curve.length()), at(15, 15));
    EXPECT_FALSE(curve.pointAt(-0.001));
    EXPECT_FALSE(curve.pointAt(curve.length() + 0.001));

    // The point lies on the diagonal through the arc's centre, so its foot is the middle of the
    // arc. The next one lies before the start, and the result stops at the start instead of
    // running on.
    EXPECT_NEAR(curve.nearest(at(20, -5), true).distance, 10 + arc / 2, micrometre);
    EXPECT_EQ(curve.nearest(at(-3, 4), true).point, at(0, 0));
}

TEST(Curve, KeepsAMicrometreOnAnAlmostStraightArc)
{
    // A chord of 100 m with a rise of 1 mm has a radius of 1250 km.
    const Curve curve({{at(0, 0), at(100, 0), 2e-5}}, false);
    // The rise is the bulge times half the chord, 2e-5 * 50 = 0.001. A left turn on the way east
    // sags to the south, hence the minus. At a quarter of the chord three quarters of it are left,
    // 0.00075.
    EXPECT_THAT(curve.pointAt(curve.length() / 2).value(), near(at(50, -0.001)));
    EXPECT_THAT(curve.nearest(at(25, 0), true).point, near(at(25, -0.00075)));
    EXPECT_THAT(intersections(line(at(75, -1), at(75, 1)), false, curve, false),
                ElementsAre(near(at(75, -0.00075))));
}

TEST(Curve, FindsTheNearestPointInPlanOrInSpace)
{
    const Curve slope = line(at(0, 0, 0), at(30, 0, 40));
    // With true the foot is sought in plan: halfway along, at height 20. The distance is still
    // measured along the slope, half of 50.
    EXPECT_THAT(slope.nearest(at(15, 2, 0), true).point, near(at(15, 0, 20)));
    EXPECT_NEAR(slope.nearest(at(15, 2, 0), true).distance, 25, micrometre);
    // In space the foot is the projection onto the unit direction (0.6, 0, 0.8): 15 * 0.6 = 9.
    EXPECT_NEAR(slope.nearest(at(15, 2, 0), false).distance, 9, micrometre);
}

TEST(Curve, FindsEveryPointOfALongWindingCurveAgain)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> share(-0.5, 0.5);
    std::vector<Segment> segments;
    for (int i = 0; i < 300; ++i)
        segments.push_back(
            {i ? segments.back().end : at(0, 0), at(10 * i + 10, 4 * share(random)), share(random)});
    const Curve curve(segments, false);
    // The distance has to come back, not just some near point, so picking a neighbouring segment
    // counts as a miss.
    for (double distance = 0; distance < curve.length(); distance += 3.7)
        ASSERT_NEAR(curve.nearest(curve.pointAt(distance).value(), true).distance, distance, micrometre);
}

TEST(Curve, HasTheAreaAndExtentOfItsArcs)
{
    const Curve bitten({{at(0, 0), at(10, 0), -1},
                        {at(10, 0), at(10, 10), 1},
                        {at(10, 10), at(0, 10), 1},
                        {at(0, 10), at(0, 0)}},
                       true);
    // Each half circle of radius 5 has the area 12.5 * halfTurn. The one with bulge -1 bites into
    // the square of 100, the two with 1 bulge outwards, so one remains as a gain.
    EXPECT_NEAR(bitten.signedArea(), 100 + 12.5 * halfTurn, micrometre);
    EXPECT_THAT(bitten.extent().center(), near(at(7.5, 7.5)));
    EXPECT_NEAR(bitten.extent().width(), 15, micrometre);
    // A clockwise circle has a negative area.
    EXPECT_NEAR(Curve::arc(at(0, 0), 2, 1, -fullTurn).signedArea(), -4 * halfTurn, micrometre);
}

TEST(Intersection, ExtendsOnlyWhatIsAsked)
{
    const Curve west = line(at(0, 0), at(4, 0));
    const Curve touching = line(at(6, -1), at(6, 1));
    const Curve apart = line(at(6, 1), at(6, 2));
    const auto corner = ElementsAre(near(at(6, 0)));
    // Each flag belongs to the curve before it and allows that curve to be extended. West ends 2
    // short of at(6, 0), while touching runs through that point, so only west's flag matters.
    EXPECT_THAT(intersections(west, false, touching, false), IsEmpty());
    EXPECT_THAT(intersections(west, true, touching, false), corner);
    EXPECT_THAT(intersections(west, false, touching, true), IsEmpty());
    EXPECT_THAT(intersections(touching, false, west, true), corner);
    // This line starts at y = 1, above the crossing, so both curves have to be extended to meet.
    EXPECT_THAT(intersections(west, true, apart, false), IsEmpty());
    EXPECT_THAT(intersections(west, true, apart, true), corner);
    EXPECT_THAT(intersections(west, true, line(at(0, 1), at(4, 1)), true), IsEmpty());
}

TEST(Intersection, MeetsArcsCornersAndTangentsOnceEach)
{
    const Curve quarter = Curve::arc(at(0, 0), 5, 0, halfTurn / 2);
    const Curve chord = line(at(-9, 3, 7), at(9, 3, 7));
    // At y = 3 the circle of radius 5 is met at x = -4 and x = 4, but the quarter covers only the
    // latter. The height 7 comes from the first curve.
    EXPECT_THAT(intersections(chord, false, quarter, false), ElementsAre(near(at(4, 3, 7))));
    // The extended arc becomes the full circle, and the points follow the direction of the first
    // curve, west to east.
    EXPECT_THAT(intersections(chord, false, quarter, true),
                ElementsAre(near(at(-4, 3, 7)), near(at(4, 3, 7))));
    EXPECT_THAT(intersections(quarter, true, chord, false), SizeIs(2));
    EXPECT_THAT(intersections(quarter, false, Curve::arc(at(8, 0), 5, 0, fullTurn), false),
                ElementsAre(near(at(4, 3))));
    // Two sides share each of these corners, yet a corner is reported once.
    EXPECT_THAT(intersections(square(), false, line(at(-1, -1), at(11, 11)), false),
                ElementsAre(near(at(0, 0)), near(at(10, 10))));
    // The line's direction (-8, 6) is at right angles to the radius (3, 4), so it touches the
    // circle in that single point.
    EXPECT_THAT(intersections(line(at(7, 1), at(-1, 7)), false, quarter, false), ElementsAre(near(at(3, 4))));
}

TEST(Offset, KeepsArcsConcentricAndMitresCorners)
{
    // A positive distance goes to the left, here towards the centre, so the radius shrinks from 5
    // to 3.
    const Curve inner = offset(bend(), 2).value();
    EXPECT_THAT(inner.start(), near(at(0, 2)));
    EXPECT_THAT(inner.end(), near(at(13, 15)));
    ASSERT_THAT(inner.segments(), SizeIs(3));
    EXPECT_NEAR(inner.segments()[1].radius(), 3, micrometre);

    // The square runs counterclockwise, so its left is inside: -1 widens it to 12 * 12 = 144, and
    // 4 leaves 2 * 2 = 4.
    EXPECT_NEAR(offset(square(), -1)->signedArea(), 144, micrometre);
    EXPECT_NEAR(offset(square(), 4)->signedArea(), 4, micrometre);
}

TEST(Offset, DropsWhatShrinksAway)
{
    // A distance of 6 uses up the radius of 5. The arc is dropped and its neighbours, now at y = 6
    // and x = 9, are extended to a common corner.
    const Curve cornered = offset(bend(), 6).value();
    ASSERT_THAT(cornered.segments(), SizeIs(2));
    EXPECT_THAT(cornered.segments()[0].end, near(at(9, 6)));

    const Curve chamfered = Curve::through({at(0, 0), at(9.5, 0), at(10, 0.5), at(10, 10)}, false);
    EXPECT_THAT(offset(chamfered, 3)->flattened(1),
                ElementsAre(near(at(0, 3)), near(at(7, 3)), near(at(7, 10))));

    // More than half the side, or the whole radius, leaves no curve, and the result is empty.
    EXPECT_FALSE(offset(square(), 6));
    EXPECT_FALSE(offset(Curve::arc(at(0, 0), 5, 0, fullTurn), 5));
}

TEST(Offset, KeepsItsDistanceFromASurveyedLine)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> share(0, 1);
    for (int round = 0; round < 200; ++round) {
        std::vector<Point3> points = {at(0, 0), at(10, 0)};
        for (int i = 0; i < 12; ++i)
            points.push_back(points.back() +
                             direction(1.6 * share(random) - 0.8) * (0.1 + 4 * share(random)));
        points.push_back(points.back() + Point3{10, 0});
        const Curve curve = Curve::through(points, false);
        // Odd rounds go to the left and even ones to the right. Legs can be as short as 0.1, so
        // many of them vanish at a distance of 2.
        const Curve parallel = offset(curve, round % 2 ? 2 : -2).value();
        for (double distance = 0; distance < parallel.length(); distance += 0.25) {
            const Point3 point = parallel.pointAt(distance).value();
            // Directions stay within 0.8 either way, so neighbouring legs differ by at most 1.6. A
            // mitre then reaches 2 / cos(0.8) = 2.87, just under the limit of 2.9.
            const double gap = planDistance(point, curve.nearest(point, true).point);
            // The mitre of the sharpest corner stands out by a factor of 1 / cos(0.8).
            ASSERT_THAT(gap, testing::AllOf(testing::Gt(2 - micrometre), testing::Lt(2.9))) << round;
        }
    }
}

TEST(Transform, FollowsTheArbitraryAxisRuleAndComesBack)
{
    EXPECT_THAT(Transform::objectSystem({0, 0, -1})(Point3{1, 2, 3}), near({-1, 2, -3}));
    // The normal has length 2, so it must be brought to length 1 first, or the third coordinate
    // would come out as 6.
    EXPECT_THAT(Transform::objectSystem({2, 0, 0})(Point3{1, 2, 3}), near({3, 1, 2}));

    const Transform turn = Transform::rotation(halfTurn / 2, at(0, 0));
    EXPECT_THAT(turn(at(3, 0, 1)), near(at(0, 3, 1)));
    // The rightmost transform acts first: scaling, then the shift, then the turn. Another order
    // would give a different point.
    const Transform whole = turn * Transform::shift(at(1, 1)) * Transform::scaling({0.5, 2, 1});
    EXPECT_THAT(whole.inverse()(whole(Point3{3, 4, 5})), near({3, 4, 5}));
}

TEST(Spline, ARationalOneIsAnExactCircle)
{
    // The middle weight makes the quarter circle exact. With equal weights the curve would pass
    // (3.75, 3.75), which is 5.30 from the centre.
    const auto points =
        splinePoints({2, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1}, {at(5, 0), at(5, 5), at(0, 5)}});
    ASSERT_GT(points.size(), 10u);
    EXPECT_THAT(points.back(), near(at(0, 5)));
    for (const Point3 point : points)
        EXPECT_NEAR(planDistance(point, at(0, 0)), 5, micrometre);
}

} // namespace
} // namespace vexa::test
