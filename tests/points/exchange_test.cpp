/*
 * Drives the import and export of fixed-column point files through the add-in's own fields and
 * buttons, and compares messages, drawing and written files. Most tests build their file from
 * Surveyed lines, import it, often save and reopen the drawing, and then look at the blocks or
 * export them again. Other tests cover reading and writing a single line, the store of column
 * formats and the dropping of DXF files. Settings, codes and formats must be in place before the
 * import that uses them, and failing runs are checked for leaving existing files and drawings as
 * they were.
 */
#include "platform/numbers.h"
#include "platform/text.h"
#include "points/ascii_lines.h"
#include "points/insertion.h"
#include "tests/points/points_test.h"
#include "tests/support/dxf_check.h"
#include "workbench/system/atomic_file.h"

#include <set>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;

// The export takes its file name from the import's field, so both directions share one setting.
const std::string exportTo = "set TXT_AsciiImport_FileName aus.asc\nclick CMD_AsciiExport\n";
// Answers the export's selection prompt with all objects, then ends the selection with an empty
// line.
const std::string everything = "> all\n>\n";
const std::string formatStore = "home/addin/AsciiFormats.dat";

class PointFiles : public PointsTest {};

TEST_F(PointFiles, AFieldSurveySurvivesImportSaveOpenAndExport)
{
    const auto sample = sampleFile("points/orangery_topo_2010.csv");
    if (!sample)
        GTEST_SKIP() << withoutSamples();

    // The first word of the surveyor's code names the symbol, and the whole of it is the description.
    std::string file =
        Surveyed{"Ü1", {33'000'000.1234, 5'500'000.9876, -1.2345}, "LAUBBAUM", "Größe Eiche"}.line();
    // The codes already defined. A code that occurs on many points gets its symbol once, at its
    // first insertion into the set.
    std::set<std::string> codes;
    for (const std::string& row : split(readText(*sample), "\n")) {
        const auto fields = split(row, ",");
        // Passes over the heading and rows too short to hold a code.
        if (fields.size() < 5 || fields[0] == "Point")
            continue;
        const std::string code = split(fields[4], " ").front();
        // The sample gives the northing before the easting, so the fields 2 and 1 change places
        // here.
        file += Surveyed{fields[0],
                         {std::stod(fields[2]), std::stod(fields[1]), std::stod(fields[3])},
                         code,
                         trim(fields[4])}
                    .line();
        if (codes.insert(code).second)
            defineCode(code, "ATT:Nummer{V}{}{<PNR>}\nATT:Hoehe{V}{}{<HOEHE>}");
    }
    // The add-in takes in its symbols when it starts anew, so the codes have to be defined before
    // this.
    run("new");

    // The sample's 689 points and the one put in front, whose umlauts, negative height and four
    // decimals the sample need not contain.
    EXPECT_THAT(importText(file), HasSubstr("690 Punkte importiert"));
    // Reopening makes the export work from what was saved, not from what the import still held in
    // memory.
    reopen();
    EXPECT_EQ(dxfFaults("reopened.dxf"), "");
    EXPECT_THAT(run(exportTo + everything), HasSubstr("690 Punkte exportiert"));
    EXPECT_EQ(readText("aus.asc"), file);
}

TEST_F(PointFiles, ACodeWithoutASymbolComesOutAsItWentIn)
{
    const std::string file = Surveyed{"1", {1, 2, 3}, "Böschung OK"}.line();
    importText(file + Surveyed{"2", {4, 5, 6}, "FREMD"}.line());
    // Changes the code in the record of the second point while its block stays the same. The
    // export must write GEL, so it takes the code from the record and not from the symbol's name.
    run(select(blocks().at(1)) + "property PunktCode (Aufnahme) = GEL");
    reopen();
    run(exportTo + everything);
    EXPECT_EQ(readText("aus.asc"), (file + Surveyed{"2", {4, 5, 6}, "GEL"}.line()));
}

/// The count that the import's box gives.
int importedIn(const std::string& said)
{
    // Takes the digits between the blank before "Punkte" and the one before that: "] 10 Punkte
    // importiert" gives 10. Without such a message the result is -1, which no number of blocks
    // equals.
    const auto end = said.find(" Punkte importiert");
    const auto start = said.rfind(' ', end - 1);
    return end == said.npos ? -1 : std::stoi(said.substr(start + 1, end - start - 1));
}

