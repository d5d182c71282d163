// The shell: what it remembers, which pages it offers, how it is laid out, and its folder chooser.
#include "foundation/scopes.h"
#include "foundation/ui/controls.h"
#include "foundation/ui/form_settings.h"
#include "foundation/ui/proportional_layout.h"
#include "tests/dialog/dialog_test.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/paths.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace vexa::test {
namespace {

// The form becomes the control's parent and deletes it, so the returned pointer is valid as long
// as the form. The tag is set as a dynamic property, which Qt takes under any name.
template <class Control>
Control* add(QWidget& form, const char* name, const char* tag)
{
    auto* control = new Control(&form);
    control->setObjectName(name);
    control->setProperty("Tag", tag);
    return control;
}

using Shell = DialogTest;

TEST_F(Shell, SettingsAndPositionSurviveARestart)
{
    EXPECT_EQ(form().pos(), QPoint(0, 0));
    EXPECT_EQ(form().text("TXT_Config_SymbolDir"), cx().system.addinFolder + "\\Symbols");
    run("set TXT_Config_SigValues(3) 4,5\nset TXT_Config_SigLayer(10) Zäune\nset CHK_Config_BemActiveLayer "
        "0\n"
        "set TXT_DWGProperties_LTScale 2\nset COMB_DWGProperties_MassStab 500");
    // The position is stored in units of 15 per pixel, so x = 40 is kept as "600" and has to come
    // back as 40.
    form().move(40, 30);
    quit();

    EXPECT_EQ(stored("F_Main\\TXT_Config_SigValues(3)"), "4,5");
    EXPECT_EQ(stored("Form_X"), "600");
    EXPECT_EQ(form().pos(), QPoint(40, 30));
    // Layer name and check box come back from the settings. The line type factor and the scale
    // belong to the drawing, so the restart shows "1,0" and "1000" again instead of 2 and 500.
    EXPECT_EQ(run("print TXT_Config_SigLayer(10)\nprint CHK_Config_BemActiveLayer\n"
                  "print TXT_DWGProperties_LTScale\nprint COMB_DWGProperties_MassStab"),
              "Zäune\n0\n1,0\n1000\n");
    // The loaded 0 of the check box must also take effect on the field that depends on it, not
    // just show in the box.
    EXPECT_TRUE(form().control("TXT_Config_BemLayer(0)").isEnabled());
}

TEST_F(Shell, ADamagedSettingsFileGivesDefaultsAndAMessage)
{
    run("set TXT_Config_SigValues(3) 4,5");
    quit();
    // The file is spoilt after quit(), so that the settings stored on quitting cannot overwrite
    // the damage. The run with no commands is there to collect the message from starting again.
    workbench::writeFile("home/settings.ini", "\x01\x02 kein Abschnitt");

    EXPECT_THAT(run(""), HasSubstr("Einstellungsdatei ist beschädigt"));
    EXPECT_EQ(form().text("TXT_Config_SigValues(3)"), "6,0");
}

TEST_F(Shell, ComesBackWhereItWasButNeverOffTheScreen)
{
    form().move(40, 30);
    {
        // The dialog is hidden while this object lives and returns at the end of the block, in the
        // place where it stood.
        const DialogHidden hidden(cx());
        EXPECT_FALSE(form().isVisible());
    }
    EXPECT_EQ(form().pos(), QPoint(40, 30));

    // These are one pixel left of the screen, far right of it, and a number too large for an int.
    // In each case x falls back to the left edge of the host's window, while y keeps its 30.
    for (const char* offScreen : {"-15", "9000000", "1e300"}) {
        store("Form_X", offScreen);
        host().showDialog();
        EXPECT_EQ(form().pos(), QPoint(cx().AcadApp->WindowLeft(), 30)) << offScreen;
    }
}

TEST_F(Shell, MarkedControlsAreStoredEachInItsOwnWay)
{
    QWidget other;
    other.setObjectName("F_Test");
    // The mark is found in any letter case and anywhere within the tag, but "RagSave" is not one.
    // COMB_2 is stored under the name COMB(2).
    auto* list = add<QComboBox>(other, "COMB_2", "regsave");
    auto* empty = add<QComboBox>(other, "COMB_Leer", "RegSave");
    auto* option = add<QRadioButton>(other, "OPT", "x RegSave x");
    auto* unmarked = add<QLineEdit>(other, "TXT", "RagSave");
    list->addItems({"a", "b", "c"});
    store("F_Test\\COMB_Leer", "1");
    store("F_Test\\OPT", "Wahr");
    store("F_Test\\TXT", "fremd");

    // The list stores its position. 7 and -1 lie outside the three entries and choose the first,
    // and since "c" and "b" were chosen just before, this shows that the old choice is not simply
    // kept.
    for (const auto& [position, chosen] : {std::pair{"2", "c"}, {"7", "a"}, {"1", "b"}, {"-1", "a"}}) {
        store("F_Test\\COMB(2)", position);
        KVT_FORM_LoadRegSaveControls(cx(), other);
        EXPECT_EQ(fromQt(list->currentText()), chosen);
    }
    EXPECT_TRUE(option->isChecked() && unmarked->text().isEmpty());
    // An empty list has no first entry to fall back on, so the stored 1 leaves it at -1.
    EXPECT_EQ(empty->currentIndex(), -1);

    list->setCurrentIndex(2);
    KVT_FORM_SaveRegSaveControls(cx(), other);
    EXPECT_EQ(stored("F_Test\\COMB(2)"), "2");
    // The unmarked field is empty, so saving it would have replaced "fremd".
    EXPECT_EQ(stored("F_Test\\TXT"), "fremd");
}

TEST_F(Shell, TheHostDecidesWhichPagesAreOffered)
{
    EXPECT_FALSE(form().control<QTabWidget>("TAB_Main").isTabEnabled(2));
    EXPECT_FALSE(form().control<QTabWidget>("TAB_Config").isTabEnabled(8));
    EXPECT_TRUE(form().control<QTabWidget>("TAB_Config").isTabVisible(3));

    quit();
    // The setup has to change between quit() and the next use of the form, because the pages are
    // fitted to the host when the add-in starts. The reference is taken afterwards for the same
    // reason.
    setup.terrain = false;
    const auto& pages = form().control<QTabWidget>("TAB_Config");
    for (int page = 0; page < pages.count(); ++page)
        EXPECT_EQ(pages.isTabVisible(page), page != 3 && page != 4) << page;
}

TEST_F(Shell, NoCaptionIsCutOffAndNoPictureButtonIsBlank)
{
    for (QTabWidget* pages : form().findChildren<QTabWidget*>()) {
        for (int page = 0; page < pages->count(); ++page) {
            // Widgets on a page that is not showing count as invisible and would pass unexamined,
            // so the page's screenshot comes before its checks.
            run("screenshot " + controlName(*pages->widget(page)) + " page.png");
            for (const QWidget* control : pages->widget(page)->findChildren<QWidget*>()) {
                const auto* label = qobject_cast<const QLabel*>(control);
                const auto* picture = qobject_cast<const QToolButton*>(control);
                // A label that wraps may be narrower than its size hint, so it is left out, as are
                // empty ones.
                const bool hasCaption =
                    label ? !label->text().isEmpty() && !label->wordWrap() : control->inherits("QCheckBox");
                EXPECT_FALSE(hasCaption && control->isVisible() &&
                             control->width() < control->sizeHint().width())
                    << controlName(*control);
                // Tool buttons with other names, such as those Qt makes for scrolling tabs, are
                // not picture buttons of the form.
                EXPECT_FALSE(picture && controlName(*picture).starts_with("CMD_") &&
                             picture->icon().pixmap(24).isNull())
                    << controlName(*control);
            }
        }
    }
}

TEST_F(Shell, TheConfigurationPagesAreCaptionedInWordsNotNames)
{
    const auto& pages = form().control<QTabWidget>("TAB_Config");
    for (int page = 0; page < pages.count(); ++page) {
        for (const QWidget* control : pages.widget(page)->findChildren<QWidget*>()) {
            // Controls of other kinds leave the caption empty and pass. An underscore is taken as
            // the sign that a control's name was left standing as its caption.
            QString caption;
            if (const auto* label = qobject_cast<const QLabel*>(control))
                caption = label->text();
            else if (const auto* frame = qobject_cast<const QGroupBox*>(control))
                caption = frame->title();
            else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
                caption = button->text();
            EXPECT_FALSE(caption.contains('_')) << fromQt(caption);
        }
    }
}

TEST_F(Shell, ControlsScaleWithTheirFormButNotBelowItsFirstSize)
{
    QWidget other;
    other.resize(400, 200);
    auto* field = add<QLineEdit>(other, "TXT", "");
    auto* list = add<QComboBox>(other, "COMB", "");
    auto* pinned = add<QLineEdit>(other, "TXT_Fest", "NoResizeScale");
    auto* frame = add<QWidget>(other, "FR", "noresizechilds");
    auto* inside = add<QLineEdit>(*frame, "TXT_Innen", "");
    // All children get the same rectangle, each relative to its own parent, so every difference
    // later comes from the control's kind or tag.
    const QRect design(100, 40, 50, 20);
    for (QWidget* control : other.findChildren<QWidget*>())
        control->setGeometry(design);
    scaleProportionally(other);
    other.show();

    // The odd size in between would leave rounding errors if each step built on the last. From the
    // first size the factors are 600/400 = 1.5 and 400/200 = 2, so (100, 40, 50, 20) becomes (150,
    // 80, 75, 40). The combo box keeps its height of 20.
    other.resize(417, 333);
    other.resize(600, 400);
    EXPECT_EQ(field->geometry(), QRect(150, 80, 75, 40));
    EXPECT_EQ(frame->geometry(), QRect(150, 80, 75, 40));
    EXPECT_EQ(list->geometry(), QRect(150, 80, 75, 20));
    EXPECT_EQ(pinned->geometry(), design);
    EXPECT_EQ(inside->geometry(), design);

    // The first size is also the smallest, so the form stops at 400 x 200 and the field is exactly
    // back at its design.
    other.resize(100, 100);
    EXPECT_EQ(other.size(), QSize(400, 200));
    EXPECT_EQ(field->geometry(), design);
}

TEST_F(Shell, TheFolderChooserGivesTheChosenFolderOrTheOneItOpenedOn)
{
    workbench::makeFolders("Vorlagen/Büro");
    const std::string start = workbench::windowsPath("Vorlagen");
    // Types the folder to start from, opens the chooser with the button beside the field, carries
    // out the steps and gives back what the field then holds.
    const auto choose = [&](const std::string& from, const std::string& steps) {
        run("set TXT_Config_PathToLdtDefaults " + from + "\nclick CMD_Config_SymbolDir(1)\n" + steps);
        return form().text("TXT_Config_PathToLdtDefaults");
    };

    EXPECT_EQ(choose(start, "set Dir1 Büro\nclick CMD_OK"), start + "\\Büro");
    // A trailing backslash in the start folder does no harm, and choosing the parent gives its
    // path without one.
    EXPECT_EQ(choose(start + "\\Büro\\", "set Dir1 Vorlagen\nclick CMD_OK"), start);
    EXPECT_EQ(choose(start, "set Dir1 Büro\nclick CMD_Cancel"), start);
    EXPECT_EQ(choose(folder.path(), "click CMD_Cancel"), folder.path());
    // For a folder that does not exist the chooser opens on C:\, and cancelling then gives that
    // and not the text typed before.
    EXPECT_EQ(choose("C:\\nirgends", "click CMD_Cancel"), "C:\\");
    EXPECT_EQ(form().text("TXT_Config_SymbolDir"), cx().system.addinFolder + "\\Symbols");
}

TEST_F(Shell, ACancelledChooserDoesNotMakeTheWholeDiskTheSymbolFolder)
{
    // The same cancel on the symbol folder must not last: once a new drawing is opened, the field
    // holds the add-in's own Symbols folder.
    run("set TXT_Config_SymbolDir C:\\nirgends\nclick CMD_Config_SymbolDir(0)\nclick CMD_Cancel\nnew");
    EXPECT_EQ(form().text("TXT_Config_SymbolDir"), cx().system.addinFolder + "\\Symbols");
}

} // namespace
} // namespace vexa::test
