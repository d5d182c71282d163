/*
 * Presses the terrain buttons through scripts and checks the surface, the drawn entities, the
 * files on disk and the German messages that follow. A script joins button lines with answer lines
 * that begin with ">", so the answers must stand in the order of the questions. Most tests first
 * call build, which ties the drawing to the project Süd and makes the surface directly, and then
 * let the buttons work on it. The state under test lies in the drawing, the project folder and the
 * settings; quit and reopen show how much of it lasts.
 */
#include "dialog/subsystems.h"
#include "foundation/geometry.h"
#include "foundation/settings.h"
#include "terrain_profiles/surface.h"
#include "tests/support/addin_test.h"
#include "tests/terrain/ground.h"
#include "workbench/drawing/dictionaries.h"
#include "workbench/drawing/tags.h"

#include <fmt/core.h>

#include <filesystem>
#include <map>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;

// Every button script ends with a line break, so answers or another button can be appended as they
// are. Without it the next answer would run into the click.
const std::string fromPoints = "click CMD_DGMSurface(0)\n";
const std::string faces = "click CMD_DGMSurface(1)\n";
const std::string eraseFaces = "click CMD_DGMSurface(2)\n";
const std::string contours = "click CMD_DGMSurface(3)\n";
const std::string labels = "click CMD_DGMSurface(4)\n";
const std::string eraseContours = "click CMD_DGMSurface(5)\n";
const std::string breakLines = "click CMD_DGMSurface(6)\n";
const std::string rework = "click CMD_DGMSurface(7)\n";
const std::string boundary = "click CMD_DGMSurface(8)\n";

const std::string noProject = "Zeichnung ist keinem LDT-Projekt zugeordnet";
const std::string surfaceFolder = "home/projects/Süd/DTM/VexaPoints/";

class TerrainTools : public AddinTest {
protected:
    // The project has to come first, because the point file of the surface is written below the
    // project's folder. What the project command printed is dropped; the caller gets the
    // transcript that is there after the surface was built.
    std::string build(const std::vector<Point3>& points)
    {
        run("command _AECCSELCREATEPROJ\n> Süd");
        DGM_BuildSurface(subsystems().terrain, points);
        return takeTranscript();
    }

    // Looked up afresh on every call. A reference kept across a rebuild goes dead, as a test below
    // shows with HostError.
    Ref<AeccSurface> surface() { return DGM_GetSurface(subsystems().terrain, "VexaPoints"); }
    Entities contourLines() { return entities({.type = "AECC_CONTOUR"}); }

    // Compares the height of the first vertex exactly, which suits levels such as 105 that a
    // double holds without rounding. Gives an empty list if no contour lies at that level.
    std::vector<Point3> contourAt(double level)
    {
        for (const auto& contour : contourLines())
            if (auto vertices = as<AeccContour>(contour)->Coordinates(); vertices.front().z == level)
                return vertices;
        return {};
    }

    // Hands the entity back, so that drawing it and moving it to its layer fit into one
    // expression.
    Ref<AcadEntity> on(const std::string& layer, const Ref<AcadEntity>& entity)
    {
        entity->SetLayer(doc().Layers().Add(layer)->Name());
        return entity;
    }

    // Nothing here closes the polyline, yet as a boundary it bounds the whole square: square(10,
    // 50) leaves 4 by 4 cells of the grid.
    Ref<AcadEntity> square(double from, double to)
    {
        return polyline({at(from, from).plan(), at(to, from).plan(), at(to, to).plan(), at(from, to).plan()});
    }

    using Runs = std::vector<std::pair<double, double>>;

