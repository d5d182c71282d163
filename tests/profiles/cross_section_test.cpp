/*
 * Scripts the cross-section dialog and checks both the section lines it draws and the profiles
 * made from them. A test opens the dialog with an axis, sets interval and offsets, draws plain
 * LINE entities on layer 0, and then executes, which turns those lines into profiles. The drawing
 * is the shared state: sections() and lines() read it back after a script has run. Drawing comes
 * before executing, because the profiles are taken from the lines that still exist.
 */
#include "foundation/ui/controls.h"
#include "tests/profiles/profile_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace vexa::test {
namespace {

// Ends in a newline so that further steps can be appended. Index 0 draws the section lines, index
// 1 erases them.
const std::string draw = "click CMD_DrawSchnittLinien(0)\n";

class CrossSectionTest : public ProfileTest {
protected:
    void open(const Ref<AcadEntity>& axis)
    {
        run(click(Tool::CrossSections) + "click CMD_SelectAchse\n" + pick(axis));
    }

    /// Empties a field of the open dialog and types into it; without a name, types on where the focus is.
    std::string typed(const std::string& name, const char* keys)
    {
        // The focused field is the fallback when no window holds the name. The cast gives null if
        // the focus is elsewhere, which is caught below.
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* named = qobject_cast<QLineEdit*>(findControl(*window, name))) {
                field = named;
                // Clearing is limited to a named field; without a name the text and the cursor
                // stay as the last keys left them.
                field->setFocus();
                field->clear();
            }
        }
        if (!field)
            return "no field " + name;
        // Keys pass through the input filter of the field, which setText would bypass, so the
        // result is what a user could enter.
        QTest::keyClicks(field, keys);
        return field->text().toStdString();
    }

    std::vector<Ref<AcadLine>> sections()
    {
        std::vector<Ref<AcadLine>> found;
        for (const auto& entity : entities({.type = "LINE", .layer = "0"}))
            found.push_back(as<AcadLine>(entity));
        return found;
    }

    // Runs along y = 55 in the direction of x, so the station of a section equals its x from the
    // start.
    Ref<AcadEntity> axis = polyline({at(0, 55).plan(), at(100, 55).plan()});
};

TEST_F(CrossSectionTest, SectionLinesRunFromLeftToRightUpToTheVeryEnd)
{
    EXPECT_THAT(run(click(Tool::CrossSections) + draw), HasSubstr("Bitte vorher Achsenelement zeigen"));
    // The interval is still 20, which gives stations 0 to 100 and six lines. They reach from 55 +
    // 25 = 80 on the left to 55 - 10 = 45 on the right. Drawing twice leaves six, as the second
    // set replaces the first.
    run("click CMD_SelectAchse\n" + pick(axis) + "click CMD_SelectFuehrung\n> 25\n> 10\n" + draw + draw);
    ASSERT_THAT(sections(), SizeIs(6));
    for (int i = 0; i < 6; ++i) {
        EXPECT_THAT(sections()[i]->StartPoint(), near(at(20 * i, 80), 1e-4));
        EXPECT_THAT(sections()[i]->EndPoint(), near(at(20 * i, 45), 1e-4));
    }

    EXPECT_THAT(run("set TXT_Number(2) 0\n" + draw), HasSubstr("muss größer als 0 sein"));
    EXPECT_THAT(sections(), SizeIs(6));
    doc().SetVariable("ANGDIR", 1);
    // An interval of 30 gives 0, 30, 60 and 90; the last 10 m get no line. With ANGDIR at 1 the
    // sides change over, so the 7.5 now sets the end point, at 55 + 7.5 = 62.5.
    run("set TXT_Number(2) 30\nclick CMD_SelectFuehrung\n> 7.5\n>\n" + draw);
    ASSERT_THAT(sections(), SizeIs(4));
    EXPECT_THAT(sections()[3]->EndPoint(), near(at(90, 62.5), 1e-4));

    run("click CMD_DrawSchnittLinien(1)");
    EXPECT_THAT(sections(), IsEmpty());
    axis->Delete();
    EXPECT_THAT(run(draw), HasSubstr("Fehler bei Berechnung der Stationierungen"));
}

