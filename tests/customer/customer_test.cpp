/*
 * Drives the add-in's dialog by short scripts that set, print and click its controls, and checks
 * what is drawn. The fixture adds survey points through the add-in's own writer, runs a function
 * on them and reduces the result to plain numbers: X offsets for connected lines, heights for
 * lifted ones. Points and polylines gather in one drawing during a test unless a script says
 * "new". Helpers that read the last entity rely on the newest being at the end.
 */
#include "dialog/subsystems.h"
#include "points/attributes.h"
#include "points/writer.h"
#include "tests/support/addin_test.h"

#include <fmt/core.h>

#include <filesystem>

namespace vexa::test {
namespace {

using Line = std::vector<double>;

// Script lines, each with its line break, so that a pick or a further command can be appended
// directly.
const std::string hideZeros = "click CMD_Ind_Start(0)\n";
const std::string connectLines = "click CMD_Ind_Start(1)\n";
const std::string interpolate = "click CMD_Ind_Start(2)\n";
const std::string noFunction = "--- keine Funktion ---\n";

// Small offsets from a far origin: tests stay readable while the code under test works with
// coordinates of eight digits.
constexpr Point2 at(double x, double y = 0)
{
    return {33'500'000 + x, 5'500'000 + y};
}

class CustomerFunctions : public AddinTest {
protected:
    // Takes the point by value and completes it, with GEL where no code is given. The action is
    // finished before the drawing is read, and the new block is then the last entity.
    Ref<AcadBlockReference> addPoint(TypeVexaPoint point, Point2 position)
    {
        point.X = position.x;
        point.Y = position.y;
        point.PointCode = point.PointCode.empty() ? "GEL" : point.PointCode;
        point.PointHVisible = true;
        point.PointHDecPlaces = 3;
        Point_CreateOrUpdate(subsystems().points, point, "", 7);
        host().finishAction();
        return as<AcadBlockReference>(entities().back());
    }

    void addHeight(Point2 position, double height)
    {
        // Counting up gives each point a number of its own, so none replaces another.
        addPoint({.PointNumber = std::to_string(++m_number), .Z = height}, position);
    }

    /// Each point's X is its position in the list, counted from 1.
    std::vector<Line> linesFor(const std::vector<std::pair<std::string, std::string>>& numbersAndCodes)
    {
        // Starts over, or lines and points of an earlier call would be mixed in.
        run("new");
        for (double x = 1; const auto& [number, code] : numbersAndCodes)
            addPoint({.PointNumber = number, .PointLCode = code}, at(x++));
        run(connectLines);
        return lines();
    }

    std::vector<Line> lines()
    {
        // Keeps the vertices in drawn order but only their X, which is enough to identify points
        // numbered by position.
        std::vector<Line> lines;
        for (const auto& polyline : entities({.type = "LWPOLYLINE"})) {
            lines.emplace_back();
            for (const Point3 vertex : as<AcadLWPolyline>(polyline)->Coordinates())
                lines.back().push_back(vertex.x - at(0).x);
        }
        return lines;
    }

    /// Empty where no 3D polyline is drawn.
    Line heightsAlong(const std::vector<Point2>& vertices, const std::vector<double>& bulges = {})
    {
        // The flat polyline is drawn first and is then the last entity. If nothing is lifted it
        // stays last, the cast fails and the result is empty, whatever earlier calls have drawn.
        said = run(interpolate + pick(polyline(vertices, bulges)));
        Line heights;
        if (const auto lifted = as<Acad3DPolyline>(entities().back()))
            for (const Point3 vertex : lifted->Coordinates())
                heights.push_back(vertex.z);
        return heights;
    }