TEST_F(PointFiles, WhatTheBoxCountsIsWhatTheSavedDrawingHolds)
{
    // Real codes hold characters that no layer name may. The layer stands for the code; the record keeps it.
    const std::pair<std::string, std::string> codes[] = {
        {"ZAUN/HOLZ", "0_ZAUN_HOLZ"}, {"B,25", "0_B_25"},       {"a<b>c", "0_a_b_c"}, {R"(x\y"z)", "0_x_y_z"},
        {"k:l;m", "0_k_l_m"},         {"q?r*s|t", "0_q_r_s_t"}, {"u=v`w", "0_u_v_w"}, {"Tab\tZ", "0_Tab_Z"},
        {"Ctl\x01Z", "0_Ctl_Z"},      {"Größe", "0_Größe"}};
    std::string file;
    for (std::size_t i = 0; i < std::size(codes); ++i)
        file += Surveyed{std::to_string(i + 1), {33'000'000.5 + i, 5'500'000.5, 1}, codes[i].first}.line();
    // An easting without a northing would lie at northing 0.
    std::string halfLine = Surveyed{"99", {33'000'099.5, 5'500'000.5, 1}}.line();
    // Blanks the columns 25 to 38, which hold the northing, and leaves the length of the line as
    // it was.
    halfLine.replace(24, 14, 14, ' ');

    const std::string said = importText(file + halfLine);
    EXPECT_THAT(said, HasSubstr("] 10 Punkte importiert, 1 Zeile ohne Rechts- oder Hochwert übersprungen\n"));
    reopen();
    const std::vector<Block> made = blocks();
    // The count comes from the message, so that the box and the saved drawing are held against
    // each other and not merely against a constant.
    ASSERT_THAT(made, SizeIs(importedIn(said)));
    // Blocks come in the order of the file's lines, which lets the index pair them with their
    // codes. The forbidden characters turn into underscores one for one in the layer's name, while
    // item 6 of the record has the code untouched.
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        const Block& block = made[i];
        EXPECT_EQ(block->Layer(), codes[i].second);
        EXPECT_EQ(item(block, 6), Variant(codes[i].first));
        EXPECT_EQ(block->InsertionPoint().y, 5'500'000.5);
    }
    EXPECT_EQ(doc().ActiveLayer()->Name(), "0");
}

TEST_F(PointFiles, APointThatCannotBeWrittenWholeLeavesNothing)
{
    // No layer name may be that long.
    host();
    // The code takes the columns 51 to 350, so that all 300 letters reach the layer's name instead
    // of being cut off while reading.
    writeText(formatStore, "Lang|1|10|11|24|25|38|39|48|0|0|51|350|.|.|.\n");
    const std::string line = Surveyed{"1", {33'000'000.5, 5'500'000.5, 1}, std::string(300, 'L')}.line();
    run("new");
    const std::string said = importText(line + Surveyed{"2", {33'000'001.5, 5'500'000.5, 1}, "PP"}.line());
    EXPECT_THAT(said,
                AllOf(HasSubstr("] 1 Punkte importiert, 1 Punkt nicht eingefügt (Zeile 1: der Layer „0_LLL"),
                      HasSubstr("“ lässt sich nicht anlegen)\n")));
    reopen();
    // The first point's block must not stay behind when its layer fails, and the second point must
    // still be imported.
    ASSERT_THAT(blocks(), SizeIs(importedIn(said)));
    EXPECT_EQ(blocks()[0]->Layer(), "0_PP");
}

TEST_F(PointFiles, PointsWithoutASymbolAreCountedAndNamed)
{
    // FREMD has no symbol, so both its points fall back on the default code QPT13; PP has one and
    // is imported in all three cases.
    const std::string file = Surveyed{"1", {1, 2, 3}, "FREMD"}.line() +
                             Surveyed{"2", {3, 4, 5}, "PP"}.line() + Surveyed{"3", {5, 6, 7}, "FREMD"}.line();
    const std::string counted = "] 1 Punkte importiert, 2 Punkte nicht eingefügt (zuerst Zeile 1: ";
    // The default code's drawing goes while the add-in runs, then it is missing from the folder, then the
    // default code names nothing.
    host();
    // The cases build on this removal and must run in their order. In the first the running add-in
    // still knows the symbol and fails at inserting it; after new it no longer finds one; in the
    // last the default code itself is unknown.
    std::filesystem::remove("home/addin/Symbols/Aufnahme/QPT13.dwg");
    const std::pair<std::string, std::string> cases[] = {
        {"", "das Symbol „QPT13“ lässt sich nicht einfügen; fehlt seine Zeichnung?)\n"},
        {"new", "kein Symbol für den Code „FREMD“ und keines für den Standardcode „QPT13“)\n"},
        {"new\nset TXT_Config_DefaultCode XYZ", "kein Symbol für den Code „FREMD“ und keines für den "
                                                "Standardcode „XYZ“)\n"}};
    for (const auto& [setting, reason] : cases) {
        run(setting);
        const std::string said = importText(file);
        EXPECT_THAT(said, HasSubstr(counted + reason));
        EXPECT_THAT(run("print TXT_Debug"), HasSubstr("3 nicht eingefuegt"));
        reopen();
        EXPECT_THAT(blocks(), SizeIs(importedIn(said)));
    }
}