    /// Where the drawn faces have edges that run along x, off the rows of a grid of ten metres: by their y,
    /// the runs from west to east, to the millimetre.
    std::map<double, Runs> edgesAlongX()
    {
        // The rounded y is the key, so edges of different faces on one line meet in one entry even
        // if their coordinates differ by less than half a millimetre.
        std::map<double, Runs> along;
        for (const auto& face : entities({.type = "3DFACE"})) {
            const auto& tags = *drawing().find(workbench::handleOf(*face))->tagsOf("3DFACE");
            // The sides run from corner 0 to 1, 1 to 2 and 2 to 0; the modulo closes the triangle.
            for (int i = 0; i < 3; ++i) {
                const Point3 a = workbench::pointAt(tags, 10 + i) - siteOrigin;
                const Point3 b = workbench::pointAt(tags, 10 + (i + 1) % 3) - siteOrigin;
                const auto mm = [](double value) { return std::round(value * 1000) / 1000; };
                // Edges on the grid's own rows would be there without any break line, so they are
                // left out. This works below zero too: -35 leaves -5 and is kept, -40 leaves zero
                // and is dropped.
                if (mm(a.y) == mm(b.y) && std::fmod(mm(a.y), 10) != 0)
                    along[mm(a.y)].emplace_back(mm(std::min(a.x, b.x)), mm(std::max(a.x, b.x)));
            }
        }
        std::map<double, Runs> joined;
        for (auto& [y, spans] : along) {
            // Joining looks only at the last run, so the spans must be sorted by their start. From
            // 0-10, 0-10 and 10-20 comes the single run 0-20: a side shared by two faces counts
            // once, and runs that merely touch are joined.
            std::ranges::sort(spans);
            for (const auto& [from, to] : spans)
                if (auto& runs = joined[y]; !runs.empty() && from <= runs.back().second)
                    runs.back().second = std::max(runs.back().second, to);
                else
                    runs.emplace_back(from, to);
        }
        return joined;
    }
};

TEST_F(TerrainTools, AProjectIsAskedForUntilThereIsOne)
{
    EXPECT_THAT(run(boundary + "> Abbrechen"), HasSubstr(noProject));
    // Besides cancelling, these are names that lead out of the projects folder or are refused as
    // project names. The "^C" at the end leaves the question that comes again after a refusal.
    for (const std::string name : {"^C", "../aussen", "..", "C:\\aussen", "_scratch"})
        EXPECT_THAT(run(boundary + "> OK\n> " + name + "\n> ^C"), HasSubstr(noProject)) << name;
    // The second path is where "../aussen" would have ended up, had it been followed from the
    // projects folder.
    EXPECT_FALSE(fs::exists("home/projects") || fs::exists("home/aussen"));

    // The project has its own groups.mdb but no points.mdb. Only the missing one may be filled
    // from the templates; overwriting the other would lose the user's point groups.
    fs::create_directories("home/projects/Süd/cogo");
    fs::create_directories("vorlagen");
    writeText("home/projects/Süd/cogo/groups.mdb", "eigene");
    for (const std::string name : {"points.mdb", "groups.mdb"})
        writeText("vorlagen/" + name, "Vorlage");
    EXPECT_THAT(run("set TXT_Config_PathToLdtDefaults vorlagen\n" + boundary + "> OK\n> Süd\n> plan.dxf"),
                HasSubstr("Keine Oberflaechenpunkte definiert"));
    EXPECT_EQ(readText("home/projects/Süd/cogo/points.mdb"), "Vorlage");
    EXPECT_EQ(readText("home/projects/Süd/cogo/groups.mdb"), "eigene");
    EXPECT_THAT(run("open plan.dxf\n" + boundary), Not(HasSubstr("Projekt")));

    // A project name stored in the drawing is held to the same rules as a typed one, so a path
    // here counts as no project.
    workbench::storeVariable(drawing(), "TERRAIN_PROJECT", "../..");
    EXPECT_THAT(run(boundary), HasSubstr(noProject));
}

TEST_F(TerrainTools, AreRefusedWithoutThePackage)
{
    setup.terrain = false;
    EXPECT_THAT(failureOf(contours), Not(IsEmpty()));
    EXPECT_TRUE(subsystems().terrain.LdtMissing);

    // The session has to end before the setup is replaced, since the next run starts a new one
    // from it. The home folder is carried over.
    quit();
    setup = {.home = setup.home, .missingComponents = {"Aecc.Application.4"}};
    EXPECT_THAT(run(contours), HasSubstr("LDT nicht verfügbar"));
}

