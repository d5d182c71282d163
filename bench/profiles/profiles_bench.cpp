/*
 * Measures how two kinds of terrain drawing grow with ten times the work: a labelled profile with
 * more points, and cross sections at a closer spacing. Both take their heights from the same
 * formula for hills, and both prepare the session before the timing starts.
 */
#include "bench/support/comparison.h"
#include "dialog/subsystems.h"
#include "terrain_profiles/profiles/creation.h"
#include "terrain_profiles/surface.h"
#include "tests/support/session.h"

#include <fmt/core.h>

#include <cmath>
#include <random>

namespace vexa::bench {
namespace {

constexpr Point3 origin{33'000'000, 5'500'000, 0};

// Heights lie between 385 and 415; at x = 0 and y = 0 the result is 405.
Point3 onHills(double x, double y)
{
    return origin + Point3{x, y, 400 + 10 * std::sin(x / 70) + 5 * std::cos(y / 40)};
}

/// An axis with as many vertices as the profile has points, each with all its labels; made, then updated.
double secondsForProfile(int count)
{
    test::Session session;
    std::vector<Point2> vertices;
    ProfileSources sources;
    for (int i = 0; i < count; ++i) {
        sources.samples.push_back(onHills(i, 20 * std::sin(i / 50.0)));
        vertices.push_back(sources.samples.back().plan());
    }
    const auto axis = session.polyline(vertices);
    const ProfileSettings settings{{.TicsDistX = 10, .TxtScaleX = 1, .TxtScaleY = 1, .TxtScaleP = 1}};
    return secondsFor([&] {
        Profile_Create(session.subsystems().profiles, *axis, sources, settings, origin);
        const auto line = session.entities({.application = "VexaProfile"}).at(0);
        // Moves the profile's first entity by five units in y, which sets off the update that is
        // timed along with the making.
        session.run("command MOVE\n" + test::pick(line) + ">\n> 0,0\n> 0,5");
    });
}

/// Sections of 50 m along a road of 5 km, on a surface of 100,000 points.
double secondsForCrossSections(int count)
{
    constexpr double length = 5000;
    test::Session session;
    // The fixed seed gives both sizes the same surface, so only the number of sections differs.
    std::mt19937 random(1);
    // The surface reaches ten metres past both ends of the axis and 200 m to each side, so the
    // outermost sections still lie on it.
    std::uniform_real_distribution<double> along(-10, length + 10), across(-200, 200);
    std::vector<Point3> points(100'000);
    for (Point3& point : points) {
        // Drawn in a statement of its own, because the order in which a call's arguments are
        // evaluated is not fixed.
        const double x = along(random);
        point = onHills(x, across(random));
    }
    session.run("command _AECCSELCREATEPROJ\n> Trasse");
    DGM_BuildSurface(session.subsystems().terrain, points);
    const auto axis = session.polyline({origin.plan(), onHills(length, 0).plan()});
    // The spacing follows from the count: 50 sections stand 100 m apart, 500 stand 10 m apart.
    session.run(
        fmt::format("click CMD_AcadProfil_CreationTools(7)\nclick CMD_SelectAchse\n{}set TXT_Number(2) {}",
                    test::pick(axis), length / count));
    return secondsFor([&] { session.run("click CMD_DrawSchnittLinien(0)\nclick CMD_Execute"); });
}

const bool points =
    compareSizes("profiles: points in a labelled profile", 15, 2'000, 20'000, secondsForProfile);
const bool sections = compareSizes("profiles: cross sections", 15, 50, 500, secondsForCrossSections);

} // namespace
} // namespace vexa::bench