TEST_F(PointFiles, ASymbolWhoseNameNoBlockMayHaveIsNamedSo)
{
    // The comma is allowed in a code but not in a block's name, so the symbol can be defined and
    // yet not inserted. The message has to give that reason and not blame a missing drawing.
    defineCode("B,25", "GROUP:Aufnahme\nATT:Nummer{V}{}{<PNR>}");
    run("new");
    EXPECT_THAT(
        importText(Surveyed{"4", {7, 8, 9}, "B,25"}.line()),
        HasSubstr("] 0 Punkte importiert, 1 Punkt nicht eingefügt (Zeile 1: das Symbol „B,25“ lässt sich "
                  "nicht einfügen: ein Blockname darf kein „,“ enthalten)\n"));
    EXPECT_THAT(blocks(), IsEmpty());
}

TEST_F(PointFiles, ImportingAFileAgainPutsItsPointsOnTheSameLayers)
{
    const std::string file = Surveyed{"1", {1, 2, 3}, "PP"}.line() + Surveyed{"2", {3, 4, 5}, ""}.line() +
                             Surveyed{"3", {5, 6, 7}, "PP"}.line();
    const auto layers = [&] {
        std::vector<std::string> names;
        for (const Block& block : blocks())
            names.push_back(block->Layer());
        return names;
    };
    // The layer's name is the current layer, an underscore and the code, so an empty code gives
    // "A_". If an import left its last layer current, the next one would build names such as
    // "A_PP_PP".
    const std::vector<std::string> once = {"A_PP", "A_", "A_PP"};

    run("command LAYER\n> A");
    importText(file);
    EXPECT_EQ(layers(), once);
    importText(file);
    reopen();
    // The third import meets layers that were read from the saved file, the second those made in
    // the same session.
    importText(file);
    std::vector<std::string> thrice;
    for (int i = 0; i < 3; ++i)
        thrice.insert(thrice.end(), once.begin(), once.end());
    EXPECT_EQ(layers(), thrice);
    EXPECT_EQ(doc().ActiveLayer()->Name(), "A");

    // Also where a line ends the import.
    importText(file + "7         Rechtswert\n");
    EXPECT_EQ(doc().ActiveLayer()->Name(), "A");
}

TEST_F(PointFiles, APointGetsItsSymbolRecordAndLayer)
{
    // The scale 500 gives the factor 0.5 for the symbols, and two decimals with a comma show the
    // height 412.3456 as 412,35. Both are checked below.
    run("command LAYER\n> A\nset COMB_DWGProperties_MassStab 500\nset TXT_Config_DezimalPlacesSep ,\n"
        "set TXT_Config_DezimalPlacesHeight 2");
    // Three kinds of points: one whose code differs from its symbol in letter case, one without
    // number, height or known code, and one with a negative height.
    const auto made = survey({{"17", {33'000'001.5, 5'500'002.25, 412.3456}, "hyd", "Überflur"},
                              {"", {1, 2, 0}, "FREMD"},
                              {"19", {3, 4, -0.5}, "KD"}});
    ASSERT_THAT(made, SizeIs(3));

    EXPECT_EQ(made[0]->Name(), "HYD");
    EXPECT_EQ(made[0]->InsertionPoint(), (Point3{33'000'001.5, 5'500'002.25, 412.3456}));
    EXPECT_EQ(made[0]->ScaleFactors(), (Point3{0.5, 0.5, 0.5}));
    // The record is compared as a whole, since later steps read its items by position. It keeps
    // the full height and the code as typed, "hyd", though the block is HYD, and holds the block's
    // own object number as text.
    EXPECT_EQ(made[0]->GetXData("VexaPoint"), (XData{{1001, "VexaPoint"},
                                                     {1000, "17"},
                                                     {1040, 0.0},
                                                     {1040, 0.0},
                                                     {1040, 412.3456},
                                                     {1000, "Überflur"},
                                                     {1000, "hyd"},
                                                     {1000, std::to_string(made[0]->ObjectID())},
                                                     {1040, 1.0},
                                                     {1070, 1},
                                                     {1070, 2},
                                                     {1070, 1},
                                                     {1000, ""},
                                                     {1000, ""}}));
    EXPECT_EQ(shown(made[0], 1), "412,35");
    EXPECT_EQ(shown(made[2], 1), "-0,50");

    EXPECT_EQ(made[1]->Name(), "QPT13");
    // This point has no number and the height 0, so neither of its first two attributes shows.
    EXPECT_FALSE(made[1]->GetAttributes()[0]->Visible() || made[1]->GetAttributes()[1]->Visible());
    EXPECT_EQ(made[1]->Layer(), "A_FREMD");
    EXPECT_EQ(made[2]->Layer(), "A_KD");
    // The names follow the layer that was current when the import began, which is current again.
    EXPECT_EQ(doc().ActiveLayer()->Name(), "A");

    // A single U takes back the whole import, not just its last point.
    run("command U");
    EXPECT_THAT(entities(), IsEmpty());

    // With both layer settings off, the points go to one fixed layer with the colour set here,
    // instead of a layer for each code. The block is drawn at height 0, but item 4 of its record
    // still has the measured 3.
    run("set CHK_Config_PntImportActiveLayer 0\nset CHK_Config_PntImportActiveLayerPlusBlockName 0\n"
        "set TXT_Config_ASCIIImportLayer(1) 3\nset CHK_BlockInsert_DrawBlockOnZ0 1");
    const Block flat = survey({{"1", {1, 2, 3}}}).at(0);
    EXPECT_EQ(flat->InsertionPoint(), (Point3{1, 2, 0}));
    EXPECT_EQ(item(flat, 4), Variant(3.0));
    EXPECT_EQ(flat->Layer(), "Vexa_Pnt");
    EXPECT_EQ(doc().Layers().Item("Vexa_Pnt")->Color(), 3);
    EXPECT_EQ(doc().ActiveLayer()->Name(), "A");
}