    std::string said;

private:
    int m_number = 0;
};

TEST_F(CustomerFunctions, ListFilesFillTheCombos)
{
    // The add-in is started and closed once before its list is removed, so that the next run
    // begins without it.
    host();
    quit();
    std::filesystem::remove("home/addin/Funktionen.VUF");
    EXPECT_EQ(run("print COMB_Ind_Function(1)"), noFunction);
    EXPECT_THAT(failureOf(connectLines), HasSubstr("is disabled"));

    // The first four lines are passed over in silence. In the fifth only the first letter of the
    // group counts, case and blanks do not, and the fourth field is ignored. The last two name
    // unknown functions and are reported by caption, or by key where there is none.
    writeText("home/addin/a.vuf",
              "# L;x\n L;x\n\nL\nlinie; connectlinebyltg- ; Schöne Linien ;mehr\nX;x;Fremd\n;y\n");
    // The ending may be in capitals, and a missing caption is replaced by the key. The .txt beside
    // it is not read, which is why the first combo stays empty.
    writeText("home/addin/b.VUF", "L;CONNECTLINEBYLTG\nS;ShowHeight0Attribute;");
    writeText("home/addin/c.txt", "P;HideHeight0Attribute");
    EXPECT_EQ(run("new"), "[Vexa16 - Hinweis] Unbekannte benutzerdefinierte Funktion (Fremd)\n"
                          "[Vexa16 - Hinweis] Unbekannte benutzerdefinierte Funktion (y)\n");
    EXPECT_EQ(run("print COMB_Ind_Function(0)\nprint COMB_Ind_Function(1)"),
              noFunction + "Schöne Linien\nCONNECTLINEBYLTG\n");
    EXPECT_THAT(failureOf(hideZeros), HasSubstr("is disabled"));
    EXPECT_THAT(run(connectLines), HasSubstr("Getting PointCollection"));
    EXPECT_THAT(run("click CMD_Ind_Start(3)"), HasSubstr("Getting PointCollection"));
    // The key lacks the final hyphen of the real function. Such an entry is listed all the same
    // and fails only when run.
    EXPECT_EQ(run("set COMB_Ind_Function(1) CONNECTLINEBYLTG\n" + connectLines),
              "[Vexa16 - Fehler] Funktion nicht ausführbar: CONNECTLINEBYLTG\n");
}

TEST_F(CustomerFunctions, HyphensContinueALineInTheOrderOfTheNumbers)
{
    // A hyphen ties a point to the one before it by number. Points 1 to 3 make one line and 4 and
    // 5 another, while 6 has a code other than a hyphen and stands alone. Lines run from the
    // highest number down, the last one first.
    EXPECT_THAT(linesFor({{"1", ""}, {"2", "-"}, {"3", "-"}, {"4", ""}, {"5", "-"}, {"6", "x"}}),
                ElementsAre(Line{5, 4}, Line{3, 2, 1}));
    // One undo removes all the lines of the run.
    run("command U");
    EXPECT_THAT(entities({.type = "LWPOLYLINE"}), IsEmpty());

    EXPECT_THAT(linesFor({{"1", "-"}}), IsEmpty());
    // A hyphen on the very first point has nothing to continue and is harmless. "--" is not a
    // hyphen and starts a new line; a point without a number is left out.
    EXPECT_THAT(linesFor({{"1", "-"}, {"2", "-"}, {"3", "--"}, {"4", "-"}, {"", "-"}}),
                ElementsAre(Line{4, 3}, Line{2, 1}));
    // Numbers sort by value, so 9 comes before 10 and A1 before A10. The list printed below shows
    // how: the sort key is padded with zeros.
    EXPECT_THAT(linesFor({{"10", "-"}, {"9", ""}, {"A10", "-"}, {"A1", ""}}),
                ElementsAre(Line{3, 4}, Line{1, 2}));
    EXPECT_THAT(run("print COMB_Debug_PointList"), testing::StartsWith("000000000000009||9||"));

    doc().ActiveLayer()->SetLock(true);
    EXPECT_EQ(run(connectLines), "[Vexa16 - Hinweis] Aktueller Layer gesperrt\n");
}

TEST_F(CustomerFunctions, LinesAreAlsoDrawnWithCadastralNumbers)
{
    run("set CHK_Point_KGNrUsed 1");
    addPoint({.PointNumber = "1", .PointCode = "GST", .PointKGNumber = "53122"}, at(0));
    addPoint({.PointNumber = "2", .PointCode = "GST", .PointKGNumber = "53122", .PointLCode = "-"}, at(5));
    run(connectLines);
    // With the setting on, the key is the number and the community joined by @; the line code must
    // still find the neighbour.
    EXPECT_TRUE(subsystems().points.PointCollection.find("2@53122"));
    EXPECT_THAT(entities({.type = "LWPOLYLINE"}), SizeIs(1));
}

TEST_F(CustomerFunctions, EachCadastralCommunityHasLinesOfItsOwn)
{
    // The result must be the same with and without the community in the key, although numbers 1
    // and 2 occur twice.
    for (const char* withKgNumber : {"0", "1"}) {
        run(std::string("new\nset CHK_Point_KGNrUsed ") + withKgNumber);
        double x = 0;
        const auto add = [&](const std::string& number, const std::string& kgNumber,
                             const std::string& code) {
            addPoint(
                {.PointNumber = number, .PointCode = "GST", .PointKGNumber = kgNumber, .PointLCode = code},
                at(++x));
        };
        add("1", "53122", "");
        add("1", "53123", "");
        add("2", "53122", "-");
        add("2", "53123", "-");
        add("3", "53122", "-");
        add("4", "53123", "");
        add("5", "53123", "-");
        run(connectLines);
        // Point 4 of 53123 has no hyphen, so that community gets two lines, 4-2 and 7-6, while
        // 53122 gets 5-3-1.
        EXPECT_THAT(lines(), testing::UnorderedElementsAre(Line{5, 3, 1}, Line{4, 2}, Line{7, 6}))
            << "with KG number " << withKgNumber;
    }
}

TEST_F(CustomerFunctions, HeightsAreInterpolatedAlongTheLine)
{
    addHeight(at(0), 100);
    addHeight(at(40), 104);
    addHeight(at(40, 30), 110);
    // Lies on the line but is negative and must not be used: the vertex there gets 102 by
    // interpolation. The zero at 40,10 does count.
    addHeight(at(20), -5);
    addHeight(at(40, 10), 0);
    // Just too far away. A vertex 0.00009 from a point takes its height, one 0.00011 away does
    // not, so 30 gets 103 and not 999.
    addHeight(at(30, 0.00011), 999);

    EXPECT_THAT(heightsAlong({at(0), at(40, 0.00009)}), ElementsAre(100, 104));
    // The bulge of 1 makes the first piece a half circle, but the straight distance is what
    // counts: 10 of 40 along a rise of 4 gives 101.
    EXPECT_THAT(heightsAlong({at(0), at(10), at(40)}, {1, 0}), ElementsAre(100, 101, 104));
    EXPECT_THAT(heightsAlong({at(0), at(20), at(30), at(40), at(40, 15), at(40, 30)}),
                ElementsAre(100, 102, 103, 104, 107, 110));
    EXPECT_THAT(heightsAlong({at(40), at(40, 5), at(40, 10), at(40, 30)}), ElementsAre(104, 52, 0, 110));
    // Repeated vertices have no distance between them and must not lead to a division by zero.
    EXPECT_THAT(heightsAlong({at(0), at(0), at(10), at(10), at(40), at(40)}),
                ElementsAre(100, 100, 101, 101, 104, 104));

    // A line that returns to its start, one that starts off any point, and one that ends on the
    // negative height, which is treated as no point.
    for (const auto& refused : {std::vector{at(0), at(40), at(0)}, {at(1), at(40)}, {at(0), at(20)}}) {
        EXPECT_THAT(heightsAlong(refused), IsEmpty());
        EXPECT_THAT(said,
                    HasSubstr("Startpunkt oder Endpunkt der Polylinie liegen nicht auf Vermessungspunkt"));
    }

    std::vector<Point2> many;
    // The inner vertices are 0.001 off the axis, beyond the reach of the points at 20 and 30, so
    // all are interpolated between the two ends. Vertex 35000 is at 35 of 40: 100 + 4 * 35 / 40 =
    // 103.5.
    for (int i = 0; i <= 40'000; ++i)
        many.push_back(at(i / 1000.0, i % 40'000 == 0 ? 0 : -0.001));
    EXPECT_NEAR(heightsAlong(many).at(35'000), 103.5, 0.001);
}

TEST_F(CustomerFunctions, APostShowsNoHeightAndGivesNone)
{
    addHeight(at(0), 100);
    addHeight(at(40), 104);
    // The post at 40 shares its place with a surveyed height, which must still be found. Those at
    // 20 and 60 stand alone and must not serve as an end.
    for (const Point2 position : {at(20), at(40), at(60)})
        run(fmt::format("set COMB_Verkehr_Verkehrszeichen_Block_Typ Mast (20)\n"
                        "click CMD_Verkehr_BasisPunkt_Create\n> {},{}\n> 0\n> 1",
                        position.x, position.y));

    EXPECT_THAT(heightsAlong({at(0), at(20), at(40)}), ElementsAre(100, 102, 104));
    for (const auto& refused : {std::vector{at(0), at(20)}, {at(60), at(40)}}) {
        EXPECT_THAT(heightsAlong(refused), IsEmpty());
        EXPECT_THAT(said,
                    HasSubstr("Startpunkt oder Endpunkt der Polylinie liegen nicht auf Vermessungspunkt"));
    }
}

TEST_F(CustomerFunctions, TheLiftedLineLooksLikeTheFlatOne)
{
    const auto flat = polyline({at(0), at(10), at(10, 10)});
    EXPECT_THAT(run(interpolate), HasSubstr("Keine LWPolylinie selektiert"));
    // Has to come before the first point is added, since the message depends on there being none.
    EXPECT_THAT(run(interpolate + pick(flat)), HasSubstr("Keine Vexa-Punkte in Zeichnung"));
    addHeight(at(0), 1);
    addHeight(at(10, 10), 2);
    EXPECT_THAT(run(interpolate + pick(entities().back())), HasSubstr("Keine LWPolylinie selektiert"));

    flat->SetClosed(true);
    flat->SetColor(3);
    flat->SetLineweight(50);
    doc().Layers().Add("Kante")->SetLock(true);
    flat->SetLayer("Kante");
    run(interpolate + pick(flat));
    const auto lifted = as<Acad3DPolyline>(entities().back());
    ASSERT_TRUE(lifted);
    // Layer, colour and lineweight are carried over, even onto a locked layer. Closure is not: the
    // lifted line is open.
    EXPECT_EQ(std::tuple(lifted->Layer(), lifted->Color(), lifted->Lineweight(), lifted->Closed()),
              std::tuple("Kante", 3, 50, false));
}

TEST_F(CustomerFunctions, OnlyHeightsOfExactlyZeroAreHiddenAndShown)
{
    EXPECT_THAT(run(hideZeros), Not(HasSubstr("[Vexa16")));
    // The heights also serve as X, keeping the three points apart. 0.001 and -1 guard against
    // rounding and against a test for "not above zero".
    for (const double height : {0.0, 0.001, -1.0})
        addHeight(at(height), height);
    const auto visibility = [&] {
        std::vector<bool> shown;
        // Blocks come in the order they were added, so the flags match the list of heights.
        for (const auto& block : entities())
            shown.push_back(
                Point_AttributeVisible(subsystems().points, *as<AcadBlockReference>(block), "HOEHE"));
        return shown;
    };

    run(hideZeros);
    EXPECT_THAT(visibility(), ElementsAre(false, true, true));
    run("set COMB_Ind_Function(0) Höhen mit dem Wert 0 einblenden\nclick CMD_Ind_Start(0)");
    EXPECT_THAT(visibility(), ElementsAre(true, true, true));
}

} // namespace
} // namespace vexa::test