TEST_F(TerrainTools, TheSurfaceIsMadeOfTheSelectedPointsThatHaveAHeight)
{
    std::string file;
    // The first point has height 0, which counts as having no height. The length of the text so
    // far serves as point number; it grows by 49 with each row, so the numbers 0, 49, 98 and so on
    // never repeat.
    for (const Point3 p : {at(50, 50, 0), at(0, 0, 312.25), at(12.5, 0, 313), at(0, 7, 314), at(90, 90, 315)})
        file += fmt::format("{:>10}{:14.3f}{:14.3f}{:10.3f}\n", file.size(), p.x, p.y, p.z);
    writeText("punkte.asc", file);
    run("command _AECCSELCREATEPROJ\n> Süd\nset TXT_AsciiImport_FileName punkte.asc\nclick CMD_AsciiImport");

    // Neither cancelling nor choosing just the point without a height may leave a surface folder
    // behind.
    run(fromPoints + "> ^C\n" + fromPoints + show(at(50, 50)) + ">");
    EXPECT_FALSE(fs::exists(surfaceFolder));

    run(fromPoints + "> all\n>");
    EXPECT_EQ(surface()->NumberOfPoints(), 4);
    // The window reaches from -1 to 60 in both directions. It holds four of the points, and the
    // one without a height drops out, which leaves three.
    run(fromPoints + "> 32999999,5499999 33000060,5500060\n>");
    EXPECT_EQ(surface()->NumberOfPoints(), 3);
    EXPECT_EQ(readText(surfaceFolder + "VexaPoints.txt"),
              "\n# Softdesk DGM Punktdatenformat-Version 13.00\n"
              "0 33000000 5500000 312.25\n0 33000012.5 5500000 313\n0 33000000 5500007 314\n");
}

TEST_F(TerrainTools, TheSurfaceIsThereAgainAfterARestart)
{
    build(gridOn(tiltedPlane));
    // The line rises from 450 to 460, so its midpoint (30, 35) lies at 455. Finding that height
    // after the restart proves that the break line was kept along with the points.
    on("Vexa_BRK3", doc().ModelSpace().AddLine(at(25, 25, 450), at(35, 45, 460)));
    run(breakLines + boundary + pick(square(20, 80)) + "save plan.dxf");

    quit();
    // Moving the home folder between the sessions shows that the drawing finds its surface without
    // relying on the old path.
    fs::rename("home", "umgezogen");
    setup.home = "umgezogen";
    run("open plan.dxf");
    EXPECT_EQ(surface()->NumberOfPoints(), 121);
    EXPECT_THAT(surface()->GetElevation(at(30, 35)).value(), near(at(30, 35, 455)));
    EXPECT_FALSE(surface()->GetElevation(at(10, 10)));
}

TEST_F(TerrainTools, PointsThatMakeNoSurfaceGetMessages)
{
    // All four points lie on one line in plan, so they span no triangle.
    build({at(0, 0, 1), at(1, 1, 2), at(2, 2, 3), at(3, 3, 4)});
    EXPECT_THAT(run(faces), HasSubstr("Gelaende konnte nicht erstellt werden"));
    run(contours + ">");
    EXPECT_THAT(entities(), IsEmpty());

    const auto old = surface();
    KVT_REG_SaveSetting(cx(), "SupportAddress", "hilfe@example.org");
    // The last point repeats the first one's position with another height. It is reported and left
    // out, and the first height, 1, stands.
    EXPECT_THAT(build({at(0, 0, 1), at(9, 0, 2), at(0, 9, 3), at(0, 0, 7)}),
                AllOf(HasSubstr("LDT-Fehler] LDT-Fehler, zumindest ein Punkt nicht in DGM"),
                      HasSubstr("hilfe@example.org")));
    EXPECT_THROW(old->NumberOfPoints(), HostError);
    EXPECT_THAT(surface()->GetElevation(at(0, 0)).value(), near(at(0, 0, 1)));
    EXPECT_THAT(run(contours), IsEmpty());
    // The surface already yields an elevation here, yet these three buttons still answer that it
    // has no points.
    for (const std::string& button : {breakLines, rework, boundary})
        EXPECT_THAT(run(button), HasSubstr("Keine Oberflaechenpunkte definiert"));
}