TEST_F(PointFiles, TheImportSkipsBlankLinesAndEndsAtABadOne)
{
    const std::string good = Surveyed{"1", {1, 2, 3}}.line();
    // Blank lines are skipped but counted, so the bad line is the fifth. The good line after it is
    // no longer read, which leaves two points.
    EXPECT_THAT(importText(good + "\n   \n" + good + "7         Rechtswert\n" + good),
                AllOf(HasSubstr("Zeile 5"), HasSubstr("Rechtswert"), HasSubstr("2 Punkte importiert")));
    EXPECT_THAT(blocks(), SizeIs(2));
    EXPECT_THAT(run("print TXT_Debug"), HasSubstr("7 nicht eingefuegt"));

    EXPECT_THAT(run("set TXT_AsciiImport_FileName fehlt.asc\nclick CMD_AsciiImport"),
                HasSubstr("Datei existiert nicht"));
    // Cancelling the file dialog leaves no file chosen, so the import then asks for one.
    EXPECT_THAT(run("click CMD_AsciiImport_FileSelect\n> ^C\nclick CMD_AsciiImport"),
                HasSubstr("Bitte zu importierende Datei auswaehlen"));
    // Events are switched on again although the imports above ended in errors.
    EXPECT_TRUE(cx().EventsEnabled);
}

TEST_F(PointFiles, AnImportThatCannotStartSaysSoAndCountsNothing)
{
    // Without a value, set empties the field.
    run("set TXT_Config_DezimalPlacesHeight");
    const std::string said = importText(Surveyed{"1", {1, 2, 3}}.line());
    EXPECT_THAT(said,
                HasSubstr("Fehler] Import nicht ausgeführt: Das Feld „Dezimalstellen“ (Konfig › Symbol › "
                          "Höhenbeschriftung) enthält keine Zahl"));
    EXPECT_THAT(said, Not(HasSubstr("importiert")));

    writeText("home/addin/AsciiFormats.dat", "");
    // The decimals are set again, because the empty field would otherwise stop the import before
    // it comes to the missing format.
    run("new\nset TXT_Config_DezimalPlacesHeight 2");
    EXPECT_THAT(importText(Surveyed{"1", {1, 2, 3}}.line()),
                AllOf(HasSubstr("[Vexa16 - Fehler] Import nicht ausgeführt: es ist kein Format gewählt\n"),
                      Not(HasSubstr("importiert"))));
    EXPECT_THAT(blocks(), IsEmpty());
}

TEST_F(PointFiles, LinesWithoutEastingAndNorthingArePassedOverAndCounted)
{
    const std::string point =
        fmt::format("{:<6}{:<10}{:14.4f}{:14.4f}{:10.4f}\n", "53122", "1207", 33'000'000.5, 5'500'000.5, 1.5);
    run("set COMB_AsciiKonfig Kataster");
    // In the first case the two headings and the blank line make three skipped lines; the second
    // checks the singular. The closing \x1A, the end mark of DOS files, is neither a point nor a
    // skipped line.
    const std::pair<std::string, std::string> cases[] = {
        {" 0001 OR.COOR\n 0002 KD\n" + point + "\n" + point,
         "] 2 Punkte importiert, 3 Zeilen ohne Rechts- oder Hochwert übersprungen\n"},
        {" 0001 OR.COOR\n" + point,
         "] 1 Punkte importiert, 1 Zeile ohne Rechts- oder Hochwert übersprungen\n"},
        {point + "\x1A", "] 1 Punkte importiert\n"}};
    for (const auto& [file, message] : cases) {
        // The format is chosen anew after new, so that each file is read by the same columns.
        run("new\nset COMB_AsciiKonfig Kataster");
        EXPECT_THAT(importText(file), HasSubstr(message));
        for (const Block& block : blocks())
            EXPECT_EQ(block->InsertionPoint(), (Point3{33'000'000.5, 5'500'000.5, 1.5}));
    }
}

