/*
 * Runs step scripts inside the test process and checks what they print, what they change in the
 * drawing and how they fail. run() returns the transcript, while failureOf() returns the message
 * of a script that must fail, which starts with "test:" and the line. Most tests then look at the
 * entities, files or undo history that the steps leave behind. State carries over between calls
 * within a test: a selection, a waiting answer or a palette row still counts in the next one.
 */
#include "foundation/messages.h"
#include "platform/palette.h"
#include "tests/support/addin_test.h"
#include "workbench/system/atomic_file.h"

#include <fmt/core.h>

#include <filesystem>

namespace vexa::test {
namespace {

using testing::StartsWith;

class Scripts : public AddinTest {};

TEST_F(Scripts, EveryBadLineSaysWhatIsWrong)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"sett txtPassword geheim", "1: unknown step \"sett\""},
        {"new plan.dxf", "1: nothing may follow \"new\""},
        {"click", "1: the step needs a control"},
        {"save", "1: the step needs a file"},
        {"command LINE\n> 0,0\n> ^C\n> 1,1", "4: nothing asked for this answer"},
        {"command KREIS", "1: Unbekannter Befehl \"KREIS\""},
        {"click TXT_Config_DefaultCode", "1: TXT_Config_DefaultCode is no button"},
        {"click CMD_TrelInt_DBConnect(1)", "1: CMD_TrelInt_DBConnect(1) is disabled"},
        {"set CMD_Ind_Start(0) x", "1: CMD_Ind_Start(0) cannot be set"},
        {"set CHK_Point_KGNrUsed ja", "1: CHK_Point_KGNrUsed takes 0 or 1"},
        {"set COMB_Ind_Function(0) Zaubern", "1: COMB_Ind_Function(0) has no entry \"Zaubern\""},
        {"check LST_TrelSymbStatus 9", "1: LST_TrelSymbStatus has no entry \"9\""},
        {"drag TXT_Config_DefaultCode", "1: TXT_Config_DefaultCode has nothing to drag"},
        {"drop fehlt.dxf", "1: there is no file fehlt.dxf"},
        {"select #FFFF", "1: there is no object at #FFFF"},
        {"property Layer", "1: the step reads: property NAME = VALUE"},
        {"property Layer = 0", "1: Die Auswahl hat keine Eigenschaft \"Layer\""},
        {"click CMD_ConfigTrel_ConfigDBFullNameSelect\n> fehlt.mdb", "2: there is no file fehlt.mdb"},
        {"click CMD_Config_SymbolDir(0)\nnew", "2: a modal dialog is open"},
        {"click CMD_Config_SymbolDir(0)\nclick CMD_Ind_Start(0)",
         "2: there is no control CMD_Ind_Start(0) in the open dialog F_DirSelect"},
    };
    for (const auto& [script, message] : cases)
        EXPECT_EQ(failureOf(script), "test:" + message);
}

TEST_F(Scripts, APromptWithoutAnAnswerGetsEscapeAndTheScriptGoesOn)
{
    const auto line = polyline({{0, 0}, {10, 0}});
    // MOVE has its base point but finds a new command where the second point should be, so it is
    // cancelled and the line stays. The steps after it show that indentation, a comment before the
    // answers and a missing blank after ">" do no harm.
    run("command MOVE\n" + pick(line) + ">\n> 0,0\n  command LINE\n  # ein Kommentar\n> 1,1\n>2,2,3");
    EXPECT_EQ(line->StartPoint(), Point3());
    EXPECT_EQ(as<AcadLine>(entities().back())->EndPoint(), (Point3{2, 2, 3}));
}

