/*
 * Runs the point commands as a user would, through scripted fields, clicks and prompt answers, and
 * then looks at the blocks that result. In the scripts a line starting with ">" answers a prompt,
 * a bare ">" is an empty answer and "^C" cancels. Most of the tests import points first, change a
 * setting, run a command and compare block geometry, attribute texts and record entries. The plan
 * scale enters many of the expected numbers as a factor of scale/1000, so 250 gives 0.25.
 */
#include "foundation/geometry.h"
#include "host/application.h"
#include "platform/numbers.h"
#include "tests/points/points_test.h"

namespace vexa::test {
namespace {

// Both commands end with a line break, so that prompt answers can be appended directly.
const std::string renumber = "click CMD_AcadRenumberPoints\n";
const std::string interpolate = "click CMD_Point_InterpolateHeight\n";

class PointTools : public PointsTest {
protected:
    // Lists attribute 0, the point number, in the order of the blocks in the drawing.
    std::vector<std::string> numbers()
    {
        std::vector<std::string> found;
        for (const Block& block : blocks())
            found.push_back(shown(block, 0));
        return found;
    }

    Block dropSymbol(const std::string& group, const std::string& code, const std::string& position)
    {
        run(fmt::format("set COMB_AcadBlockCodeGroups {}\nset COMB_AcadBlockCodes {}\ndrag "
                        "CMD_DWGThumbNail_FileName\n> {}",
                        group, code, position));
        // After a cancelled drag this is the block that was last before, which the tests use to
        // show that nothing was added. The drawing must hold at least one block, since back() has
        // no meaning on an empty list.
        return blocks().back();
    }
};

TEST_F(PointTools, ADraggedSymbolIsScaledNumberedAndSelected)
{
    // The preset joins number and community with an @; they end up in attributes 0 and 3.
    run("set COMB_DWGProperties_MassStab 250\nset TXT_Point_VorgabePNr A9@53122");
    const Block block = dropSymbol("Grenzen", "GST", "33000000.5,5500000.5");
    EXPECT_EQ(block->Name() + ' ' + shown(block, 0) + ' ' + shown(block, 3), "GST A9 53122");
    EXPECT_EQ(block->ScaleFactors().x, 0.25);
    EXPECT_THAT(run("print properties"), HasSubstr("PNR = A9"));

    EXPECT_EQ(dropSymbol("Natur", "LAUBBAUM", "^C")->Handle(), block->Handle());
    EXPECT_EQ(shown(block, 0), "A9");
    // One number has been used up, A9, although there were two drags: the cancelled one must not
    // count on.
    EXPECT_EQ(run("print TXT_Point_VorgabePNr"), "A10@53122\n");
    // The cancelled drag must also leave these two AutoCAD variables at 0 and 1.
    EXPECT_EQ(doc().GetVariable("AUNITS"), Variant(0));
    EXPECT_EQ(doc().GetVariable("ATTREQ"), Variant(1));

    dropSymbol("Natur", "LAUBBAUM", "1,1");
    run("print properties\ncommand U");
    EXPECT_THAT(blocks(), SizeIs(1)) << "the record that the palette has added is no undo step";
}

TEST_F(PointTools, ThePickerShowsTheSymbolsDrawingAsItLiesOnDisk)
{
    const std::string file = cx().system.addinFolder + "\\Symbols\\Grenzen\\GST.dwg";
    run("set COMB_AcadBlockCodeGroups Grenzen\nset COMB_AcadBlockCodes GST");
    EXPECT_EQ(run("print CMD_DWGThumbNail_FileName"), file + '\n');
}

TEST_F(PointTools, ADraggedSymbolIsTurnedByItsRule)
{
    host();
    // Each row holds code, rule and angle. The row starting with an apostrophe must not count for
    // HYD, a blank after the code and a remark after # are tolerated, and the angle may have a
    // decimal comma.
    writeText("home/addin/SymbInsertRotFunctions.cfg",
              "EINLAUF;1;0\n' HYD;0;1\nHYD ;3;90,0 # quer\nKD;4;10\nMAST;7;30\nSCHIEBER;3\n");
    run("new\ncommand LINE\n> 33000000,5500000\n> 33000010,5500010\n>");

    // The line runs at 45 degrees. Rule 1 follows it, rule 3 adds its angle, 45 + 90 = 135, and
    // rule 4 stands across the line and adds its own, 45 + 90 + 10 = 145. Far from the line, with
    // the rule number 7 or without an angle, the symbol stays at 0.
    const struct {
        const char* code;
        const char* position;
        double degrees;
    } cases[] = {{"EINLAUF", "33000002,5500002", 45},
                 {"HYD", "33000004,5500004", 135},
                 {"KD", "33000004,5500004", 145},
                 {"HYD", "0,0", 0},
                 {"KD", "50,50", 0},
                 {"MAST", "33000006,5500006", 0},
                 {"SCHIEBER", "33000008,5500008", 0}};
    for (const auto& [code, position, degrees] : cases)
        EXPECT_NEAR(dropSymbol("Leitungen", code, position)->Rotation() * 180 / pi, degrees, 1e-4) << code;
}

TEST_F(PointTools, ADraggedSymbolCanFollowATwistedView)
{
    host();
    writeText("home/addin/SymbInsertRotFunctions.cfg", "KD;2;90\n");
    run("new");
    doc().SetVariable("VIEWTWIST", 0.5);
    // Rule 2 adds the view twist to its angle of 90 degrees.
    EXPECT_NEAR(dropSymbol("Leitungen", "KD", "0,0")->Rotation(), pi / 2 + 0.5, 1e-9);
    run("set CHK_BlockInsert_RotAngleToDisplay 1");
    // HYD has no row in this file, so the switch alone decides. It turns the symbol against the
    // twist, and -0.5 appears as 2 pi - 0.5.
    EXPECT_NEAR(dropSymbol("Leitungen", "HYD", "9,0")->Rotation(), 2 * pi - 0.5, 1e-9);
}

TEST_F(PointTools, TrafficSignsTakeTheScaleOfTheirKind)
{
    const std::pair<std::string, double> cases[] = {
        {"AL_AL_MAST_ALLGEMEIN", 2}, {"VT_VZ_MASTSICHT", 3}, {"VZ_HALT", 4}};
    run("set CHK_Config_Verkehr_SymbScaleFromTREL 1");
    // The three fields get 2, 3 and 4, in the order of the kinds in the cases above.
    for (int i = 0; i < 3; ++i)
        cx().form().setText(indexed("TXT_TrelCfg_SymbolScale", i), std::to_string(i + 2));
    for (const auto& [code, scale] : cases)
        EXPECT_EQ(dropSymbol("Verkehrszeichen", code, "0,0")->ScaleFactors().x, scale) << code;
}

TEST_F(PointTools, ABlockFromAToolPaletteIsScaledTurnedAndSelected)
{
    polyline({{5, 0}, {5, 9}});
    const Block block = survey({{"1", {5, 5}, "EINLAUF"}}).at(0);
    run("set COMB_DWGProperties_MassStab 200");
    // Reports the end of the command directly to the add-in, in place of a real drop from a tool
    // palette. The block was imported before the scale was set, so its new size can come from this
    // call alone.
    host().addin().EndCommand(host().editor().document(), "DROPGEOM");
    EXPECT_THAT(block->ScaleFactors(), near({0.2, 0.2, 0.2}));
    EXPECT_NEAR(block->Rotation(), pi / 2, 1e-6);
    EXPECT_THAT(host().selection(), SizeIs(1));
}

TEST_F(PointTools, RenumberingCountsOnFromThePreset)
{
    const auto made = survey({{"7", {0, 0}, "GST"}, {"7", {10, 0}, "GST"}, {"", {20, 0}}});
    // Three runs that are broken off: at the first prompt, by an unusable second answer, and at
    // the second prompt. None may have renumbered a point by then.
    run(renumber + "> ^C\n" + renumber + "> 5\n> egal\n" + renumber + "> 5\n> ^C");
    EXPECT_THAT(numbers(), ElementsAre("7", "7", ""));

    // M numbers all three points from the preset, which then stands at the next free number, 125.
    EXPECT_THAT(run("set TXT_Point_VorgabePNr 122@53122\n" + renumber + "> M\nprint TXT_Point_VorgabePNr"),
                HasSubstr("125@53122"));
    EXPECT_THAT(numbers(), ElementsAre("122", "123", "124"));
    EXPECT_EQ(shown(made[1], 3), "53122");
    EXPECT_EQ(item(made[2], 1), Variant("124"));
    EXPECT_EQ(item(made[2], 12), Variant("53122"));

    const auto line = polyline({{0, 50}, {9, 50}});
    // E numbers the points in the order they are picked, so the third gets A9 and the first A10.
    // The picked line uses up no number.
    run("set TXT_Point_VorgabePNr\n" + renumber + "> A9\n> E\n" + pick(made[2]) + pick(made[0]) + pick(line));
    EXPECT_THAT(numbers(), ElementsAre("A10", "123", "A9"));
    // A single undo takes back the whole run, not just the last point.
    run("command U");
    EXPECT_THAT(numbers(), ElementsAre("122", "123", "124"));
}

TEST_F(PointTools, HeightsBecomeElevationsAndPlainPoints)
{
    // Blocks are drawn at elevation 0 here, so the heights below have to come from the record. The
    // label, with its two decimals, would give 412.35.
    run("set CHK_BlockInsert_DrawBlockOnZ0 1\nset TXT_Config_DezimalPlacesHeight 2");
    const auto made = survey({{"1", {1, 1, 412.3456}}, {"2", {2, 2, 0}}, {"3", {3, 3, -0.5}}});

    // The height 0 counts as no height and gets no point, whereas -0.5 is a valid one.
    EXPECT_THAT(run("click CMD_AcadCreatePoints"), HasSubstr("2 Punkte erzeugt"));
    EXPECT_EQ(as<AcadPoint>(entities().back())->Coordinates(), (Point3{3, 3, -0.5}));
    run("click CMD_AcadPointsZtoHeight\nclick CMD_AcadDrawOrder");
    EXPECT_EQ(made[0]->InsertionPoint(), (Point3{1, 1, 412.3456}));
    // The points created before lay on top; now the last block does.
    EXPECT_EQ(entities().back()->Handle(), made.back()->Handle());
}

TEST_F(PointTools, HeightsAreInterpolatedOnAPlaneOrByDistance)
{
    // The large offsets with fractions give the coordinates a realistic size, where rounding
    // errors in the plane would show.
    const auto at = [](double x, double y, double z) { return Point3{33'000'000.1 + x, 5'500'000.3 + y, z}; };
    const auto made = survey({{"0", at(0, 0, 100)},
                              {"1", at(10, 0, 110)},
                              {"2", at(0, 10, 120)},
                              {"3", at(40, 0, 130)},
                              {"ohne", at(5, 5, 0)},
                              {"Ziel", at(20, 0, 0)}});
    const Block target = made.back();
    const double toThird = std::hypot(20, 10);

    // Three bases span a plane: z = 100 + x + 2y gives 120 at (20, 0), and the base without a
    // height is skipped. Otherwise each base is weighted by 1/distance. That holds for two bases,
    // for four, and for three in a row, which span no plane: (5 + 11 + 6.5) / 0.2 = 112.5.
    const std::pair<std::vector<int>, double> cases[] = {
        {{0, 1, 4, 2}, 120},
        {{0, 3}, 115},
        {{0, 1, 3}, (100.0 / 20 + 110.0 / 10 + 130.0 / 20) / 0.2},
        {{0, 1, 2, 3}, (100.0 / 20 + 110.0 / 10 + 120 / toThird + 130.0 / 20) / (0.2 + 1 / toThird)}};
    for (const auto& [bases, height] : cases) {
        std::string script = interpolate;
        for (const int base : bases)
            script += pick(made[base]);
        // The empty answer ends the choice of bases, and the next pick is the target. The target
        // keeps its height from one case to the next and has to be overwritten each time.
        run(script + ">\n" + pick(target) + ">");
        EXPECT_NEAR(numberOf(item(target, 4)).value(), height, 1e-6);
        // The label shows two decimals, so it may be off by half of the last one.
        EXPECT_NEAR(leadingNumberEitherMark(shown(target, 1)), height, 0.005);
    }

    // The second pick has no height, which leaves one base, too few to interpolate.
    EXPECT_THAT(run(interpolate + pick(made[0]) + pick(made[4]) + "> ^C"),
                HasSubstr("Zu wenig oder keine Basispunkte"));
    EXPECT_THAT(run(interpolate + pick(made[0]) + pick(made[1]) + ">\n" + pick(polyline({{0, 0}, {1, 1}}))),
                HasSubstr("Kein Vexa-Punkt angegeben"));
}

TEST_F(PointTools, LinesRunThroughRangesOrSingleNumbers)
{
    survey({{"a10", {10, 0, 1}}, {"A8", {8, 0, 2}}, {"A12", {12, 5, 3}}, {"A9", {9, 0, 4}}});
    // Returns the corners of the new polyline, or nothing if none was drawn, and checks that a run
    // adds at most one entity.
    const auto drawn = [&](int button, const std::string& answers) {
        const std::size_t before = entities().size();
        run(fmt::format("click CMD_AcadDraw_PlinePointToPoint({})\n{}", button, answers));
        EXPECT_LE(entities().size(), before + 1);
        return entities().size() > before ? as<AcadAnyPolyline>(entities().back())->Coordinates()
                                          : std::vector<Point3>();
    };

    // The range follows the numeric order A9, A10, A12 and ignores case; sorted as plain text, A9
    // would come last. Button 0 draws flat, button 1 with the heights.
    EXPECT_THAT(drawn(0, "> A9\n> a12"), ElementsAre(Point3{9, 0}, Point3{10, 0}, Point3{12, 5}));
    // A8 lies before A10, so the expected line runs from A10 on to the last point and not back to
    // A8.
    EXPECT_THAT(drawn(1, "> A10\n> A8\n> Nein"), ElementsAre(Point3{10, 0, 1}, Point3{12, 5, 3}));
    // Unknown numbers are passed over, and single points are joined in the order given. Cancelling
    // ends the input here but keeps the line, unlike in a range.
    EXPECT_THAT(drawn(1, "> fehlt\n> einzelpunkte\n> A12\n> X\n> A8\n> A9\n> ^C"),
                ElementsAre(Point3{12, 5, 3}, Point3{8, 0, 2}, Point3{9, 0, 4}));
    EXPECT_THAT(drawn(0, "> A9\n> A9"), IsEmpty());
    EXPECT_THAT(drawn(0, "> A9\n> ^C"), IsEmpty());
}

TEST_F(PointTools, TextsAreTurnedAsTheConfigurationSays)
{
    const auto made = survey({{"1", {0, 0}, "HYD"}, {"2", {9, 0}, "KD"}, {"3", {18, 0}, "MAST"}});
    for (const Block& block : made)
        block->SetRotation(200 * pi / 180);
    const std::string click = "click CMD_Point_Textlesbar";

    EXPECT_THAT(run("set TXT_Config_TextLesbarFunction\n" + click), HasSubstr("Bitte Konfigurationsdatei"));
    // The file is named before it exists, which gives a different message from the empty setting
    // above.
    EXPECT_THAT(run("set TXT_Config_TextLesbarFunction Eigene.cfg\n" + click),
                HasSubstr("Fehler beim Einlesen"));

    // The code may differ in case and have a blank behind it. The blank before the 1 of MAST makes
    // that row ineffective, and the apostrophe does the same for the next one.
    writeText("home/addin/Eigene.cfg", "hyd;1\nKD ;2\nMAST; 1\n'MAST;1\n\"(setq boese 1)\"\\;1\n");
    run(click);
    const auto degrees = [&](int i) { return made[i]->GetAttributes()[0]->Rotation() * 180 / pi; };
    // Rule 1 turns the text by half a circle, 200 - 180 = 20, and rule 2 sets it level. MAST has
    // no effective row and stays at 200.
    EXPECT_NEAR(degrees(0), 20, 1e-9);
    EXPECT_NEAR(degrees(1), 0, 1e-9);
    EXPECT_NEAR(degrees(2), 200, 1e-9);
}

TEST_F(PointTools, SymbolsFollowANewScaleUnlessTheirCodeSaysNo)
{
    defineCode("FEST", "SCALETOPLANSCALE:0");
    run("new");
    const auto made = survey({{"1", {100, 200}}, {"2", {0, 0}, "FEST"}});
    const Point3 offset = made[0]->GetAttributes()[0]->InsertionPoint() - Point3{100, 200};

    run("set COMB_DWGProperties_MassStab 250\nclick CMD_DWGProperties_UpdateMassstab");
    EXPECT_EQ(made[0]->ScaleFactors().x, 0.25);
    // The number has to move towards the insertion point by the same factor, or it would drift
    // away from the smaller symbol.
    EXPECT_THAT(made[0]->GetAttributes()[0]->InsertionPoint(), near(Point3{100, 200} + offset * 0.25));
    EXPECT_EQ(made[1]->ScaleFactors().x, 1);
}

TEST_F(PointTools, APointKeepsTheScaleGivenInThePaletteWhenTheDrawingScaleChanges)
{
    const auto made = survey({{"1", {33'000'100, 5'500'200}}, {"2", {33'000'000, 5'500'000}}});
    run(select(made[0]) + "property PunktSkalierung = 2.5\nselect");
    EXPECT_EQ(made[0]->ScaleFactors().x, 2.5);

    run("set COMB_DWGProperties_MassStab 500\nclick CMD_DWGProperties_UpdateMassstab");
    EXPECT_EQ(made[0]->ScaleFactors(), (Point3{1.25, 1.25, 1.25}));
    // The record keeps the scale as given, without the plan scale. The block size is worked out
    // anew from it, 2.5 * 0.5 = 1.25, so repeated changes do not add up.
    EXPECT_EQ(item(made[0], 8), Variant(2.5));
    EXPECT_EQ(made[1]->ScaleFactors().x, 0.5);
    EXPECT_EQ(item(made[1], 8), Variant(1.0));
}

TEST_F(PointTools, AdaptingToTheScaleRefusesBadFieldsBeforeItChangesAnything)
{
    // A point without a record gets a new one, with the decimals of the height labels.
    const Block bare = survey({{"1", {33'000'100, 5'500'200}}}).at(0);
    // Leaves just the application name, which removes the record.
    bare->SetXData({{1001, "VexaPoint"}});
    const std::string adapt = "set COMB_DWGProperties_MassStab 500\nclick CMD_DWGProperties_UpdateMassstab";
    // The settings stay in force from one case to the next. The third sets the decimals back to 2,
    // so that from there on LTScale alone is at fault.
    const std::pair<std::string, std::string> refusals[] = {
        {"set TXT_Config_DezimalPlacesHeight abc", "„Dezimalstellen“ (Konfig › Symbol › Höhenbeschriftung) "
                                                   "enthält keine Zahl"},
        {"set TXT_Config_DezimalPlacesHeight -1",
         "Im Feld „Dezimalstellen“ (Konfig › Symbol › "
         "Höhenbeschriftung) bitte eine ganze Zahl von 0 bis 15 angeben"},
        {"set TXT_Config_DezimalPlacesHeight 2\nset TXT_DWGProperties_LTScale abc", "„LTScale“"},
        {"set TXT_DWGProperties_LTScale -5", "Im Feld „LTScale“"},
        {"set TXT_DWGProperties_LTScale 1e30", "bitte eine Zahl von 0,001 bis 1000 angeben"}};
    for (const auto& [setting, message] : refusals) {
        const std::string said = run(setting + '\n' + adapt);
        EXPECT_THAT(said, AllOf(HasSubstr("Fehler] Anpassen an Massstab nicht ausgeführt: "),
                                HasSubstr(message), Not(HasSubstr("fertig"))));
        // Symbol size, record and line type scale are all looked at, because a late refusal could
        // leave any of them changed.
        EXPECT_EQ(bare->ScaleFactors().x, 1) << setting;
        EXPECT_THAT(bare->GetXData("VexaPoint"), IsEmpty()) << setting;
        EXPECT_EQ(doc().GetVariable("LTSCALE"), Variant(1.0)) << setting;
    }

    run("set TXT_DWGProperties_LTScale 2\n" + adapt);
    EXPECT_EQ(bare->ScaleFactors().x, 0.5);
    // The new record takes its decimals from the setting, which the third refusal left at 2.
    EXPECT_EQ(item(bare, 10), Variant(2));
    EXPECT_EQ(doc().GetVariable("LTSCALE"), Variant(1.0));
}

TEST_F(PointTools, ThePaletteRefusesAPointScaleThatIsNoSize)
{
    const Block block = survey({{"1", {33'000'100, 5'500'200}}}).at(0);
    // -1 and 0 lie below the range; 1e30 is a readable number but far above it. The message also
    // names the scale that stays in force.
    for (const char* scale : {"-1", "0", "1e30"}) {
        EXPECT_THAT(
            failureOf(select(block) + "property PunktSkalierung = " + scale),
            HasSubstr("Als PunktSkalierung bitte eine Zahl von 0,001 bis 1000 angeben. Es bleibt 1."));
        EXPECT_EQ(block->ScaleFactors().x, 1) << scale;
        EXPECT_EQ(item(block, 8), Variant(1.0)) << scale;
    }
}

} // namespace
} // namespace vexa::test