TEST_F(PointFiles, AUtf8FileIsReadByCharacters)
{
    host();
    // The description stands before the code, so that an umlaut read as two characters shifts the code.
    writeText(formatStore, "Feldbuch|1|6|7|20|21|34|35|44|45|60|61|72|.|.|.|0|0|0|0|73|74|0|0\n");
    std::string file;
    // "Schächte Größe" has 14 characters but 17 bytes: counted in bytes, the code would start
    // three columns late.
    for (const char* number : {"1", "2"})
        file += fmt::format("{:<6}{:14.4f}{:14.4f}{:10.4f}{:<16}{:<12}{:<2} \n", number, 33'000'001.5,
                            5'500'002.25, 412.3456, "Schächte Größe", "HYD", "K1");
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        run("new");
        // Writes the bytes as they are, so the file really is UTF-8, with or without the mark in
        // front.
        workbench::writeFile("ein.asc", mark + file);
        EXPECT_THAT(run("set TXT_AsciiImport_FileName ein.asc\nclick CMD_AsciiImport"),
                    HasSubstr("2 Punkte importiert"));
        ASSERT_THAT(blocks(), SizeIs(2));
        for (const Block& block : blocks()) {
            EXPECT_EQ(block->Name() + ' ' + block->Layer() + ' ' + shown(block, 2), "HYD 0_HYD K1");
            EXPECT_EQ(item(block, 5), Variant("Schächte Größe"));
        }

        // The export stays in the code page of older programs.
        fs::remove("aus.asc");
        // The file of the round before had to go first: if it existed, the export would ask
        // whether to overwrite it and take the first answer for that question.
        run(exportTo + everything);
        // Compares raw bytes: the export has Windows-1252 and CRLF line ends even though the
        // import was UTF-8, and the mark does not come back.
        EXPECT_EQ(workbench::readFile("aus.asc"), toWindows1252(replaceAll(file, "\n", "\r\n")));
    }
}

TEST_F(PointFiles, AnExportSaysWhichLettersTheFileCannotHold)
{
    // The euro sign and the ó exist in Windows-1252, so the first point is not counted and "Łódź
    // ✓" keeps its "ód". One question mark stands for one character, which keeps the columns in
    // place.
    const std::vector<Surveyed> surveyed = {{"1", {33'000'000.5, 5'500'000.5, 1}, "QPT13", "Größe €"},
                                            {"2", {33'000'001.5, 5'500'000.5, 1}, "QPT13", "Łódź ✓"},
                                            {"3", {33'000'002.5, 5'500'000.5, 1}, "QPT13", "Ωmega"}};
    std::string file;
    for (const Surveyed& point : surveyed)
        file += point.line();
    workbench::writeFile("ein.asc", file);
    run("set TXT_AsciiImport_FileName ein.asc\nclick CMD_AsciiImport");

    EXPECT_THAT(
        run(exportTo + everything),
        HasSubstr("[Vexa16 - Warnung] 3 Punkte exportiert, 2 davon mit Zeichen, die die Datei nicht fassen "
                  "kann und die dort als „?“ stehen (zuerst „Ł“ bei Punkt 2)\n"));
    EXPECT_EQ(workbench::readFile("aus.asc"),
              toWindows1252(replaceAll(replaceAll(replaceAll(file, "Łódź ✓", "?ód? ?"), "Ωmega", "?mega"),
                                       "\n", "\r\n")));
}

TEST_F(PointFiles, AFileOfMixedOrWideCharactersIsNamedAsSuch)
{
    // The number stands first, so that a byte-order mark read as three characters shifts every column.
    const std::string latin = toWindows1252(Surveyed{"1", {1, 2, 3}, "QPT13", "Größe"}.line());
    const std::string utf8 = Surveyed{"2", {4, 5, 6}, "QPT13", "Schächte"}.line();
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        run("new");
        workbench::writeFile("ein.asc", mark + latin + utf8 + utf8);
        const std::string said = run("set TXT_AsciiImport_FileName ein.asc\nclick CMD_AsciiImport");
        EXPECT_THAT(said,
                    HasSubstr("] 3 Punkte importiert\nDie Datei ist nur teils UTF-8 (zuerst Zeile 2) und "
                              "daher ganz als Windows-1252 gelesen"));
        // The first mention of UTF-8 is also the last one of the message, so the notice does not
        // repeat for the third line.
        EXPECT_EQ(said.find("UTF-8"), said.rfind("UTF-8 (")) << "once";
        ASSERT_THAT(blocks(), SizeIs(3));
        EXPECT_EQ(shown(blocks()[0], 0) + ' ' + textOf(item(blocks()[0], 5)), "1 Größe");
        EXPECT_EQ(blocks()[0]->InsertionPoint(), (Point3{1, 2, 3}));
        EXPECT_EQ(blocks()[2]->InsertionPoint(), (Point3{4, 5, 6}));
        // The umlaut's two bytes have become two characters, which is what the notice warns of.
        EXPECT_EQ(item(blocks()[1], 5), Variant(fromWindows1252("Schächte")));
    }

    // Each character in two bytes, the first one marking the order.
    for (const std::string mark : {"\xFF\xFE", ""}) {
        // Builds UTF-16 with the low byte first. Without the mark, the zero bytes alone must give
        // the file away.
        std::string wide = mark;
        for (const char c : Surveyed{"3", {1, 2, 3}}.line())
            wide += std::string{c, '\0'};
        workbench::writeFile("ein.asc", wide);
        // The field still names ein.asc from the loop above, so a click is enough.
        EXPECT_THAT(
            run("click CMD_AsciiImport"),
            AllOf(HasSubstr("Fehler] Import nicht ausgeführt: Die Datei ist in UTF-16 geschrieben oder "
                            "enthält Nullbytes; bitte als UTF-8 oder ANSI speichern\n"),
                  Not(HasSubstr("importiert"))));
    }
    // These are the three points of the last round; the refused files added none.
    EXPECT_THAT(blocks(), SizeIs(3));
}