TEST_F(CrossSectionTest, EachLineBecomesALabelledProfile)
{
    buildSurface();
    open(axis);
    run("set TXT_Number(2) 50\n" + draw + "click CMD_CoordsShowBasePoint\n" + show(base) +
        "click CMD_Execute");
    ASSERT_THAT(lines(), SizeIs(3));
    for (int i = 0; i < 3; ++i) {
        const auto table = exported(lines()[i]);
        EXPECT_EQ(table.back().x, 50);
        // Sections start at y = 80 and run towards smaller y, hence 80 - station. The tolerance
        // allows for rounding to three decimals.
        for (const auto& [station, height] : table)
            EXPECT_NEAR(height, tiltedPlane(50 * i, 80 - station), 0.0006);
        EXPECT_THAT(ProfileEED_Read(*lines()[i])->BasePoint, near(base + Point3{100.0 * i, 0, 0}));
    }
    EXPECT_THAT(texts(ProfileRole::BaseBlock).at(1), HasSubstr("|Name Pr.|Stat.: 50,00|"));
    EXPECT_THAT(members(ProfileRole::GridLine), IsEmpty());

    // The dialog has kept its values. Escape skips one profile, and an erased line is passed over.
    open(axis);
    run("set CHK_CoordsManualInput 1\n" + draw);
    EXPECT_NE(failureOf("set TXT_Coords(0) 1"), "");
    sections().back()->Delete();
    // Two of the three lines are left. Escape skips the one at station 0 and the point places the
    // one at 50, so one profile is added to the three.
    run("click CMD_Execute\n> ^C\n" + show(at(0, 500)));
    ASSERT_THAT(lines(), SizeIs(4));
    EXPECT_EQ(ProfileEED_Read(*lines()[3])->LabelB, "Stat.: 50,00");
}

TEST_F(CrossSectionTest, StationZeroIsWhereTheSectionLineStartsAtTheYAxis)
{
    // The first 15 m of each section lie beyond the surface.
    buildSurface();
    open(axis);
    // The section starts at y = 55 + 60 = 115 and is 60 + 25 = 85 m long. Ground is met from
    // station 15 on, yet the X axis still begins at 0.
    run(fmt::format("set TXT_Number(0) 60\nset TXT_Number(1) 25\nset TXT_Number(2) 50\n"
                    "set TXT_Coords(0) {:.0f}\nset TXT_Coords(1) {:.0f}\n",
                    base.x, base.y) +
        draw + "click CMD_Execute");
    ASSERT_THAT(lines(), SizeIs(3));
    const auto first = as<AcadAnyPolyline>(lines()[0]);
    EXPECT_NEAR(exported(first).front().x, 15, 0.0005);
    EXPECT_NEAR(first->StartPoint().x, base.x + 15, 0.0005);
    const auto xAxis = as<AcadLine>(members(ProfileRole::XAxis).at(0));
    EXPECT_THAT(xAxis->StartPoint(), near(base));
    EXPECT_NEAR(xAxis->EndPoint().x, base.x + 85, 0.0005);
    EXPECT_NEAR(as<AcadLine>(members(ProfileRole::YAxis).at(0))->StartPoint().x, base.x, 1e-9);
    EXPECT_THAT(texts(ProfileRole::XLabel).at(0), testing::EndsWith("|15,00"));
}

TEST_F(CrossSectionTest, TheStationsOfSectionsBeyondTheSurfaceAreNamed)
{
    // The surface begins 50 m along the axis: the sections at 0, 20 and 40 m find no ground.
    buildSurface();
    // The axis is 140 m long, so an interval of 20 gives eight sections, of which five meet the
    // surface.
    open(polyline({at(-50, 55).plan(), at(90, 55).plan()}));
    const std::string said =
        run(fmt::format("set TXT_Coords(0) {:.0f}\nset TXT_Coords(1) {:.0f}\n", base.x, base.y) + draw +
            "click CMD_Execute");
    ASSERT_THAT(sections(), SizeIs(8));
    ASSERT_THAT(lines(), SizeIs(5));
    EXPECT_THAT(said, HasSubstr("Querprofile ohne Gelände ausgelassen bei Station 0,00; 20,00; 40,00\n"));
    // The diagrams keep their places in the row.
    EXPECT_EQ(ProfileEED_Read(*lines()[0])->LabelB, "Stat.: 60,00");
    // Station 60 is the fourth section, so its diagram stands 3 * 100 = 300 from the base point.
    EXPECT_THAT(ProfileEED_Read(*lines()[0])->BasePoint, near(base + Point3{300, 0, 0}));

    open(axis);
    EXPECT_THAT(run(draw + "click CMD_Execute"), Not(HasSubstr("ausgelassen")));
}

