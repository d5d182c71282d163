/*
 * Follows a point symbol from its definition text to the drawn block and back. Definitions are
 * parsed into the catalogue, an import draws blocks from it, and the tests then read, repair, edit
 * or exchange those blocks. Three stores are held against each other: the attribute texts, the
 * VexaPoint record with the exact values, and the block's own position, scale and rotation. A
 * definition has to be written before the "new" that loads it, and the survey comes after that.
 * Record entries are addressed by position, for example 4 for the height, 6 for the code and 10
 * for the decimals.
 */
#include "foundation/geometry.h"
#include "platform/numbers.h"
#include "points/attributes.h"
#include "points/catalogue.h"
#include "points/collection.h"
#include "points/point_data.h"
#include "tests/points/points_test.h"

namespace vexa::test {
namespace {

using testing::FieldsAre;

class PointModel : public PointsTest {};

TEST_F(PointModel, DefinitionFilesAreReadAndABadOneCostsOnlyItsCode)
{
    // The text mixes spellings the parser has to cope with: a lower-case key, blanks around a
    // value, a second colon with a rest behind it, trailing letters after a number, a decimal
    // comma, and ATT lines with two or three brace pairs.
    defineCode("Gut",
               "# GROUP:nein\n GROUP:nein\ngroup: natur :Rest\nAUTOROTATE:2.7x\nAUTOROTATEANGLE:90,0\n"
               "ATT: a {V}{}{<PNR>-< KGNR >}\nSCALETOPLANSCALE:0\nATT:b{}{<EXTRA>}\nATT:c{V}{}{<HOEHE>}");
    // One fault each: a word where a number belongs, a number above 32767, and two attribute names
    // that differ in case alone.
    const std::pair<std::string, std::string> faults[] = {{"KeineZahl", "OUTPUTTOASCII:ja"},
                                                          {"ZuGross", "ISLABEL:40000"},
                                                          {"Doppelt", "ATT:a{}{}{}\nATT:A{}{}{}"}};
    for (const auto& [code, definition] : faults)
        defineCode(code, definition);
    const std::string debug = run("new\nprint TXT_Debug");

    for (const auto& [code, definition] : faults) {
        // The faulty code must be missing from the points while Gut, loaded in the same run, is
        // still found below.
        EXPECT_FALSE(Block_IsVexaPoint(points(), code));
        EXPECT_THAT(debug, HasSubstr(code + ".cfg: "));
    }
    const Type2Block* code = points().BlockCatalogue.find("GUT");
    ASSERT_TRUE(code);
    // 2.7x is read as its leading number 2.7 and rounded to 3, not cut to 2.
    EXPECT_EQ(code->AutoRotate, 3);
    EXPECT_DOUBLE_EQ(code->AutoRotateAngleRad, pi / 2);
    EXPECT_FALSE(Block_IsScaleToPlanscale(points(), "Gut"));
    const auto reads = [](const char* text) { return testing::Field(&Template::text, text); };
    // The second and third brace pairs become the two templates, and a pair left out, as for b,
    // reads as empty. The last field is true for c, whose third pair is <HOEHE>, and false for a,
    // although both carry a V.
    EXPECT_THAT(std::vector(code->Attributes.begin(), code->Attributes.end()),
                ElementsAre(FieldsAre("a", 0, reads(""), reads("<PNR>-< KGNR >"), false),
                            FieldsAre("b", 1, reads("<EXTRA>"), reads(""), false),
                            FieldsAre("c", 2, reads(""), reads("<HOEHE>"), true)));
    // Blanks inside a placeholder do not count, so "< KGNR >" is found as KGNR. A name that comes
    // from a definition, such as EXTRA, is entered in the shared properties too.
    EXPECT_TRUE(points().BlockProperties.find("EXTRA") && code->Properties.find("KGNR"));
    // "natur" joins the existing group NATUR instead of opening a second one, and the block keeps
    // the spelling Gut in the list.
    EXPECT_THAT(points().BlockGroups.find("NATUR")->BlockNameList,
                testing::UnorderedElementsAre("Gut", "LAUBBAUM", "NADELBAUM"));
}

TEST_F(PointModel, EveryStarterSymbolHasTheAttributesThatItsDefinitionNames)
{
    std::vector<Surveyed> surveyed;
    // The codes come from the catalogue itself, so a symbol added to the starter set is tested
    // without a change here.
    for (const Type2Block& code : points().BlockCatalogue)
        surveyed.push_back({"", {}, code.BlockName});
    const auto made = survey(surveyed);
    ASSERT_THAT(made, SizeIs(surveyed.size()));
    // The drawing may hold more attributes than the definition names, but never fewer, because
    // definition entries refer to attributes by index.
    for (const Block& block : made)
        EXPECT_THAT(block->GetAttributes(),
                    SizeIs(testing::Ge(points().BlockCatalogue.find(block->Name())->Attributes.size())))
            << block->Name();
}

TEST_F(PointModel, TemplatesSayWhereAValueStands)
{
    defineCode("MIX", "ATT:a{}{}{<PNR>-<KGNR>}\nATT:b{}{<HOEHE>}{}\nATT:c{}{}{Linie <LCODE>}");
    run("new");
    const Block block = survey({{"12", {0, 0, 5}, "MIX"}}).at(0);
    // Returns the text of attribute 0 whatever the placeholder, so the result says something about
    // PNR and KGNR alone.
    const auto write = [&](const char* placeholder, const char* value) {
        Point_AttributeValue(points(), *block, placeholder, {value});
        return shown(block, 0);
    };

    // The import has filled in 12; writing the second placeholder keeps it and adds the dash from
    // the template. The lower-case name finds KGNR.
    EXPECT_EQ(write("kgnr", "345"), "12-345");
    block->GetAttributes()[2]->SetTextString("Linie 4");
    write("LCODE", "9");
    const TypeVexaPoint point = Point_GetPropertiesFromBlock(points(), *block);
    // Reading splits "12-345" at the dash of the template into number and community. The line code
    // comes back as the whole text "Linie 4", prefix included, even after the write of 9.
    EXPECT_EQ(point.PointNumber + ' ' + point.PointKGNumber + ' ' + point.PointLCode, "12 345 Linie 4");
    EXPECT_EQ(point.Z, 5) << "from the tag";
    EXPECT_FALSE(Point_AttributeVisible(points(), *block, "HOEHE", true));

    // An emptied second value takes its dash along, giving "12" and not "12-".
    EXPECT_EQ(write("KGNR", ""), "12");
    EXPECT_EQ(write("PNR", ""), "12") << "an attribute is never emptied";
}

TEST_F(PointModel, ADamagedRecordIsCompletedFromTheBlock)
{
    const Block block = survey({{"1", {0, 0, 7.891}, "hyd"}}).at(0);
    // This record, fresh from the import, is the yardstick for the repairs below.
    const XData whole = block->GetXData("VexaPoint");
    const auto repaired = [&](const XData& damaged, Repair repair) {
        block->SetXData(damaged);
        Point_XData_GetOrRepair(points(), *block, repair);
        return block->GetXData("VexaPoint");
    };
    XData longer = whole;
    longer.push_back({1000, "mehr"});
    EXPECT_EQ(repaired(longer, Repair::InDrawing), whole);
    // Twelve entries are too few, since the full record reaches at least position 12. The repair
    // has to rebuild the lost tail from the block.
    EXPECT_EQ(repaired({whole.begin(), whole.begin() + 12}, Repair::InDrawing), whole);
    // A record cut down to its application name reads back as empty. Repair in memory must leave
    // it so, because it may not write to the drawing.
    EXPECT_THAT(repaired({whole.front()}, Repair::InMemory), IsEmpty());

    block->GetAttributes()[1]->SetTextString("123,45");
    repaired({whole.front()}, Repair::InDrawing);
    // With the record gone, the height is taken from the attribute text, decimal comma included,
    // so the imported 7.891 is lost for good.
    EXPECT_EQ(item(block, 4), Variant(123.45));
    EXPECT_EQ(item(block, 6), Variant("HYD"));

    XData withoutHeight = whole;
    // A stored height of 0 counts as missing. Reading then falls back to the text 123,45 and also
    // writes the value into the record, so this read changes the drawing.
    withoutHeight[4].value = 0.0;
    block->SetXData(withoutHeight);
    EXPECT_EQ(Point_GetPropertiesFromBlock(points(), *block, {.heightFromXData = true}).Z, 123.45);
    EXPECT_EQ(item(block, 4), Variant(123.45));
}

TEST_F(PointModel, TheExactHeightIsTheMasterAndIsReadOnALockedLayerToo)
{
    const Block block = survey({{"1", {0, 0, 412.3456}}}).at(0);
    block->GetAttributes()[1]->SetTextString("123,45");
    // Record and text disagree here. The record wins with 412.3456, and the text is rewritten from
    // it as 412.35.
    EXPECT_EQ(exactHeight(points(), *block), 412.3456);
    EXPECT_EQ(shown(block, 1), "412.35");

    block->SetXData({{1001, "VexaPoint"}});
    // Without a record the height has to come from the text, and the locked layer must not turn
    // this read into an error. The two-decimal 412.35 is all that is left of 412.3456.
    doc().Layers().Item(block->Layer())->SetLock(true);
    EXPECT_EQ(exactHeight(points(), *block), 412.35);
}

TEST_F(PointModel, TheCadastralCommunityTellsEqualNumbersApart)
{
    const auto made = survey({{"17", {1, 0}, "GST"}, {"17", {2, 0}, "GST"}, {"", {3, 0}}, {"", {4, 0}}});
    Point_AttributeValue(points(), *made[1], "KGNR", {"1234"});

    EXPECT_TRUE(Point_GetPointCollection(points()));
    EXPECT_THAT(takeTranscript(), AllOf(HasSubstr("Doppelte Punktnummern gefunden"), HasSubstr("17,")));
    // Four blocks give three entries: the second 17 is dropped in favour of the first, while the
    // two points without a number are both kept.
    EXPECT_EQ(points().PointCollection.size(), 3);
    EXPECT_EQ(points().PointCollection.find("17")->X, 1);

    run("set CHK_Point_KGNrUsed 1");
    Point_GetPointCollection(points());
    EXPECT_THAT(takeTranscript(), Not(HasSubstr("Doppelte")));
    // With the switch set, the community joins the key as number@community, so the two 17s no
    // longer collide.
    EXPECT_EQ(points().PointCollection.find("17@1234")->X, 2);
}

TEST(PointNumbers, CountOnAndSort)
{
    // Only the digits at the end count on, so 1.9 becomes 1.10 and not 2.0. Leading zeros keep the
    // width, and a number without final digits gets a 1 appended.
    const std::pair<const char*, const char*> successors[] = {{"", "1"},      {"A", "A1"},   {"A9", "A10"},
                                                              {"199", "200"}, {"99", "100"}, {"1.9", "1.10"},
                                                              {"009", "010"}, {"Ü", "Ü1"}};
    for (const auto& [number, next] : successors)
        EXPECT_EQ(Point_NextNumber(number), next);

    // The first part is the sort key: a plain number is padded to 15 digits so that text order
    // equals numeric order. A number that already has leading zeros stays as it is.
    EXPECT_EQ(sortListEntry({.PointNumber = "5", .AcadHandle = "2A1"}), "000000000000005||5||2A1");
    EXPECT_EQ(sortListEntry({.PointNumber = "007", .AcadHandle = "2A1"}), "007||007||2A1");
}

TEST_F(PointModel, AHeightNeverLosesItsDecimalMark)
{
    // Neither an empty separator nor a digit can mark decimals: 516.64 would turn into 51664 or
    // 516064. The point stands in for both.
    for (const std::string separator : {"", "0"}) {
        run("set TXT_Config_DezimalPlacesSep " + separator);
        EXPECT_EQ(Point_FormatHeight(cx(), 516.64, 2), "516.64") << separator;
    }
}

TEST_F(PointModel, ThePaletteShowsAndEditsAPoint)
{
    run("set COMB_DWGProperties_MassStab 500\nset TXT_Config_DezimalPlacesSep .");
    const Block block = survey({{"17", {33'000'001.5, 5'500'002.25, 412.3456}, "KD"}}).at(0);
    // The palette writes a decimal comma although the configured separator is a point; that
    // setting shows in the attribute text, 400.123 below. KGNR and LCODE must not appear for this
    // code.
    EXPECT_THAT(run(select(block) + "print properties"),
                AllOf(HasSubstr("PunktGruppe = Leitungen"), HasSubstr("PunktCode (Leitungen) = KD"),
                      HasSubstr("PNR = 17"), HasSubstr(fmt::format("PunktDB-ID = {}", block->ObjectID())),
                      HasSubstr("Att: DESC sichtbar"), Not(HasSubstr("(Natur)")), Not(HasSubstr("KGNR")),
                      Not(HasSubstr("Att: LCODE")), HasSubstr("Rechtswert (Welt-X) = 33000001,5\n"),
                      HasSubstr("Hochwert (Welt-Y) = 5500002,25\n"), HasSubstr("HOEHE = 412,3456\n")));

    run("property Rechtswert (Welt-X) = 33000010.125\nproperty PunktSkalierung = 2,5\nproperty DESC = "
        "Schächte\n"
        "property HOEHE = 400.12345\nproperty HOEHE: Dezimalstellen = 3\nproperty Att: PNR sichtbar = Nicht "
        "sichtbar");
    // The new easting is taken over, but the height edit leaves the block's own Z at 412.3456.
    EXPECT_EQ(block->InsertionPoint(), (Point3{33'000'010.125, 5'500'002.25, 412.3456}));
    // The given 2.5 is multiplied by the plan scale, 500/1000, which makes 1.25.
    EXPECT_EQ(block->ScaleFactors(), (Point3{1.25, 1.25, 1.25}));
    EXPECT_EQ(shown(block, 3), "Schächte");
    EXPECT_EQ(shown(block, 1), "400.123");
    EXPECT_EQ(item(block, 4), Variant(400.12345));
    EXPECT_FALSE(block->GetAttributes()[0]->Visible());

    const auto revision = drawing().revision();
    EXPECT_THAT(
        run(select(block) + "print properties"),
        AllOf(HasSubstr("Rechtswert (Welt-X) = 33000010,125\n"), HasSubstr("PunktSkalierung = 2,5\n")));
    EXPECT_EQ(drawing().revision(), revision) << "looking changes nothing";
}

TEST_F(PointModel, AHeightEditIsAppliedWholeOrRefusedBeforeAnythingChanges)
{
    const auto made =
        survey({{"1", {33'000'100, 5'500'200, 123.4567}}, {"2", {33'000'110, 5'500'200, 123.4567}}});
    // A negative count stands for the configured decimals, as older records hold it; the second point was
    // placed by hand and has no record.
    const Block imported = made[0];
    XData record = imported->GetXData("VexaPoint");
    // Position 10 holds the decimals; the negative value makes this point depend on the configured
    // count, just as the point without a record does.
    record[10].value = -3;
    imported->SetXData(record);
    const Block placed = made[1];
    placed->SetXData({{1001, "VexaPoint"}});
    // Joins the visible text and the whole record, so that a half-applied edit shows up in either.
    const auto state = [&](const Block& block) {
        std::string text = shown(block, 1);
        for (const XDataItem& entry : block->GetXData("VexaPoint"))
            text += '|' + textOf(entry.value);
        return text;
    };
    const auto edit = [&](const Block& block, const std::string& row, const std::string& value) {
        return failureOf(select(block) + "property " + row + " = " + value);
    };

    // The nearest values outside 0 to 15. A bad setting must stop the height edit before the
    // record or the text is touched.
    for (const char* configured : {"-1", "16"}) {
        run(fmt::format("set TXT_Config_DezimalPlacesHeight {}", configured));
        for (const Block& block : made) {
            const std::string before = state(block);
            EXPECT_THAT(edit(block, "HOEHE", "77,777"),
                        HasSubstr("Im Feld „Dezimalstellen“ (Konfig › Symbol › Höhenbeschriftung) bitte eine "
                                  "ganze Zahl von 0 bis 15 angeben"))
                << configured;
            EXPECT_EQ(state(block), before) << configured;
        }
    }

    run("set TXT_Config_DezimalPlacesHeight 2");
    const std::pair<const char*, const char*> refusals[] = {
        {"16", "Im Feld „HOEHE: Dezimalstellen“ bitte eine ganze Zahl von 0 bis 15 angeben"},
        {"-3", "Im Feld „HOEHE: Dezimalstellen“ bitte eine ganze Zahl von 0 bis 15 angeben"},
        {"100000", "\"100000\" ist keine gültige Zahl für HOEHE: Dezimalstellen"}};
    // 100000 fails earlier than the other two, as no valid number at all, hence the different
    // message.
    for (const auto& [decimals, message] : refusals) {
        const std::string before = state(imported);
        EXPECT_THAT(edit(imported, "HOEHE: Dezimalstellen", decimals), HasSubstr(message));
        EXPECT_EQ(state(imported), before) << decimals;
    }
    for (const Block& block : made) {
        // An empty message means that the edit went through. Text and record part ways as
        // intended: 77.78 is shown, 77.777 is stored, and the point placed by hand gains a record.
        EXPECT_EQ(edit(block, "HOEHE", "77,777"), "");
        EXPECT_EQ(shown(block, 1), "77.78");
        EXPECT_EQ(item(block, 4), Variant(77.777));
    }
}

TEST_F(PointModel, ANewCodeExchangesTheBlockAndNeverLosesThePoint)
{
    const Block old = survey({{"17", {10, 20, 30.123456}, "KD"}}).at(0);
    old->SetRotation(1);
    // Moves the number away from its default place; the exchange has to carry this position over
    // to the new block.
    old->GetAttributes()[0]->SetInsertionPoint({15, 25, 30});
    const std::string layer = old->Layer();
    const std::string exchange = select(old) + "property PunktCode (Leitungen) = HYD\n";

    // The second change is made while the old block is still selected, so it has to reach the HYD
    // block that replaced it. The bare select clears the selection before the blocks are counted.
    run(exchange + "property PunktCode (Leitungen) = MAST\nselect");
    ASSERT_THAT(blocks(), SizeIs(1));
    const Block block = blocks().front();
    EXPECT_EQ(block->Name() + ' ' + shown(block, 0) + ' ' + block->Layer(), "MAST 17 " + layer);
    EXPECT_NEAR(block->Rotation(), 1, 1e-12);
    EXPECT_THAT(block->GetAttributes()[0]->InsertionPoint(), near({15, 25, 30}));
    // The loss of digits comes from the import line, which writes four decimals, and not from the
    // exchange.
    EXPECT_EQ(item(block, 4), Variant(30.1235));
    EXPECT_EQ(item(block, 6), Variant("MAST"));

    // Two exchanges, two undo steps, and the first block is back.
    run("command U\ncommand U");
    EXPECT_TRUE(old->Exists());
    run(exchange + "command U\nselect");
    EXPECT_TRUE(old->Exists()) << "undone before the selection changed";

    // Without its drawing HYD cannot be inserted, so the exchange has to fail with the old block
    // untouched.
    std::filesystem::remove("home/addin/Symbols/Leitungen/HYD.dwg");
    failureOf(exchange);
    run("select");
    EXPECT_TRUE(old->Exists());
    EXPECT_THAT(blocks(), SizeIs(1));
}

TEST_F(PointModel, WhileThePaletteShowsAReplacedBlockThePointIsItsSuccessor)
{
    const Block old = survey({{"17", {10, 20, 30}, "KD"}}).at(0);
    run(select(old) + "property PunktCode (Leitungen) = HYD\nproperty PNR = 18");
    Point_GetPointCollection(points());
    // The replaced block must not be counted beside its successor while the selection still names
    // it.
    EXPECT_EQ(points().PointCollection.size(), 1);

    run("select");
    ASSERT_THAT(blocks(), SizeIs(1));
    EXPECT_EQ(shown(blocks().front(), 0), "18");
}

TEST_F(PointModel, AnExchangeThatFailsHalfWayLeavesOnlyTheOldBlock)
{
    // The new block refuses this record once it is inserted.
    const Block old = survey({{"17", {10, 20, 30}, "KD"}}).at(0);
    old->SetXData({{1001, "VexaPoint"}, {1000, "17"}, {1000, "keine Zahl"}});
    EXPECT_THAT(failureOf(select(old) + "property PunktCode (Leitungen) = HYD"),
                HasSubstr("konnte nicht geändert werden"));
    run("select");
    EXPECT_TRUE(old->Exists());
    EXPECT_THAT(blocks(), SizeIs(1));
}

} // namespace
} // namespace vexa::test