TEST_F(PointFiles, CadastralFieldsGoInAndOut)
{
    const std::string file = fmt::format("{:<6}{:<10}{:14.4f}{:14.4f}{:10.4f}  {:<13}{:<11}{:<3}\n", "53122",
                                         "1207", 33'000'000.5, 5'500'000.5, 1.5, "GST", "12/1998", "E");
    run("set COMB_AsciiKonfig Kataster");
    importText(file);
    // The attribute joins two columns of the file with a hyphen, and the export has to write them
    // into their own columns again.
    EXPECT_EQ(shown(blocks().at(0), 4), "12/1998-E");
    run(exportTo + everything);
    EXPECT_EQ(readText("aus.asc"), file);
}

TEST_F(PointFiles, AnExportThatFailsLeavesTheOldFile)
{
    // The second point's easting no longer fits its 14 columns, so the export fails after the
    // first point has already been dealt with.
    survey({{"1", {1, 2, 3}}, {"riesig", {1, 2, 3}}}).at(1)->SetInsertionPoint({-1e14, 2, 3});
    writeText("aus.asc", "alt\n");

    // In order: overwriting declined, selection cancelled, selection empty, and a point that
    // cannot be written. Whatever stage the export reaches, the old content must remain.
    const std::pair<std::string, std::string> cases[] = {{"> Nein\n", "ueberschreiben?"},
                                                         {"> Ja\n> ^C\n", "Fehler beim PunktSelection"},
                                                         {"> Ja\n>\n", "Fehler beim PunktSelection"},
                                                         {"> Ja\n" + everything, "Punkt riesig"}};
    for (const auto& [answers, message] : cases) {
        EXPECT_THAT(run(exportTo + answers), AllOf(HasSubstr(message), Not(HasSubstr("exportiert"))));
        EXPECT_EQ(readText("aus.asc"), "alt\n");
    }
    EXPECT_THAT(run("set TXT_AsciiImport_FileName fehlt/aus.asc\nclick CMD_AsciiExport\n> 1,2\n>"),
                AllOf(HasSubstr("Fehler beim Oeffnen der Datei"), Not(HasSubstr("exportiert"))));

    // Without the store there is no format to write by, which must show before the old file is
    // touched.
    fs::remove(formatStore);
    EXPECT_THAT(run("new\n" + exportTo + "> Ja"), HasSubstr("Fehler beim Oeffnen der Datei"));
    EXPECT_EQ(readText("aus.asc"), "alt\n");
}

TEST_F(PointFiles, DecimalsThatAreNoCountAreRefused)
{
    // Gives the export a point to write, so that it is the setting that stops it.
    survey({{"1", {33'000'000.5, 5'500'000.5, 1}}});
    writeText("aus.asc", "alt\n");
    const std::pair<std::string, std::string> refusals[] = {
        {"TXT_ASCII_DezPlacesCoords -2",
         "„Koordinaten“ (ASCII-Files › Dez.Stellen) bitte eine ganze Zahl von 0 "
         "bis 15 angeben"},
        {"TXT_ASCII_DezPlacesCoords 16", "„Koordinaten“"},
        {"TXT_ASCII_DezPlacesCoords 4\nset TXT_ASCII_DezPlacesHeights abc",
         "„Hoehen“ (ASCII-Files › Dez.Stellen) "
         "enthält keine Zahl"}};
    for (const auto& [setting, message] : refusals) {
        EXPECT_THAT(run("set " + setting + '\n' + exportTo),
                    AllOf(HasSubstr("Fehler] Export nicht ausgeführt: "), HasSubstr(message)));
        EXPECT_EQ(readText("aus.asc"), "alt\n");
    }

    // The height decimals of the files are made valid again; what is refused now is the separate
    // field for the symbols' labels, which concerns the import.
    run("set TXT_ASCII_DezPlacesHeights 2\nset TXT_Config_DezimalPlacesHeight -1");
    EXPECT_THAT(importText(Surveyed{"2", {1, 2, 3}}.line()),
                AllOf(HasSubstr("Import nicht ausgeführt: Im Feld „Dezimalstellen“ (Konfig › Symbol › "
                                "Höhenbeschriftung) bitte eine ganze Zahl von 0 bis 15 angeben"),
                      Not(HasSubstr("importiert"))));
    EXPECT_THAT(blocks(), SizeIs(1));
}