TEST_F(TerrainTools, FilesThatFailAreReportedAndLoseNothing)
{
    build(gridOn(tiltedPlane));
    // A folder in place of the point file makes writing fail. The file has to go first, because
    // both have the same name.
    fs::remove(surfaceFolder + "VexaPoints.txt");
    fs::create_directory(surfaceFolder + "VexaPoints.txt");
    EXPECT_THAT(build(scatteredOn(tiltedPlane, 5)),
                AllOf(HasSubstr("Punktdatei konnte nicht geschrieben werden"), Not(HasSubstr("LDT-Fehler"))));
    EXPECT_EQ(surface()->NumberOfPoints(), 121);

    fs::remove(surfaceFolder + "VexaPoints.txt");
    // The second row holds a value that is no number, and the message has to name that row.
    // Reopening makes the surface come from this file rather than from memory.
    writeText(surfaceFolder + "VexaPoints.txt", "0 1 2 3\n0 1 nan 3\n");
    reopen();
    EXPECT_THAT(run(faces), AllOf(HasSubstr("VexaPoints.txt:2: "), HasSubstr("Keine Oberflaeche definiert")));
    build(scatteredOn(tiltedPlane, 5));
    EXPECT_EQ(surface()->NumberOfPoints(), 9) << "a damaged surface can be made anew";
}

TEST_F(TerrainTools, TheBoundaryGoesOnlyForAValidNewOne)
{
    build(gridOn(tiltedPlane));
    run(boundary + pick(square(20, 80)));

    // Three attempts fail in turn: cancelling, a line instead of a polyline, and a polyline whose
    // vertices lie on one straight line and enclose nothing. The boundary from 20 to 80 must
    // outlast them all.
    run(boundary + "> ^C");
    EXPECT_THAT(run(boundary + pick(doc().ModelSpace().AddLine(at(0, 0), at(9, 9)))),
                HasSubstr("Mögliche Elemente"));
    run(boundary + pick(polyline({at(0, 0).plan(), at(50, 50).plan(), at(90, 90).plan()})));
    // Built anew, so that a boundary lost on the way would show: (15, 15) would then have an
    // elevation.
    surface()->Build();
    EXPECT_FALSE(surface()->GetElevation(at(15, 15)));

    run(boundary + pick(square(10, 50)) + faces);
    EXPECT_TRUE(surface()->GetElevation(at(15, 15)));
    EXPECT_THAT(entities({.type = "3DFACE"}), SizeIs(4 * 4 * 2));
    run(eraseFaces + "> all\n>");
    EXPECT_THAT(entities(), SizeIs(4)) << "all but the faces stays";
}

TEST_F(TerrainTools, BreakLinesComeFromTheirLayers)
{
    build(gridOn(tiltedPlane));
    const auto onGround = [](double x, double y) { return near(at(x, y, tiltedPlane(x, y))); };
    AcadModelSpace& space = doc().ModelSpace();
    // The first side has a bulge, but the break line follows its chord. The line leaves the grid
    // at x = 0 and comes back there halfway between y = 8 and 9, hence two pieces, the second
    // beginning at (0, 8.5).
    const auto leaving = on(
        "Vexa_BRK1", polyline({at(5, 5).plan(), at(15, 8).plan(), at(-5, 8).plan(), at(5, 9).plan()}, {1}));
    on("Vexa_BRK1", space.AddLine(at(50, 50), at(150, 50)));
    on("Vexa_BRK1", space.AddPoint(at(50, 50)));
    // Height 7 is far off the ground on purpose: lines of this layer take their heights from the
    // surface, while those of Vexa_BRK3 keep their own.
    on("Vexa_BRK2", space.Add3DPoly({at(21, 22, 7), at(23, 44, 7)}));
    on("Vexa_BRK3", space.AddLine(at(61, 65, 420), at(69, 65, 420)));
    on("Vexa_BRK3", space.AddLine(at(65, 61, 421), at(65, 69, 421)));
    on("Vexa_BRK3", square(70, 90));

    // The button is pressed twice, and the list below is that of a single run: break lines are
    // replaced, not added again.
    run(breakLines);
    EXPECT_THAT(
        run(breakLines),
        AllOf(HasSubstr("Bruchkanten (zum Teil) ausserhalb des DGM"),
              HasSubstr("Bruchkanten kreuzen sich in verschiedener Höhe bei 33000065.000,5500065.000")));
    using testing::_;
    using testing::FieldsAre;
    EXPECT_THAT(surface()->BreakLines(),
                ElementsAre(FieldsAre("VXBL_Vexa_BRK1",
                                      ElementsAre(onGround(5, 5), onGround(15, 8), onGround(0, 8)), _),
                            FieldsAre("VXBL_Vexa_BRK1", ElementsAre(onGround(0, 8.5), onGround(5, 9)), _),
                            FieldsAre("VXBL_Vexa_BRK1", ElementsAre(onGround(50, 50), onGround(100, 50)), _),
                            FieldsAre("VXBL_Vexa_BRK2", ElementsAre(onGround(21, 22), onGround(23, 44)), _),
                            FieldsAre("VXBL_Vexa_BRK3", ElementsAre(at(61, 65, 420), at(69, 65, 420)), _),
                            _));
    EXPECT_TRUE(host().editor().open()->highlighted.contains(workbench::handleOf(*leaving)));

    run("set TXT_Config_BruchKLayer(2) Vexa_BRK3\n" + breakLines);
    EXPECT_THAT(surface()->BreakLines(), SizeIs(6)) << "the flat square is draped, the lines come only once";
}

