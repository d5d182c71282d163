// The drawing settings, the checks of the configuration pages, and the debug page.
#include "foundation/configuration.h"
#include "foundation/drawing_properties.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/ui/controls.h"
#include "platform/numbers.h"
#include "tests/dialog/dialog_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace vexa::test {
namespace {

// The scale lives in three places that these tests hold against each other: the extended data
// "VexaDWG" on the model space, the scale box of the dialog, and cx().DWGProperties. The helpers
// fetch each of them anew on every call, so they can be used again after reopen().
class DrawingSettings : public DialogTest {
protected:
    // The expected record is compared as a whole: application name, scale as a real, then the
    // current user's name. A different order or a missing user name makes the comparison fail.
    XData stamp(double scale)
    {
        return {
            {xcode::application, "VexaDWG"}, {xcode::real, scale}, {xcode::text, KVT_NET_GetUserName(cx())}};
    }

    XData stamped() { return doc().ModelSpace().GetXData("VexaDWG"); }
    QComboBox& scaleBox() { return form().control<QComboBox>("COMB_DWGProperties_MassStab"); }
    // A variable that gives no number yields an empty optional, which equals no double, so the
    // comparison fails instead of passing with 0.
    std::optional<double> variable(std::string_view name) { return numberOf(doc().GetVariable(name)); }