TEST_F(PointFiles, TheExportLeavesOutUnwantedCodesAndRepeatedNumbers)
{
    // OUTPUTTOASCII:0 keeps points of this code out of the file.
    defineCode("HILFE", "OUTPUTTOASCII:0\nATT:Nummer{}{}{<PNR>}");
    // An empty field for the decimals does not stop the export, unlike one with letters in it, and
    // the line comes out as usual.
    run("new\nset TXT_ASCII_DezPlacesCoords\n");
    const Surveyed first{"17", {1, 2, 3}};
    survey({first, {"18", {4, 5, 6}, "HILFE"}, {"17", {7, 8, 9}}});
    // Of the three points one has the unwanted code and one repeats the number 17. The first with
    // that number is written, the later one is named in the message.
    EXPECT_THAT(run(exportTo + everything),
                AllOf(HasSubstr("Doppelte Punktnummern vorhanden (17)"), HasSubstr("1 Punkte exportiert")));
    EXPECT_EQ(readText("aus.asc"), first.line());
}

TEST(PointLines, CoordinatesAreReadByTheirSeparator)
{
    // A comma is accepted where the format says point, but not the other way round. An empty field
    // reads as 0, and thousands separators, "nan" and numbers out of range are refused.
    const struct {
        const char* text;
        const char* separator;
        std::optional<double> value;
    } cases[] = {{"1234.56", ".", 1234.56},
                 {"1234,56", ",", 1234.56},
                 {"1234,56", ".", 1234.56},
                 {"-.25", ".", -0.25},
                 {"12.", ".", 12},
                 {"", ".", 0},
                 {"12", "", 12},
                 {"1234.56", ",", {}},
                 {"1.234,56", ",", {}},
                 {"1 234", ".", {}},
                 {"nan", ".", {}},
                 {"1e999", ".", {}}};
    for (const auto& [text, separator, value] : cases) {
        // X starts at column 3, right behind the two umlauts, so the columns must be counted in
        // characters and not in bytes.
        const TypeAsciiFileFormat format{
            .PX = {3, 12}, .PY = {20, 21}, .PZ = {22, 23}, .PX_DecSep = separator};
        std::optional<double> read;
        attempt([&] { read = parsePointLine("äß" + std::string(text), format).X; });
        EXPECT_EQ(read, value) << text;
    }
    EXPECT_THROW(parsePointLine("1", {}), HostError) << "a format without columns";
}

TEST(PointLines, NumbersAreFittedToTheirColumns)
{
    // Too many decimals are cut at the column's end: 1234567.8999 in ten columns gives 1234567.89.
    // The whole part must fit entirely, so 999.99999, which rounds to 1000, is refused in three
    // columns. A leading zero is dropped, and an empty separator turns 12.50 into 1250.
    const struct {
        double value;
        int decimals;
        int width;
        const char* separator;
        std::optional<std::string> line;
    } cases[] = {{1234.56789, 4, 12, ".", "   1234.5679 "},
                 {0.5, 3, 5, ",", " ,500 "},
                 {-0.25, 2, 5, ".", " -.25 "},
                 {12.6, 0, 4, ".", " 13. "},
                 {12.5, 2, 5, "", " 1250 "},
                 {1234567.8999, 4, 10, ".", "1234567.89 "},
                 {1234567.8, 4, 7, ".", "1234567 "},
                 {-1234567.8, 4, 7, ".", {}},
                 {999.99999, 4, 3, ".", {}}};
    for (const auto& [value, decimals, width, separator, line] : cases) {
        std::optional<std::string> written;
        attempt([&] {
            written = pointLine({.X = value}, {.PX = {1, width}, .PX_DecSep = separator}, {decimals});
        });
        EXPECT_EQ(written, line) << value;
    }
    // The number is cut to its six columns, "Müller", and the description then overwrites it from
    // column 5 on. The line reaches to the highest column, 8, and ends with one more blank.
    EXPECT_EQ(pointLine({.PointNumber = "Müller12", .PointDesc = "x"},
                        {.PNr = {1, 6}, .PDesc = {5, 7}, .PCode = {9, 8}}, {}),
              "Müllx    ");
}