TEST_F(Scripts, BoxesAreAnsweredByTheirButtons)
{
    const auto answered = [&](const char* lines, BoxButtons buttons) {
        answer(lines);
        return showBox(cx(), BoxKind::Question, "Weiter?", buttons);
    };
    EXPECT_EQ(answered("> Ja", BoxButtons::YesNo), BoxAnswer::Yes);
    EXPECT_EQ(takeTranscript(), "[Vexa16 - Frage] Weiter?\n");
    EXPECT_EQ(answered("> Nein", BoxButtons::YesNo), BoxAnswer::No);
    // With no answer waiting, a question counts as declined.
    EXPECT_EQ(answered("", BoxButtons::YesNo), BoxAnswer::No);
    // An empty answer takes the default button.
    EXPECT_EQ(answered(">", BoxButtons::OkCancel), BoxAnswer::Ok);
    EXPECT_EQ(answered("> Abbrechen", BoxButtons::OkCancel), BoxAnswer::Cancel);
    EXPECT_EQ(answered("> ^C", BoxButtons::OkCancel), BoxAnswer::Cancel);
    // A box with a single button does not use up an answer that fits none of its buttons. "Ja"
    // stays waiting, and the next question receives it.
    EXPECT_EQ(answered("> Ja", BoxButtons::Ok), BoxAnswer::Ok);
    EXPECT_EQ(showBox(cx(), BoxKind::Question, "Weiter?", BoxButtons::YesNo), BoxAnswer::Yes);
    // Here "OK" fits and is used up, so again only "Ja" is left for the question that follows.
    EXPECT_EQ(answered("> OK\n> Ja", BoxButtons::Ok), BoxAnswer::Ok);
    EXPECT_EQ(showBox(cx(), BoxKind::Question, "Weiter?", BoxButtons::YesNo), BoxAnswer::Yes);
}

TEST_F(Scripts, AScriptInTheOldCodePageKeepsItsUmlauts)
{
    // The literal is split because the d would otherwise be read as a further digit of the escape.
    // The single byte FC goes in and comes out as UTF-8.
    EXPECT_EQ(run("set  TXT_AsciiImport_FileName S\xFC"
                  "d\nprint TXT_AsciiImport_FileName"),
              "Süd\n");
}

TEST_F(Scripts, AProgressRowLeavesNoTrace)
{
    const auto symbol = "home\\addin\\symbols\\aufnahme\\gel.dwg";
    // The first insertion names the drawing file, the others the block GEL that it has brought in.
    for (int i = 0; i < 100; ++i)
        doc().ModelSpace().InsertBlock({i * 1.0, 0}, i == 0 ? symbol : "GEL", {1, 1, 1}, 0);
    EXPECT_EQ(run("click CMD_Ind_Start(0)"),
              "Getting PointCollection\nGetting PointCollection fertig\nBefehl: \n");
}

TEST_F(Scripts, AFailedOpenLeavesTheDrawingAndItsHistory)
{
    const auto line = polyline({{0, 0}, {10, 0}});
    // Ends after a group code whose value is missing, so reading fails in the middle of an entity.
    writeText("kaputt.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
    EXPECT_THAT(failureOf("open kaputt.dxf"), StartsWith("test:1: kaputt.dxf:"));
    EXPECT_TRUE(line->Exists());
    // Undo still reaches the line that was drawn before the failed open.
    run("command U");
    EXPECT_FALSE(line->Exists());
}

TEST_F(Scripts, APathWithANulByteIsRefusedBeforeAnythingIsWritten)
{
    // The byte would end the path early, at a file that exists.
    run("save x");
    // The name has no ending on purpose: it is exactly what a path cut off at the NUL would reach.
    const std::string drawing = workbench::readFile("x");
    const auto folder = [] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
            names.push_back(entry.path().string());
        // The iterator gives no fixed order, and the two lists are compared element by element.
        std::ranges::sort(names);
        return names;
    };
    const auto before = folder();
    // Built by count, since a literal "\0" would convert to an empty string.
    const std::string nul(1, '\0');
    // A prompt's answer fails the line of its command, a file dialog's the answer's own.
    const std::pair<std::string, int> steps[] = {
        {"save x" + nul + ".dxf", 1},
        {"open x" + nul + ".dxf", 1},
        {"drop x" + nul + ".dxf", 1},
        {"screenshot drawing x" + nul + ".png", 1},
        {"command SAVEAS\n> x" + nul + ".dxf", 2},
        {"command DXFIN\n> x" + nul + ".dxf", 1},
        {"command -INSERT\n> x" + nul + ".dxf\n> 0,0", 1},
        {"click CMD_ConfigTrel_ConfigDBFullNameSelect\n> x" + nul + ".mdb", 2}};
    for (const auto& [step, line] : steps) {
        // Cuts out the 6 bytes of x, NUL and an ending such as .dxf, also where further answers
        // follow. The expected message shows the NUL as a backslash and a zero.
        const std::string path = step.substr(step.find("x" + nul), 6);
        EXPECT_EQ(failureOf(step), fmt::format("test:{}: {}: Ein Dateiname darf kein Nullzeichen enthalten",
                                               line, replaceAll(path, nul, "\\0")))
            << step;
    }
    EXPECT_EQ(folder(), before);
    EXPECT_EQ(workbench::readFile("x"), drawing);
    EXPECT_THAT(entities(), testing::IsEmpty());
}