TEST_F(CrossSectionTest, EveryNumberTakesADecimalCommaOrPoint)
{
    buildSurface();
    open(axis);
    run("set TXT_Number(0) 12,5\nset TXT_Number(1) 7.5\nset TXT_Number(2) 12,5\n" + draw);
    ASSERT_THAT(sections(), SizeIs(9));
    EXPECT_THAT(sections().back()->StartPoint(), near(at(100, 67.5), 1e-4));
    EXPECT_THAT(sections().back()->EndPoint(), near(at(100, 47.5), 1e-4));

    // The third profile lies two steps on: 0.25 + 2 * 0.5 = 1.25 across and 0.5 + 2 * 52.5 = 105.5
    // up.
    run(fmt::format("set TXT_Coords(0) {:.0f},25\nset TXT_Coords(1) {:.0f}.5\nset TXT_Coords(2) 0,5\n"
                    "set TXT_Coords(3) 52,5\nclick CMD_Execute",
                    base.x, base.y));
    ASSERT_THAT(lines(), SizeIs(9));
    EXPECT_THAT(ProfileEED_Read(*lines()[2])->BasePoint, near(base + Point3{1.25, 105.5, 0}));

    open(axis);
    // The first separator stays, while later separators and letters are dropped.
    for (const char* name : {"TXT_Number(0)", "TXT_Number(2)", "TXT_Coords(1)"})
        EXPECT_EQ(typed(name, "1,2.5a,3."), "1,253") << name;
}

TEST_F(CrossSectionTest, PlacesAndOffsetsTakeALeadingMinus)
{
    buildSurface();
    open(axis);
    for (const char* name : {"TXT_Number(0)", "TXT_Number(1)", "TXT_Number(2)"})
        EXPECT_EQ(typed(name, "-25"), "25") << name;
    // A minus is taken at the front alone; those typed further on are dropped.
    for (const char* name : {"TXT_Coords(0)", "TXT_Coords(1)", "TXT_Coords(2)"})
        EXPECT_EQ(typed(name, "-1-2,-5"), "-12,5") << name;
    EXPECT_EQ(typed("TXT_Coords(3)", "52,5"), "52,5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(typed("", "-"), "-52,5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(typed("", "1-"), "-52,5") << "nothing goes before the sign";

    // The steps typed above, -12,5 and -52,5, are still in their fields. Two of them give the
    // third profile its offset of -25 and -105.
    run(fmt::format("set TXT_Coords(0) {:.0f}\nset TXT_Coords(1) {:.0f}\nset TXT_Number(2) 50\n", base.x,
                    base.y) +
        draw + "click CMD_Execute");
    ASSERT_THAT(lines(), SizeIs(3));
    EXPECT_THAT(ProfileEED_Read(*lines()[2])->BasePoint, near(base + Point3{-25, -105, 0}));
}

TEST_F(CrossSectionTest, CancelKeepsTheLinesButNotTheValues)
{
    open(axis);
    // An interval of 60 gives lines at 0 and 60. After Cancel the interval is back at 20, whereas
    // Execute keeps what was entered.
    run("set TXT_Number(2) 60\n" + draw + "click CMD_Cancel");
    EXPECT_THAT(sections(), SizeIs(2));
    EXPECT_THAT(run(click(Tool::CrossSections) + "print TXT_Number(2)"), HasSubstr("20.00"));
    run("new"); // the open dialog goes with the add-in
    EXPECT_NE(failureOf("print TXT_Number(2)"), "");
}

} // namespace
} // namespace vexa::test