    // The style is set after the dimension has been added, because it is the style name that tells
    // the add-in's dimensions from foreign ones when the drawing is rescaled. The dimension
    // measures 10 units along the x axis.
    Ref<AcadDimension> dimension(std::string_view style)
    {
        auto added = doc().ModelSpace().AddDimAligned({}, {10, 0}, {5, 2});
        added->SetStyleName(style);
        return added;
    }
};

TEST_F(DrawingSettings, TheScaleIsStampedAndSurvivesSaveAndOpen)
{
    // A fresh drawing already carries a record with 1000 before any command has run.
    EXPECT_EQ(stamped(), stamp(1000));
    run("set COMB_DWGProperties_MassStab 750");
    EXPECT_EQ(stamped(), stamp(750));
    // The typed 750 is no entry of the list, which holds eight. After reopening and the call with
    // 750 it holds nine, and the last one, index 8, is current.
    EXPECT_EQ(scaleBox().count(), 8);

    reopen();
    EXPECT_EQ(cx().DWGProperties.DWGMassStab, 750);
    // The same value read as a drawing variable is the text "750", not a number.
    EXPECT_EQ(DwgVar_Get(cx(), "DWGMassStab", {}), Variant("750"));
    form().COMB_DWGProperties_MassStab_SetToCurrentValue(750);
    EXPECT_EQ(scaleBox().count(), 9);
    EXPECT_EQ(scaleBox().currentIndex(), 8);
}

TEST_F(DrawingSettings, AfterATypedScaleTheEntryChosenBeforeCanBeChosenAgain)
{
    // Typing into an editable combo box leaves its current index where it was, so 1000 can still
    // be the current entry although the box shows 750. Qt reports no index change when the same
    // index is set again, yet this choice must still reach the drawing.
    run("set COMB_DWGProperties_MassStab 750");
    scaleBox().setCurrentIndex(scaleBox().findText("1000"));
    EXPECT_EQ(stamped(), stamp(1000));
}

TEST_F(DrawingSettings, LoadingRestampsASoundRecordAndReplacesAnyOther)
{
    // A record counts as sound when it has all three parts and a sensible scale. The first case
    // keeps 500, but "ANDERE" gives way to the current user. With the user missing, or a scale of
    // -5 or 1e23, the whole record is replaced by one with 1000.
    const XDataItem name{xcode::application, "VexaDWG"};
    const XDataItem user{xcode::text, "ANDERE"};
    const std::pair<XData, double> cases[] = {{{name, {xcode::real, 500.0}, user}, 500},
                                              {{name, {xcode::real, 500.0}}, 1000},
                                              {{name, {xcode::real, -5.0}, user}, 1000},
                                              {{name, {xcode::real, 1e23}, user}, 1000}};
    for (const auto& [record, scale] : cases) {
        // The record is written straight to the model space, past the dialog, so that it is the
        // loading in reopen() that has to judge it.
        doc().ModelSpace().SetXData(record);
        reopen();
        EXPECT_EQ(stamped(), stamp(scale));
    }
}

TEST_F(DrawingSettings, AScaleThatIsNoSensibleNumberIsRefusedAndTheDrawingKeepsItsOwn)
{
    // Starting from 250 and not from the default 1000 shows that a refusal restores the drawing's
    // own scale and does not fall back to the default.
    run("set COMB_DWGProperties_MassStab 250");
    const std::string range =
        "Als Maßstab 1:n bitte für n eine Zahl von 1 bis 1000000 angeben. Es bleibt 1:250.";
    const std::string point = "Als Maßstab 1:n bitte für n eine Zahl ohne Punkt angeben, Dezimalstellen nach "
                              "einem Komma. Es bleibt 1:250.";
    // "0,5" is a number but lies below 1, so it gets the range message like text that is no
    // number. Any entry here with a point gets the other message, even "1.000", which could be
    // meant as one or as a thousand. The pairs hold references, so both messages must outlive the
    // loop.
    const std::pair<const char*, const std::string&> cases[] = {
        {"", range},      {"0", range},     {"-500", range},
        {"1:500", range}, {"1E+23", range}, {"100000000000000000000000", range},
        {"0,5", range},   {"1.5", point},   {"1.000", point}};
    for (const auto& [text, message] : cases) {
        // Setting and printing in one run shows the order: first the message, then the box already
        // back at 250.
        EXPECT_EQ(run("set COMB_DWGProperties_MassStab " + std::string(text) +
                      "\nprint COMB_DWGProperties_MassStab"),
                  "[Vexa16 - Fehler] " + message + "\n250\n")
            << text;
        EXPECT_EQ(stamped(), stamp(250)) << text;
    }
    // Accepted values print without a message. A decimal comma is allowed, and 1000000 is still
    // inside the range.
    EXPECT_EQ(run("set COMB_DWGProperties_MassStab 1,5\nprint COMB_DWGProperties_MassStab"), "1,5\n");
    EXPECT_EQ(run("set COMB_DWGProperties_MassStab 1000000\nprint COMB_DWGProperties_MassStab"), "1000000\n");
}

TEST_F(DrawingSettings, AfterUndoAndRedoTheBoxShowsTheScaleTheDrawingHolds)
{
    // This leaves two undo steps, first the scale, then the line.
    run("set COMB_DWGProperties_MassStab 500\ncommand LINE\n> 0,0\n> 1,0\n>");
    // The first round undoes the line and then the scale, giving 1000. One REDO brings back 500
    // without the line, U takes it away again, and the last two REDOs restore both. After each
    // round the record, the settings and the box must agree.
    for (const auto& [commands, scale] :
         {std::pair{"U\ncommand U", 1000}, {"REDO", 500}, {"U", 1000}, {"REDO\ncommand REDO", 500}}) {
        run("command " + std::string(commands));
        EXPECT_EQ(stamped(), stamp(scale)) << commands;
        EXPECT_EQ(cx().DWGProperties.DWGMassStab, scale) << commands;
        EXPECT_EQ(fromQt(scaleBox().currentText()), numberText(scale)) << commands;
    }
    // The one entity is the line, back through the second REDO of the last round.
    EXPECT_THAT(entities(), SizeIs(1));
}

TEST_F(DrawingSettings, AdaptingRescalesOnlyTheAddinsDimensionsAndIsOneUndoStep)
{
    // The first style name begins with "Vexa_" and belongs to the add-in, the second does not.
    // Both dimensions exist before the button is clicked, so both could be rescaled.
    const auto own = dimension("Vexa_Lauf_01");
    const auto foreign = dimension("Standard");
    const std::string activeStyle = doc().ActiveDimStyle()->Name();
    const std::string said = run("set COMB_DWGProperties_MassStab 500\nset TXT_DWGProperties_LTScale 1,5\n"
                                 "click CMD_DWGProperties_UpdateMassstab");

    EXPECT_THAT(said, HasSubstr("Anpassen an Massstab fertig"));
    // The factor is the scale divided by 1000, so 1:500 gives 0.5. LTSCALE is that factor times
    // the line type field: 0.5 x 1.5 = 0.75.
    EXPECT_EQ(own->ScaleFactor(), 0.5);
    EXPECT_EQ(foreign->ScaleFactor(), 1);
    // This dimension is added after the click and still has 0.5, so the factor reaches later
    // dimensions of another add-in style too.
    EXPECT_EQ(dimension("Vexa_Sperr_01")->ScaleFactor(), 0.5);
    EXPECT_EQ(variable("LTSCALE"), 0.75);
    EXPECT_EQ(doc().ActiveDimStyle()->Name(), activeStyle);
    EXPECT_TRUE(form().isVisible() && cx().EventsEnabled);

    // A set without a value empties the line type field. The dimensions then go to 0.2, while
    // LTSCALE stays at 0.75.
    run("set COMB_DWGProperties_MassStab 200\nset TXT_DWGProperties_LTScale\nclick "
        "CMD_DWGProperties_UpdateMassstab");
    EXPECT_EQ(own->ScaleFactor(), 0.2);
    EXPECT_EQ(variable("LTSCALE"), 0.75);
    // A single U has to bring the factor back to 0.5, however many objects the button changed.
    run("command U");
    EXPECT_EQ(own->ScaleFactor(), 0.5);
}

TEST_F(DrawingSettings, AScaleThatWasJustTypedCountsForTheNextButtonOrDrag)
{
    // Widgets get keyboard focus only in an active window, and the entry in the box has to be
    // taken over when the user turns to another control without pressing Return.
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    scaleBox().setFocus();
    scaleBox().setEditText("750");
    QTest::mouseClick(&form().control("PIC_DWGThumbNail_FileName"), Qt::LeftButton);
    EXPECT_EQ(stamped(), stamp(750));

    scaleBox().setFocus();
    scaleBox().clearEditText();
    // The box drops the x, which leaves 50. With the line type field at its default "1,0" the
    // button sets LTSCALE to 50 / 1000 = 0.05, so it worked with the new scale and not with 750.
    QTest::keyClicks(&scaleBox(), "5x0");
    QTest::mouseClick(&form().control("CMD_DWGProperties_UpdateMassstab"), Qt::LeftButton);
    EXPECT_EQ(variable("LTSCALE"), 0.05);
}

TEST_F(DrawingSettings, TheTemplateBringsOnlyWhatTheDrawingLacks)
{
    EXPECT_EQ(run("click CMD_DWGProperties_TemplateReimport"),
              "[Vexa16 - Warnung] Vorlagedatei existiert nicht oder ist nicht angegeben (==>KONFIG)\n");

    // Both layers get colour 1 in the template. The new drawing has its own "Bestand" with colour
    // 5, which must win, while "Neu" can come only from the template.
    doc().Layers().Add("Neu")->SetColor(1);
    doc().Layers().Add("Bestand")->SetColor(1);
    run("save Büro.dwt\nnew");
    doc().Layers().Add("Bestand")->SetColor(5);
    run("set TXT_Config_PathToLdtDefaults " + folder.path() +
        "\nset TXT_Config_DefaultDWTFile Büro.dwt\nclick CMD_DWGProperties_TemplateReimport");

    EXPECT_TRUE(doc().Layers().Item("Neu"));
    EXPECT_EQ(doc().Layers().Item("Bestand")->Color(), 5);
    EXPECT_THAT(entities(), IsEmpty());
}

using Fields = DialogTest;

TEST_F(Fields, TakeOnlyFittingKeys)
{
    // Layer fields can be disabled while the active layer is used instead, and Qt delivers no
    // typed keys to a disabled widget, so both boxes are unticked first.
    run("set CHK_Config_BemActiveLayer 0\nset CHK_Config_PntImportActiveLayer 0");
    // The same seven keys go to each field. Layer names take them all, colours and place counts
    // keep the digits "123", decimal numbers also keep the first comma, "1,23", and the separator
    // field keeps ",,.".
    const std::pair<const char*, const char*> cases[] = {
        {"TXT_Config_SigLayer(0)", "a1,2,.3"},     {"TXT_Config_SigLayer(11)", "123"},
        {"TXT_Config_BemLayer(1)", "123"},         {"TXT_Config_ASCIIImportLayer(1)", "123"},
        {"TXT_Config_SigValues(6)", "1,23"},       {"TXT_Config_SigValues(7)", "123"},
        {"TXT_Config_ContourBreakDist", "1,23"},   {"TXT_DWGProperties_LTScale", "1,23"},
        {"TXT_Config_DezimalPlacesHeight", "123"}, {"TXT_Config_DezimalPlacesSep", ",,."}};
    for (const auto& [name, taken] : cases) {
        auto& field = form().control<QLineEdit>(name);
        field.clear();
        QTest::keyClicks(&field, "a1,2,.3");
        EXPECT_EQ(form().text(name), taken) << name;
    }
}

TEST_F(Fields, AreCheckedWhenTheUserLeavesThem)
{
    const std::string noLayer = "[Vexa16 - Fehler] Layername muss angegeben werden\n";
    const std::string zero = "[Vexa16] Eingegebener Wert muss <> 0 sein\n";
    // Each case gives the text entered, the text left after the check and the message. SigLayer
    // colours may reach 256, while BemLayer turns 256 into "0", and values out of range become "0"
    // silently. A refused zero stays in the field with its message, and an empty number field is
    // let through.
    const struct {
        std::string name, text, kept, message;
    } cases[] = {
        {"TXT_Config_BemLayer(0)", "", "", noLayer},
        {"TXT_Config_SigLayer(8)", " ", " ", noLayer},
        {"TXT_Config_BemLayer(1)", "256", "0", ""},
        {"TXT_Config_SigLayer(3)", "256", "256", ""},
        {"TXT_Config_SigLayer(3)", "257", "0", ""},
        {"TXT_Config_SigLayer(3)", "-1", "0", ""},
        {"TXT_Config_SigValues(2)", "0,0", "0,0", zero},
        {"TXT_Config_SigValues(2)", "", "", ""},
        {"TXT_Config_SigValues(7)", "0", "0", ""},
        {"TXT_DWGProperties_LTScale", "0", "0", zero},
        {"TXT_Config_DezimalPlacesSep", "., ", ",", ""},
        {"TXT_Config_DefaultCode", " Nie ", "Nie",
         "[Vexa16 - Warnung] Kein gueltiger Code, bitte korrigieren\n"},
        {"TXT_Config_ContourBreakDist", "0,06", "0,06", ""},
        {"TXT_Config_ContourBreakDist", "x", "x", ""},
        {"TXT_Config_ContourBreakDist", "0,05", "0,05",
         "[Vexa16 - Hinweis] Unter 0.06 ist die Berechnung von Höhenschichtlinienbrechung seitens LDT nicht "
         "möglich.\n"},
    };

    // While the box is still ticked the field cannot be set at all, so this has to come before the
    // box is unticked.
    EXPECT_THAT(failureOf("set TXT_Config_BemLayer(0) X"), HasSubstr("disabled"));
    run("set CHK_Config_BemActiveLayer 0");
    for (const auto& [name, text, kept, message] : cases) {
        // One space separates name and text, so a text of " " arrives as a blank and is kept as
        // such.
        EXPECT_EQ(run("set " + name + ' ' + text), message) << name << ' ' << text;
        EXPECT_EQ(form().text(name), kept) << name << ' ' << text;
    }
}

TEST_F(Fields, ARefusedFieldKeepsTheFocusEvenBesideAnother)
{
    // A widget can take the focus only while its page is showing, so the tabs are switched first.
    form().control<QTabWidget>("TAB_Main").setCurrentIndex(4);
    form().control<QTabWidget>("TAB_Config").setCurrentIndex(1);
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    // Both fields hold a zero that would be refused. If the focus going back to the first counted
    // as leaving the second, that one would complain too and the two would fight over the focus.
    form().setText("TXT_Config_SigValues(0)", "0");
    form().setText("TXT_Config_SigValues(1)", "0");
    QWidget& first = form().control("TXT_Config_SigValues(0)");
    first.setFocus();

    QTest::keyClick(&first, Qt::Key_Tab);
    EXPECT_TRUE(form().control("TXT_Config_SigValues(1)").hasFocus());
    // Tab first moves the focus on. The refusal brings it back in a later event, so the events
    // must be processed before the last check, and there must be exactly one message.
    QCoreApplication::processEvents();
    EXPECT_TRUE(first.hasFocus());
    EXPECT_EQ(takeTranscript(), "[Vexa16] Eingegebener Wert muss <> 0 sein\n");
}

TEST_F(Fields, ADistanceBecomesTheDrawingsCurrentOne)
{
    for (const auto& [index, kind] : {std::pair<int, std::string>{0, "Boesch"}, {3, "Mauer"}, {5, "Zaun"}}) {
        // The option starts at 2 so that its change to 0 is visible.
        DwgVar_Save(cx(), kind + "_SigTypeOption", 2);
        // The space in front of each text separates it from the field's name, so " " enters
        // nothing. Only "8,0" is a usable distance. The zero, the empty text and "acht" that
        // follow must not overwrite it.
        for (const char* text : {" 8,0", " 0", " ", " acht"})
            run("set " + indexed("TXT_Config_SigValues", index) + text);
        EXPECT_EQ(DwgVar_Get(cx(), kind + "_SigDist", {}), Variant("8,0"));
        EXPECT_EQ(DwgVar_Get(cx(), kind + "_SigTypeOption", {}), Variant(0));
    }
}

TEST_F(Fields, AFieldThatHoldsNoNumberIsNamedAsTheDialogShowsIt)
{
    const std::pair<std::string, std::string> cases[] = {
        {"TXT_Config_DezimalPlacesHeight", "„Dezimalstellen“ (Konfig › Symbol › Höhenbeschriftung)"},
        {"TXT_Config_ASCIIImportLayer(1)", "„Farbe“ (Konfig › Symbol › Layer importierter Punkte)"},
        {"TXT_Config_SigLayer(3)", "„Böschung, Farbe“ (Konfig › Signatur › Layer)"},
        {"TXT_Config_SigValues(5)", "„Linienabstand“ (Konfig › Signatur › Zaun)"},
        {"TXT_Config_ProfilLayerColor(2)",
         "„Hilfslinien der Punkte, Farbe“ (Konfig › Profile › Layer der Profile)"},
        {"TXT_Config_Verkehr_SigSize(1)",
         "„Flaechensegmentierung (m)“ (Konfig › Verkehr › Bodenmarkierungen)"},
        {"TXT_ASCII_DezPlacesHeights", "„Hoehen“ (ASCII-Files › Dez.Stellen)"},
    };
    for (const auto& [control, name] : cases) {
        // An empty field is the simplest one without a number. The error must match as a whole:
        // the caption in quotes, then the way to it through page, sub-page and frame.
        form().setText(control, "");
        EXPECT_THAT([&] { numberField(cx(), control); },
                    testing::ThrowsMessage<HostError>("Das Feld " + name + " enthält keine Zahl"));
    }
}

using Debug = DialogTest;

TEST_F(Debug, ClassifiesAndListsAPickedObject)
{
    const auto entity = polyline({{0, 0}, {1, 1}});
    // Two applications are attached, with a point among the values, so that the classification has
    // two names to find and the listing has one value it leaves out.
    entity->SetXData({{xcode::application, "VexaPoint"},
                      {xcode::point, Point3{1, 2, 3}},
                      {xcode::real, 412.5},
                      {xcode::application, "VexaProf$1"},
                      {xcode::int32, 7}});
    run("click CMD_Debug_ClearList");
    // This line is written first and stands last below, because new lines go in at the top.
    Debug_Print(cx(), "17 nicht eingefuegt", 13, "Typen unverträglich");
    run("click CMD_Debug_CheckVexaObjectTypes\n" + pick(entity) + "click CMD_XDList\n" + pick(entity));

    EXPECT_EQ(form().text("TXT_Debug"),
              "VexaGroup-VexaProfil\nVexaGroup-VexaPoint\n17 nicht eingefuegt(13,Typen unverträglich)\n");
    // The number is the item's position in the data. 01 is absent because that item is the point,
    // and the real number shows a decimal comma.
    EXPECT_EQ(form().text("Text1"), "00  VexaPoint\n02  412,5\n03  VexaProf$1\n04  7\n");

    // Breaking off the pick must add nothing to either text and must bring the dialog back.
    run("click CMD_Debug_ClearList\nclick CMD_Debug_CheckVexaObjectTypes\n> ^C\nclick CMD_XDList\n> ^C");
    EXPECT_EQ(form().text("TXT_Debug") + form().text("Text1"), "");
    EXPECT_TRUE(form().isVisible());
}

} // namespace
} // namespace vexa::test