TEST_F(TerrainTools, ABreakLineThatLeavesTheSurfaceShapesItWhereverItLiesOnIt)
{
    // This grid ends at y = -40 and 40, so that lines can leave it at the top as well as at the
    // sides.
    std::vector<Point3> grid;
    for (int x = 0; x <= 100; x += 10)
        for (int y = -40; y <= 40; y += 10)
            grid.push_back(at(x, y, tiltedPlane(x, y)));
    build(grid);
    const auto onGround = [](double x, double y) { return near(at(x, y, tiltedPlane(x, y))); };
    const auto line = [&](const std::vector<Point2>& vertices) {
        return on("Vexa_BRK1", polyline(vertices));
    };
    const auto entering = line({at(-20, 3).plan(), at(50, 3).plan(), at(90, 3).plan()});
    const auto leaving = line({at(10, -13).plan(), at(50, -13).plan(), at(120, -13).plan()});
    // Climbs out over y = 40 at x = 20 and returns at x = 40, which leaves one piece on either
    // side of the gap.
    const auto twice = line({at(-10, 25).plan(), at(20, 25).plan(), at(20, 60).plan(), at(40, 60).plan(),
                             at(40, 25).plan(), at(60, 25).plan()});
    const auto within = line({at(5, -35).plan(), at(95, -35).plan()});
    line({at(-10, 50).plan(), at(110, 50).plan()});

    EXPECT_THAT(run(breakLines), HasSubstr("Bruchkanten (zum Teil) ausserhalb des DGM"));
    using testing::_;
    using testing::FieldsAre;
    // Builds the matcher for one kept piece from its vertices in order; the third field has to be
    // true for each.
    const auto part = [&](auto... vertices) {
        return FieldsAre("VXBL_Vexa_BRK1", ElementsAre(vertices...), true);
    };
    EXPECT_THAT(surface()->BreakLines(),
                ElementsAre(part(onGround(0, 3), onGround(50, 3), onGround(90, 3)),
                            part(onGround(10, -13), onGround(50, -13), onGround(100, -13)),
                            part(onGround(0, 25), onGround(20, 25), onGround(20, 40)),
                            part(onGround(40, 40), onGround(40, 25), onGround(60, 25)),
                            part(onGround(5, -35), onGround(95, -35))));
    // A reference, not a copy: the check at the end of the test reads the set as it is after the
    // second run.
    const auto& highlighted = host().editor().open()->highlighted;
    for (const auto& clipped : {entering, leaving, twice})
        EXPECT_TRUE(highlighted.contains(workbench::handleOf(*clipped)));
    EXPECT_FALSE(highlighted.contains(workbench::handleOf(*within)));

    // The faces have edges along every part that was kept.
    run(faces);
    EXPECT_EQ(edgesAlongX(),
              (std::map<double, Runs>{
                  {-35, {{5, 95}}}, {-13, {{10, 100}}}, {3, {{0, 90}}}, {25, {{0, 20}, {40, 60}}}}));

    // A notch of the boundary cuts a line between two vertices on the surface.
    run(boundary +
        pick(polyline({at(0, -40).plan(), at(40, -40).plan(), at(40, -30).plan(), at(60, -30).plan(),
                       at(60, -40).plan(), at(100, -40).plan(), at(100, 40).plan(), at(0, 40).plan()})) +
        breakLines);
    EXPECT_THAT(surface()->BreakLines(), testing::IsSupersetOf({part(onGround(5, -35), onGround(40, -35)),
                                                                part(onGround(60, -35), onGround(95, -35))}));
    EXPECT_TRUE(highlighted.contains(workbench::handleOf(*within)));
}

