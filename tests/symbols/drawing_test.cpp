// What embankments, walls and fences look like, and how they are asked for.
#include "tests/symbols/symbols_test.h"

namespace vexa::test {
namespace {

using LineSymbols = SymbolsTest;

constexpr double degree = pi / 180;
const std::string wallByWidth = "click CMD_AcadSig_Mauer(1)\n";

TEST_F(LineSymbols, FenceTicksAlternateOrKeepToOneSide)
{
    // Feet come at 3, 9 and 15: the first 3 from the start, then 6 apart; 21 would be past the end
    // at 20. The first and third tick share a side, and `second` is the one between.
    const auto ticks = [](double first, double second) {
        return shows({{3, 0}, {3, first}, {9, 0}, {9, second}, {15, 0}, {15, first}});
    };
    const auto line = polyline({{0, 0}, {20, 0}});
    run(fence + pick(line));
    EXPECT_THAT(picture(), ticks(-1.5, 1.5));
    setOption(3);
    EXPECT_THAT(picture(), ticks(1.5, 1.5));

    run("click CMD_AcadSig_Explode(1)\n" + pick(line) + "click CMD_AcadSig_Zaun(1)\n" + pick(line));
    EXPECT_THAT(picture(), ticks(-1.5, -1.5));
}

TEST_F(LineSymbols, TicksStandOnTheArcAndGoAllRoundAClosedLine)
{
    // Two bulges of 1 make two half circles, drawn counterclockwise, so the right side is outside
    // and the ticks end at 10 + 1.5.
    const auto circle = polyline({{10, 0}, {-10, 0}}, {1, 1});
    circle->SetClosed(true);
    run("click CMD_AcadSig_Zaun(1)\n" + pick(circle));

    Picture expected;
    // Arc length over radius is the angle. The line is 62.83 long, so ten ticks fit, at 3 to 57;
    // the next, at 63, is beyond it.
    for (double along = 3; along < 20 * pi; along += 6)
        for (const double radius : {10.0, 11.5})
            expected.push_back(KVT_MATH_PolarPoint({}, along / 10, radius));
    // A tick is square to the short chord that starts at its foot.
    EXPECT_THAT(picture(), shows(expected, 0.005));
}

TEST_F(LineSymbols, MembersCarryTheirRecordsAndTheGroupHoldsTheBaseLines)
{
    const auto top = polyline({{0, 0}, {20, 0}});
    const auto foot = polyline({{0, 5}, {20, 5}});
    run(embankment + pick(top) + pick(foot));

    // The handle of the top line and the time go into the name; the time can be spelled out
    // because the clock stands still.
    const std::string name = "VexaBoesch$" + top->Handle() + "$202405170930000";
    const auto member = [&](int role, int number) {
        return XData{{1001, name}, {1071, role}, {1070, number}};
    };
    EXPECT_EQ(top->GetXData(""), member(0x2100, 1));
    EXPECT_EQ(foot->GetXData(""), member(0x2200, 1));
    EXPECT_EQ(newest()->GetXData(name), member(0x2001, 2));
    EXPECT_EQ(newest()->GetXData("VexaSig"), (XData{{1001, "VexaSig"},
                                                    {1000, name},
                                                    {1000, "VexaBoesch"},
                                                    {1070, 0},
                                                    {1040, 6.0},
                                                    {1070, 0},
                                                    {1040, 3.0}}));
    ASSERT_TRUE(doc().Groups().Item(name));
    EXPECT_EQ(doc().Groups().Item(name)->Count(), 2);

    EXPECT_THAT(run("select #" + newest()->Handle() + "\nprint properties"),
                HasSubstr("Signaturtyp = Boeschung\nSignaturtyp-Option *) = 0\nSignatur-Abstand *) = 6"));
    EXPECT_THAT(failureOf("property Signaturtyp = Zaun"), Not(IsEmpty()));
    EXPECT_THAT(run("select #" + top->Handle() + "\nprint properties"), Not(HasSubstr("Signatur")));
}

TEST_F(LineSymbols, EmbankmentOptionsChooseDirectionAndLength)
{
    // The foot lies 30 below the top, to its right, and reaches out by 45 degrees at both ends.
    run(embankment + pick(polyline({{0, 0}, {30, 0}})) + pick(polyline({{-30, -30}, {60, -30}})));
    const auto toFoot = [](int option, int i) {
        const double square = 0;
        // A fan from -45 to 45 degrees in steps of 22.5, which shifts the ends by -30 to 30.
        const double turned = 30 * std::tan((22.5 * i - 45) * degree);
        // Equal shares of both lines: the start at 3 is a tenth of 30, and a tenth of the foot's
        // 90, counted from -30, is -21, a shift of -24.
        const double paired = (-21 + 18 * i) - (3 + 6 * i);
        return Point3{std::array{square, turned, square, turned, paired, paired}[option], -30};
    };

    for (int option = 0; option <= 5; ++option) {
        Picture expected;
        for (int i = 0; i < 5; ++i) {
            const Point3 start{3.0 + 6 * i, 0};
            const bool limited = option == 0 || option == 1 || option == 4;
            const Point3 whole = toFoot(option, i);
            // Limited lines end after 20, and every second line is halved. With option 0 the line
            // at 9 gets 20 / 30 * 0.5, a third of 30, and ends at -10; option 2 has no limit and
            // ends it at -15.
            const double share = (limited ? 20 / Geom_Distance({}, whole) : 1) * (i % 2 ? 0.5 : 1);
            expected.insert(expected.end(), {start, start + whole * share});
        }
        for (const int variant : {option, option + 10}) {
            setOption(variant);
            EXPECT_THAT(picture(), shows(expected)) << "option " << variant;
        }
    }
}

TEST_F(LineSymbols, EmbankmentLinesEndAtANearFootAndAreLeftOutWhereThereIsNone)
{
    // The top runs from 30 back to 0, so the first line is at 27 and the foot is on the right. The
    // foot reaches only to 12, so the places at 9 and 3 find nothing.
    run(embankment + pick(polyline({{30, 0}, {0, 0}})) + pick(polyline({{30, 8}, {12, 8}})));
    EXPECT_THAT(picture(), shows({{27, 0}, {27, 8}, {21, 0}, {21, 4}, {15, 0}, {15, 8}}));
    EXPECT_THAT(entities(), SizeIs(5));
}

TEST_F(LineSymbols, EmbankmentGapsFollowRunsOfThreeAndTheNextOneStartsAlike)
{
    const std::string both = pick(polyline({{0, 0}, {72, 0}})) + pick(polyline({{0, 4}, {72, 4}}));
    Picture expected;
    // Of the twelve places at 3 to 69, only 0 to 2 and 8 to 10 are filled. Halving goes by place,
    // not by drawn line: the fourth line is at place 8 and has full length.
    for (const int i : {0, 1, 2, 8, 9, 10})
        expected.insert(expected.end(), {{3.0 + 6 * i, 0}, {3.0 + 6 * i, i % 2 ? 2.0 : 4.0}});

    run("set TXT_Config_SigValues(7) 2\n" + embankment + both);
    setOption(20);
    EXPECT_THAT(picture(), shows(expected));

    // No option is set this time, yet the new embankment has the same gaps.
    run("click CMD_AcadSig_Explode(1)\n" + pick(newest()) + "click CMD_AcadSig_Boeschung(1)\n" + both);
    EXPECT_THAT(picture(), shows(expected));
}

TEST_F(LineSymbols, WallStrokesComeInWholeSlantedGroupsOfFour)
{
    // Strokes stand 0.5 apart about each middle. Across a width of 10, 15 degrees shift their ends
    // by 2.68.
    const auto groups = [](std::vector<double> middles, double width, double slant) {
        Picture points;
        for (const double middle : middles)
            for (const double x : {middle + 0.75, middle + 0.25, middle - 0.25, middle - 0.75})
                points.insert(points.end(), {{x, 0}, {x + width * std::tan(slant * degree), width}});
        return shows(points);
    };

    // The second face starts in the middle of the first group.
    run(wall + pick(polyline({{0, 0}, {20, 0}})) + pick(polyline({{5.5, 10}, {20, 10}})));
    // The group about 3 would end at 4.93 to 6.43. Two of its strokes miss the face that begins at
    // 5.5, so all four are left out.
    EXPECT_THAT(picture(), groups({9, 15}, 10, 15));
    EXPECT_THAT(entities(), SizeIs(2 + 8));
    // Leaning the other way, the group about 9 still fits: its leftmost end is at 8.25 - 2.68 =
    // 5.57.
    setOption(3);
    EXPECT_THAT(picture(), groups({9, 15}, 10, -15));

    run("new");
    // Only the groups about 3 and 9 are expected, where the second face is 1 away, and none about
    // 15, where it has stepped out to 3.
    run(wall + pick(polyline({{0, 0}, {20, 0}})) + pick(polyline({{0, 1}, {12, 1}, {12, 3}, {20, 3}})));
    EXPECT_THAT(picture(), groups({3, 9}, 1, 15));
}

TEST_F(LineSymbols, AWallsSecondFaceIsMadeFromItsWidthWhichIsOfferedAgain)
{
    const Point3 start = national;
    const auto face = polyline({start.plan(), (start + Point3{20, 0}).plan()});
    // With no earlier width to offer, an empty answer ends the tool and no face is made.
    EXPECT_THAT(run(wallByWidth + pick(face) + ">"), HasSubstr("Mauerbreite: "));
    EXPECT_THAT(entities(), SizeIs(1));

    // The point only tells the side: at -4 the face lies at -0.3, and at 4 it lies at 0.3. The
    // empty answer of the second run takes the offered 0.30.
    run(wallByWidth + pick(face) + "> 0.3\n" + at(start + Point3{5, -4}));
    EXPECT_THAT(run(wallByWidth + pick(face) + ">\n" + at(start + Point3{5, 4})),
                HasSubstr("Mauerbreite <0.30>: "));
    const auto faces = entities({.type = "LWPOLYLINE"});
    ASSERT_THAT(faces, SizeIs(3));
    EXPECT_THAT(as<AcadCurve>(faces[1])->StartPoint(), near(start + Point3{0, -0.3}));
    EXPECT_THAT(as<AcadCurve>(faces[2])->StartPoint(), near(start + Point3{0, 0.3}));
    EXPECT_THAT(recordsOf(faces[2]), SizeIs(1));
    EXPECT_THAT(generated(), SizeIs(2 * 12));

    // The second wall goes as a whole, with the face that was made for it; the first keeps its
    // face and strokes.
    run(undo);
    EXPECT_THAT(entities(), SizeIs(2 + 12));
}

TEST_F(LineSymbols, AWrongPickOrEscapeAtAnyPromptLeavesTheDrawingAlone)
{
    const auto line = polyline({{0, 0}, {20, 0}});
    const auto plain = doc().ModelSpace().AddLine({0, 5}, {20, 5});
    for (const std::string& script : {fence + pick(plain), wall + pick(line) + pick(plain)})
        EXPECT_THAT(run(script),
                    HasSubstr("gezeigtes Element kann nicht als Signaturbasis verwendet werden"));
    // Most of these stop short, and a prompt with no answer left counts as escaped. The third
    // gives the same line as top and foot.
    for (const std::string& script :
         {embankment, embankment + pick(line), embankment + pick(line) + pick(line), wallByWidth + pick(line),
          wallByWidth + pick(line) + "> 0.3", markingLine + pick(plain), markingArea + pick(line),
          directionBlock + "> 1,1"})
        run(script);

    EXPECT_THAT(entities(), SizeIs(2));
    EXPECT_THAT(recordsOf(line), IsEmpty());
    EXPECT_THAT(doc().Groups().Items(), IsEmpty());
    EXPECT_TRUE(cx().EventsEnabled);
}

TEST_F(LineSymbols, ASettingThatASymbolCannotBeDrawnWithRefusesItBeforeAnyLineIsMarked)
{
    struct Case {
        std::string kind, field, value, message;
    };
    const std::string place = "(Konfig › Signatur › ";
    const Case cases[] = {{embankment, "TXT_Config_SigValues(1)", "0",
                           "SigBoesch_Create - Fehler: Im Feld „Maximallänge“ " + place +
                               "Böschung) bitte eine Zahl ungleich 0 angeben"},
                          {embankment, "TXT_Config_SigValues(2)", "",
                           "Das Feld „Länge der kurzen Linien“ " + place + "Böschung) enthält keine Zahl"},
                          {wall, "TXT_Config_SigValues(4)", "",
                           "Das Feld „Abstand der Teilstriche“ " + place + "Mauer) enthält keine Zahl"},
                          {fence, "TXT_Config_SigValues(6)", "",
                           "Das Feld „Strichlänge“ " + place + "Zaun) enthält keine Zahl"}};
    for (const auto& [kind, field, value, message] : cases) {
        const auto top = polyline({{0, 0}, {20, 0}});
        const auto foot = polyline({{0, 5}, {20, 5}});
        const std::string drawing = kind + pick(top) + (kind == fence ? "" : pick(foot));
        // `run` returns whole lines, so the value brings its own "\n", and `drawing` or "new" can
        // follow it directly below.
        const std::string sound = run("print " + field);

        EXPECT_THAT(run("set " + field + ' ' + value + '\n' + drawing), HasSubstr(message)) << field;
        EXPECT_THAT(recordsOf(top), IsEmpty()) << field;
        EXPECT_THAT(recordsOf(foot), IsEmpty()) << field;
        EXPECT_THAT(generated(), IsEmpty()) << field;
        EXPECT_THAT(doc().Groups().Items(), IsEmpty()) << field;

        // A symbol that is there stays as it is.
        run("set " + field + ' ' + sound + drawing);
        const Picture drawn = picture();
        ASSERT_THAT(drawn, Not(IsEmpty())) << field;
        // An update must check the settings before it removes the old lines, or the symbol would
        // be lost with nothing in its place.
        EXPECT_THAT(run("set " + field + ' ' + value + '\n' + updateAll), HasSubstr("wurde nicht erneuert: "))
            << field;
        EXPECT_THAT(picture(), shows(drawn)) << field;
        run("set " + field + ' ' + sound + "new");
    }
}

TEST_F(LineSymbols, LayersAreTheCurrentOneOrTheConfiguredOnes)
{
    const auto layers = [&] {
        std::vector<std::string> names;
        for (const auto& element : generated())
            names.push_back(element->Layer());
        return names;
    };
    const auto line = polyline({{0, 0}, {20, 0}});
    line->SetColor(5);
    // The move redraws the fence while "Gebäude" is current; the new ticks must keep the layer of
    // the old ones.
    run("command LAYER\n> Zäune\n" + fence + pick(line) + "command LAYER\n> Gebäude\n" +
        moving({line}, {0, 1}));
    EXPECT_THAT(layers(), ElementsAre("Zäune", "Zäune", "Zäune"));
    EXPECT_EQ(line->Layer(), "0");

    run("set CHK_Config_SigLayerChange 1\nset CHK_Config_SigLayerChange2 1\n" + updateAll);
    EXPECT_THAT(layers(), ElementsAre("Vexa_SZ1", "Vexa_SZ1", "Vexa_SZ1"));
    EXPECT_EQ(doc().Layers().Item("Vexa_SZ1")->Color(), 2);
    EXPECT_EQ(line->Layer(), "Vexa_SZ0");
    EXPECT_EQ(line->Color(), acByLayer);
    EXPECT_EQ(doc().ActiveLayer()->Name(), "Gebäude");
}

} // namespace
} // namespace vexa::test