TEST_F(PointFiles, FormatsAreEditedInPlace)
{
    host();
    // Lines that are no format have to come through each save unchanged and in their place.
    const std::string kept = "\nzu kurz|1|2\n";
    writeText(formatStore, kept + "Alt|1|5|6|15|16|25|26|x|0|0|0|0|.|,|.\n");
    // Text2(7) belongs to the field "x", which is no number and reads as 0.
    EXPECT_EQ(run("new\nprint Text2(1)\nprint Text2(7)\nprint Text3(1)"), "5\n0\n,\n");

    // The name is matched without regard to letter case, so aLT replaces Alt in place and brings
    // its new spelling, while Süd is appended.
    run("set TXT_AsciiFormatSave aLT\nset Text2(18) 12\nset Text2(16) 40\nclick CMD_AsciiFormatSave\n"
        "set TXT_AsciiFormatSave Süd\nclick CMD_AsciiFormatSave");
    // Text2(0) to Text2(11) stand before the three separators and Text2(12) to Text2(19) after
    // them, so 40 is the fifth and 12 the seventh number behind them.
    const std::string columns = "|1|5|6|15|16|25|26|0|0|0|0|0|.|,|.|0|0|0|0|40|0|12|0\n";
    const std::string stored = kept + "aLT" + columns + "Süd" + columns;
    EXPECT_EQ(readText(formatStore), stored);
    // The backup is the store as it was before the last save, so it has aLT but not yet Süd.
    EXPECT_EQ(readText("home/addin/AsciiFormats.bak"), kept + "aLT" + columns);
    EXPECT_EQ(points().AsciiFormatCollection.find("SÜD")->IND.from, 12);

    fs::remove("home/addin/AsciiFormats.bak");
    // A folder where the backup belongs makes the save fail, and the store has to stay as it was.
    fs::create_directory("home/addin/AsciiFormats.bak");
    const std::pair<std::string, std::string> refusals[] = {{"", "Bitte Konfigurationsnamen angeben"},
                                                            {"a|b", "nicht erlaubt"},
                                                            {"Neu", "Fehler bei Erstellung der FormatDatei"}};
    for (const auto& [name, message] : refusals) {
        EXPECT_THAT(run("set TXT_AsciiFormatSave " + name + "\nclick CMD_AsciiFormatSave"),
                    HasSubstr(message));
        EXPECT_EQ(readText(formatStore), stored);
    }
}

TEST_F(PointFiles, ADroppedDxfIsReadWholeOrFromItsEntities)
{
    // The drawn text is itself the word ENTITIES, so the word inside the section must not be taken
    // for a new start.
    const std::string body =
        "ENTITIES\n0\nTEXT\n8\nStraße\n10\n1\n20\n2\n40\n1\n1\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    writeText("plan.dxf", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\n" + body);

    // A cancelled question reads nothing, and N reads the whole file; neither writes a copy.
    run("drop plan.dxf\n> ^C\ndrop plan.dxf\n> N");
    EXPECT_FALSE(fs::exists("plan.EntOnly.dxf"));
    run("drop plan.dxf\n>");
    // The head of the copy is written anew, with padded group codes, and the rest follows
    // unchanged.
    EXPECT_EQ(readText("plan.EntOnly.dxf"), "  0\nSECTION\n  2\n" + body);
    // One text came from the whole file and one from the copy.
    EXPECT_THAT(entities({.layer = "Straße"}), SizeIs(2));

    // The copy already exists, with another layer. After the answer Nein to overwriting it, it is
    // read as it stands, which the layer Eigene proves.
    writeText("plan.EntOnly.dxf", "0\nSECTION\n2\n" + replaceAll(body, "Straße", "Eigene"));
    run("drop plan.dxf\n> _y\n> Nein");
    EXPECT_THAT(entities({.layer = "Eigene"}), SizeIs(1));

    // A drawing of today is UTF-8, and its copy keeps every character.
    const std::string utf8 = "ENTITIES\r\n0\r\nTEXT\r\n8\r\nŁódź\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    workbench::writeFile("neu.dxf", "0\r\nSECTION\r\n2\r\n" + utf8);
    run("drop neu.dxf\n>");
    EXPECT_EQ(workbench::readFile("neu.EntOnly.dxf"), "  0\r\nSECTION\r\n  2\r\n" + utf8);

    writeText("leer.dxf", "0\nEOF\n");
    // Values that differ from what a drop might leave behind; they are compared after a failed
    // drop and a successful one.
    doc().SetVariable("AUNITS", 1);
    doc().SetVariable("ATTDIA", 0);
    EXPECT_THAT(run("drop leer.dxf\n> J"), HasSubstr("Keine Objekte aus leer.dxf eingelesen"));
    EXPECT_FALSE(fs::exists("leer.EntOnly.dxf"));
    run("drop plan.dxf\n> N");
    for (const auto& [variable, value] : {std::pair{"FILEDIA", 1}, {"AUNITS", 1}, {"ATTDIA", 0}})
        EXPECT_EQ(doc().GetVariable(variable), Variant(value)) << variable;
}

TEST_F(PointFiles, AFileNameCannotBreakOutOfItsCommand)
{
    // The quotation mark in the name would end a Lisp string and turn the rest into a command that
    // erases the drawing. One point afterwards shows that the file was read and nothing was
    // erased.
    const std::string name = R"(Plan") (command "ERASE" "all" "") (".dxf)";
    writeText(name, "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n0\nENDSEC\n0\nEOF\n");
    run("drop " + name + "\n> N");
    EXPECT_THAT(entities(), SizeIs(1));

    // At a command line a carriage return counts as Enter, so this name would type ERASE and all
    // as answers. The file does exist, so the refusal is due to its name.
    const std::string typed = "x\rERASE\rall\r\r.dwg";
    fs::copy_file(name, typed);
    EXPECT_FALSE(Block_InsertFile(points(), typed));
    EXPECT_THAT(entities(), SizeIs(1));
}

} // namespace
} // namespace vexa::test