TEST_F(TerrainTools, ContoursAreDrawnLabelledFoundAgainAndDeleted)
{
    // The ground rises from 400.5 to 410.5, so an interval of 1 gives the levels 401 to 410, ten
    // lines. An interval of 2.5 gives 402.5, 405, 407.5 and 410.
    build(gridOn([](double x, double) { return 400.5 + x / 10; }));
    run("set CHK_Config_ContourBreakAutomatic 0\nset COMB_DWGProperties_MassStab 500\n" + contours + ">");
    EXPECT_THAT(contourLines(), SizeIs(10));
    run(contours + "> ^C\n" + contours + "> 0\n");
    EXPECT_THAT(contourLines(), SizeIs(10));
    run(contours + "> 2.5");
    EXPECT_THAT(contourLines(), SizeIs(4)) << "the old ones are replaced";
    run("command U");
    EXPECT_THAT(contourLines(), SizeIs(10));

    reopen();
    // The two points span x = 0 to 20, where the ground rises from 400.5 to 402.5. That crosses
    // 401 at x = 5 and 402 at x = 15, and since the contours run along y the label is turned by 90
    // degrees.
    run(labels + show(at(0, 33)) + show(at(20, 33)));
    const auto texts = entities({.type = "TEXT"});
    ASSERT_THAT(texts, SizeIs(2));
    const auto& label = *drawing().find(workbench::handleOf(*texts[1]))->as<workbench::Text>();
    EXPECT_EQ(label.text, "402");
    EXPECT_EQ(label.height, 1);
    EXPECT_THAT(label.anchor(), near(at(15, 33, 402)));
    EXPECT_NEAR(label.rotation, 90, 1e-6);

    // Something that is no contour, to show that contours and labels go while the rest stays.
    square(0, 10);
    run(eraseContours);
    EXPECT_THAT(entities(), SizeIs(1));
}

TEST_F(TerrainTools, ContoursGetAVertexOnEitherSideOfABreakLine)
{
    build({at(0, 0, 100), at(100, 0, 100), at(100, 100, 100), at(0, 100, 100), at(50, 50, 110)});
    EXPECT_THAT(run(rework), HasSubstr("Keine Bruchkanten definiert"));
    // The first corner comes twice, so one break line is drawn double; it must not add vertices to
    // the contours.
    for (const Point3 corner : {at(0, 0), at(100, 0), at(100, 100), at(0, 100), at(0, 0)})
        on("Vexa_BRK2", doc().ModelSpace().AddLine(corner, at(50, 50)));
    doc().ActiveLayer()->SetLock(true);
    EXPECT_THAT(run(breakLines + rework), HasSubstr("Keine Höhenschichtlinien vorhanden"));

    // The setting takes several layer patterns, parted by semicolons and matched without regard to
    // case, so "vexa_b*" finds Vexa_BRK2.
    run("set TXT_Config_BruchKLayer(2) fremd;vexa_b*\n" + contours + "> 5");
    const auto ring = contourAt(105);
    // Halfway up the pyramid the contour is a square of side 50. Each corner lies on a break line
    // and gets a neighbour 0.06 away on both sides, which makes 4 * 3 vertices and the closing
    // one; 50 - 2 * 0.06 = 49.88 remains between them.
    ASSERT_THAT(ring, SizeIs(4 * 3 + 1));
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        EXPECT_NEAR(Geom_Distance(ring[i], ring[i + 1]), i % 3 == 1 ? 49.88 : 0.06, 1e-6) << i;
    EXPECT_THAT(entities({.type = "POLYLINE"}), IsEmpty());

    run(rework);
    EXPECT_THAT(contourAt(105), SizeIs(ring.size())) << "a neighbour that near is control enough";
    EXPECT_THAT(run("set TXT_Config_ContourBreakDist 0,0599\n" + rework),
                HasSubstr("muss mindestens 0,06 betragen"));
}

} // namespace
} // namespace vexa::test