TEST_F(Scripts, PaletteRowsAreThoseThatTheWholeSelectionHas)
{
    const auto first = polyline({{0, 0}, {10, 0}});
    const auto second = polyline({{0, 5}, {10, 5}});
    doc().ModelSpace().AddLine({0, 20}, {10, 20});
    // The two polylines differ only in the item at index 2, behind the application name and the 7.
    // The plain line gets no such data.
    for (const auto& line : {first, second})
        line->SetXData(
            {{xcode::application, "Probe"}, {xcode::int16, 7}, {xcode::int16, line == first ? 1 : 2}});
    auto row = cx().GetInterfaceObject<OpmProperty>("OpmX.Property.16");
    row->Activate({.className = "AcDbPolyline",
                   .displayName = "Seite",
                   .binding = XDataBinding{"Probe", xcode::int16, 2},
                   .enumeration = {{"links", 1}, {"rechts", 2}}});

    EXPECT_EQ(run("select 5,0.9\nprint properties"), "Layer = 0\nFarbe = 256\nSeite = links\n");
    EXPECT_THAT(run("select 5,0 5,5\nprint properties"), HasSubstr("Seite = *VARIIERT*"));
    EXPECT_THAT(failureOf("property Seite = oben"), HasSubstr("steht für Seite nicht zur Wahl"));
    // The comma is no decimal sign here, so 1,5 is refused rather than cut to 1.
    EXPECT_THAT(failureOf("property Farbe = 1,5"), HasSubstr("keine gültige Zahl"));
    // One undo takes back the colour on both lines, while the edit before it stays, which is why
    // the first line now holds 2. The selection of two still stands from the run above.
    run("property Seite = rechts\nproperty Farbe = 3\ncommand U");
    EXPECT_EQ(first->GetXData("Probe").at(2).value, Variant(2));
    EXPECT_EQ(std::pair(first->Color(), second->Color()), std::pair(acByLayer, acByLayer));

    EXPECT_THAT(run("select 5,0 5,20\nprint properties"), Not(HasSubstr("Seite")));
    // The row is shown only as long as this reference keeps it alive.
    row.reset();
    EXPECT_THAT(run("select 5,0\nprint properties"), Not(HasSubstr("Seite")));
    EXPECT_EQ(run("select\nprint properties"), "");
}

TEST_F(Scripts, ScreenshotsArePngFiles)
{
    for (const std::string what : {"drawing", "window", "F_Main", "FR_VerkehrTrelInt"}) {
        run("screenshot " + what + " Bild " + what + ".png");
        // These are the first four bytes of the PNG signature.
        EXPECT_THAT(workbench::readFile("Bild " + what + ".png"), StartsWith("\x89PNG"));
    }
    EXPECT_THAT(failureOf("screenshot drawing fehlt/bild.png"), StartsWith("test:1: fehlt/bild.png: "));
}

TEST_F(Scripts, APaletteEditOfASymbolIsUndoneWithItsRebuild)
{
    const auto line = polyline({{33000000, 5500000}, {33000040, 5500000}});
    run("click CMD_AcadSig_Zaun(0)\n" + pick(line));
    const std::size_t before = entities().size();
    // The last "select" ends the editing and brings on the rebuild, after which three entities are
    // left.
    run("select #" + entities().back()->Handle() + "\nproperty Signatur-Abstand *) = 20\nselect");
    EXPECT_THAT(entities(), SizeIs(3));
    // A single undo must cover both the edit and its rebuild. The second one removes the symbol
    // itself, so only the drawn line remains, and two redos lead back to three.
    run("command U");
    EXPECT_THAT(entities(), SizeIs(before));
    run("command U");
    EXPECT_THAT(entities(), SizeIs(1));
    run("command REDO\ncommand REDO");
    EXPECT_THAT(entities(), SizeIs(3));
}

TEST_F(Scripts, RedoBringsBackAGeneratedLineAsTheUserLeftIt)
{
    const auto line = polyline({{0, 0}, {40, 0}});
    run("click CMD_AcadSig_Zaun(0)\n" + pick(line));
    const auto tick = as<AcadCurve>(entities().back());
    // Redo must bring back the same object at its moved place. Generating the line afresh would
    // put it back at y 0 or leave this reference without an object.
    run(moving({tick}, {0, 9}) + "command U\ncommand REDO");
    ASSERT_TRUE(tick->Exists());
    EXPECT_EQ(tick->StartPoint().y, 9);
}

} // namespace
} // namespace vexa::test
