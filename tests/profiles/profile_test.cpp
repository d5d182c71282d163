/*
 * Runs the profile tools through scripted prompts and checks the drawing, the stored records and
 * the exported tables. A profile joins an axis, its points, a line and a diagram under one id, and
 * the tests reach these parts by role through members() and texts(). A typical test creates a
 * profile, changes it by edit, use or moving, and compares exported() with a table of stations and
 * heights, or picture() with an earlier state. The settings stored on the line are what an update
 * reads, so a refused step has to leave them as they were.
 */
#include "tests/profiles/profile_test.h"

#include "foundation/geometry.h"
#include "platform/text.h"
#include "terrain_profiles/profiles/line.h"

#include <filesystem>

namespace vexa::test {
namespace {

using enum ProfileRole;
using testing::Contains;
using Table = std::vector<Point2>;

// Answers for choosing points by their distance from the axis, here up to 3. The limit counts as
// inside: point 3 of the fixture lies exactly 3 away and is taken.
const std::string nearAxis = "> A\n> 3\n";
const std::string fromSurface = "> Gelände\n";
const std::string noPoints = "Keine Punktdefinition(en) fuer Gelaende/Profil!";

/// Three points beside an axis of 100 m, and one far from it.
class SurveyProfile : public ProfileTest {
protected:
    Ref<AcadEntity> axis = straightAxis();
    // Created out of station order, so a sorted table shows that the tool does the sorting. Point
    // 4 is 25 m from the axis and stays out unless it is picked.
    Entities points = {surveyPoint("3", at(95, 58, 378)), surveyPoint("1", at(0, 54, 351.4)),
                       surveyPoint("2", at(40, 55.5, 360.25)), surveyPoint("4", at(70, 80, 355))};
    const Table table = {{0, 351.4}, {40, 360.25}, {95, 378}};

    void createLabelled()
    {
        // Tick spacings are 20 along the axis and 9 in height; later tests count on these ticks
        // and on the text of the base block.
        create(axis, nearAxis);
        edit({"X-Achse Beschriftungsskalierung *) = 1", "Y-Achse Beschriftungsskalierung *) = 1",
              "Profilpunkt Beschriftungsskalierung *) = 1", "X-Skala.Distanz *) = 20",
              "Y-Skala.Distanz *) = 9", "BasisBlock anzeigen *) = 1", "Beschriftung A = Mühlweg"});
    }
};

TEST_F(ProfileTest, StationsAndHeightsAreRightAlongAnArc)
{
    // 30 m east, a quarter circle of radius 40 to the left, 30 m north.
    const auto axis = polyline({at(10, 15).plan(), at(40, 15).plan(), at(80, 55).plan(), at(80, 85).plan()},
                               {0, std::tan(pi / 8), 0, 0});
    // The arc is 40 * pi / 2 = 20 * pi long, about 62.83, so the last straight starts near station
    // 92.83 and the axis ends near 122.83. Its bulge is the tangent of a quarter of the 90
    // degrees.
    const double arcEnd = 30 + 20 * pi;
    // Gives the point for a station: along the first straight, around the centre (40, 55), or up
    // the last straight, with the height of the plane at that place.
    const auto onAxis = [&](double station) {
        const double angle = (station - 30) / 40;
        const Point2 p = station <= 30       ? Point2{10 + station, 15}
                         : station <= arcEnd ? Point2{40 + 40 * std::sin(angle), 55 - 40 * std::cos(angle)}
                                             : Point2{80, 55 + station - arcEnd};
        return at(p.x, p.y, tiltedPlane(p.x, p.y));
    };
    buildSurface();
    // The stations are out of order here too, and 45 and 77 lie on the arc.
    for (const int station : {120, 0, 45, 77})
        surveyPoint(std::to_string(station), onAxis(station));
    create(axis, nearAxis);
    create(axis, fromSurface);

    const Table surveyed = exported(lines()[0]);
    ASSERT_THAT(surveyed, SizeIs(4));
    EXPECT_EQ(surveyed[1].x, 45);
    EXPECT_EQ(surveyed[3].x, 120);
    for (const auto& [station, height] : surveyed)
        EXPECT_NEAR(height, onAxis(station).z, 0.0005) << station; // though a point shows two decimals

    const Table sampled = exported(lines()[1]);
    ASSERT_GT(sampled.size(), 20);
    EXPECT_EQ(sampled.front().x, 0);
    // The last sample sits at the very end of the axis, although that length is no round number.
    EXPECT_NEAR(sampled.back().x, arcEnd + 30, 0.0005);
    for (const auto& [station, height] : sampled)
        EXPECT_NEAR(height, onAxis(station).z, 0.0006) << station;
    // No helper arc may stay behind, each sample has one terrain point, and the active layer is
    // the former one again.
    EXPECT_THAT(entities({.type = "ARC"}), IsEmpty());
    EXPECT_THAT(entities({.layer = "VexaDgmPoints"}), SizeIs(sampled.size()));
    EXPECT_EQ(doc().ActiveLayer()->Name(), "0");
}

TEST(ProfileLine, TheBaseHeightIsAWholeNumberBelowTheShownPoints)
{
    // The hidden point would otherwise pull the datum down to its height of 0. The lowest shown
    // height, 312.4, is rounded down to 312.
    EXPECT_EQ(baseHeightFor({{318.9}, {312.4}, {.Show = false}}), 312);
    // Below zero the datum goes one further than rounding down: -3.2 becomes -4 and then -5, and a
    // whole -3 becomes -4.
    EXPECT_EQ(baseHeightFor({{-3.2}, {4}}), -5);
    EXPECT_EQ(baseHeightFor({{-3}, {1}}), -4);
}

TEST_F(SurveyProfile, TheRecordsAreThoseThatOtherReleasesRead)
{
    create(axis, nearAxis);
    // Axis, points and line carry their marks under this same id, and the group bears it as its
    // name. That is how the members of a profile find each other.
    const std::string id = "VexaProf$" + axis->Handle() + "$202405170930000";
    // The 1071 value differs between axis, survey point and line, so the role can be read from the
    // mark alone.
    EXPECT_EQ(axis->GetXData(id), (XData{{1001, id}, {1071, 0x4200}, {1070, 1}}));
    EXPECT_EQ(points[0]->GetXData(id), (XData{{1001, id}, {1071, 0x4220}, {1070, 1}}));
    // Where the line was drawn follows, which they pass over.
    const XData lineRecord = line()->GetXData(id);
    ASSERT_THAT(lineRecord, SizeIs(4));
    EXPECT_EQ(XData(lineRecord.begin(), lineRecord.begin() + 3),
              (XData{{1001, id}, {1071, 0x4100}, {1070, 2}}));
    EXPECT_EQ(lineRecord[3].code, 1000);
    EXPECT_THAT(points[3]->GetXData(id), IsEmpty());
    EXPECT_EQ(Profile_GetLineFromGroup(cx(), id)->Handle(), line()->Handle());
    EXPECT_EQ(line()->Layer(), "Vexa_PRO_Profillinie");

    // The numbers differ from row to row, so a value stored in the wrong place shows up in the
    // record below.
    edit({"Globale Skalierung = 2", "BasisHoehe *) = 350", "X-Scale *) = 3", "Y-Scale *) = 4",
          "X-Skala.Distanz *) = 50", "Y-Skala.Distanz *) = 60", "X-Achse anzeigen *) = 7",
          "Y-Achse anzeigen *) = 8", "X-Achse Beschriftungsskalierung *) = 9",
          "Y-Achse Beschriftungsskalierung *) = 10", "Profilpunkt Beschriftungsskalierung *) = 11",
          "X-Hilfslinien anzeigen *) = 12", "Y-Hilfslinien anzeigen *) = 13", "BasisBlock anzeigen *) = 14",
          "Beschriftung A = a", "Beschriftung B = b"});
    std::vector<std::string> record;
    // The remainder shortens the group codes: 1070 prints as 70, 1040 as 40 and 1000 as 0.
    for (const XDataItem& item : line()->GetXData("VexaProfile"))
        record.push_back(fmt::format("{}:{}", item.code % 1000, textOf(item.value)));
    EXPECT_EQ(join(record, " "),
              "1:VexaProfile 0:" + axis->Handle() +
                  " 40:33000200 40:5500000 40:0 40:2 40:350 40:0 40:3 40:4 40:50 40:60 70:7 70:8"
                  " 40:9 40:10 40:11 40:9 70:12 70:13 0: 70:14 0: 0: 0:a 0:b 70:-1 0:DefaultEnd"
                  " 0:VP { 0:} VP 0:MP { 0:} MP");
    // Both scales multiply: 40 * 2 * 3 across, and (360.25 - 350) * 2 * 4 = 82 up. The export
    // below gives true heights regardless.
    EXPECT_THAT(line()->Coordinates()[1], near(base + Point3{40 * 6, 10.25 * 8, 0}));
    EXPECT_EQ(exported(), table);
}

TEST_F(SurveyProfile, TheDiagramShowsStationsHeightsAndScales)
{
    createLabelled();
    edit({"Y-Scale *) = 5", "Y-Hilfslinien anzeigen *) = 1"});
    EXPECT_THAT(texts(XLabel), ElementsAre("351,40|0,00", "360,25|40,00", "378,00|95,00"));
    EXPECT_THAT(texts(YLabel), ElementsAre("351,40", "360,25", "378,00"));
    EXPECT_THAT(texts(PointLabel), ElementsAre("1", "2", "3"));
    EXPECT_THAT(texts(XScale), ElementsAre("20", "40", "60", "80"));
    // Both 351 and 378 are multiples of 9 as well, but they are the datum and the top, so 360 and
    // 369 remain.
    EXPECT_THAT(texts(YScale), ElementsAre("360", "369")); // neither at the datum nor at the very top
    // The block shows 1000 divided by the scale, so a Y-Scale of 5 reads 1:200.
    EXPECT_THAT(texts(BaseBlock), ElementsAre("351,00|Mühlweg||1:1000|1:200"));
    EXPECT_THAT(as<AcadLine>(members(XAxis).at(0))->EndPoint(), near(base + Point3{95, 0, 0}));
    // The height above the datum is 378 - 351 = 27, drawn five times as high.
    EXPECT_THAT(as<AcadLine>(members(YAxis).at(0))->EndPoint(), near(base + Point3{0, 135, 0}));
    EXPECT_THAT(members(GridLine), SizeIs(6));
    EXPECT_THAT(as<AcadLine>(members(BaseBlockLine).back())->EndPoint(), near(base + Point3{95, -32, 0}));

    // The axis now runs from 1005 to 1100. Ticks stay on multiples of 20, and the one at the end
    // is shown.
    use(Tool::Stationing, "> 1005");
    EXPECT_THAT(texts(XScale), ElementsAre("1020", "1040", "1060", "1080", "1100"));
    // An empty answer leads to the prompt for a point. Station 0 goes to the place shown, so the
    // start, 12.5 m before it, becomes negative.
    use(Tool::Stationing, ">\n" + show(at(12.5, 70)));
    EXPECT_EQ(exported().front().x, -12.5);
    EXPECT_THAT(use(Tool::Stationing, "> Punkt\n> ^C"),
                HasSubstr("Stationierung konnte nicht neu festgelegt werden"));
}

TEST_F(SurveyProfile, TheScaleOptionSwapsTheRowsAndTheLabelsFollowTheLine)
{
    createLabelled();
    // Selects the line, prints its rows and clears the selection, so that a later step starts
    // without one.
    const auto rows = [&] { return run("select #" + line()->Handle() + "\nprint properties\nselect"); };
    EXPECT_THAT(rows(), testing::AllOf(HasSubstr("X-Scale *) = 1"), Not(HasSubstr("Massstab X"))));
    edit({"X-Scale *) = 2", "Globale Skalierung = 0,5"});
    // The global factor enters the number shown: 1000 / 2 * 0.5 = 250.
    EXPECT_THAT(texts(BaseBlock).at(0), HasSubstr("|1:250|"));
    EXPECT_THAT(rows(), HasSubstr("Globale Skalierung = 0,5\n"));

    // With this option the rows take scale numbers in place of factors, so a factor of 2 reads as
    // 500. The second setting concerns the labels of the X axis.
    run("set CHK_Config_Profil_ScaleOptions_NEU 1\nset CHK_Config_Profil_Beschriftungsfarben_ByBlock(0) 1");
    EXPECT_THAT(rows(), testing::AllOf(HasSubstr("Massstab X *) = 500"), Not(HasSubstr("X-Scale"))));
    line()->SetLayer("0");
    line()->SetColor(4);
    // Layer and colour were set outside a command, so an update is run to hand them on to the
    // labels.
    use(Tool::Update);
    edit({"Massstab Y *) = 2500", "Massstab X *) = 200"});
    EXPECT_THAT(texts(BaseBlock).at(0), testing::EndsWith("|1:200|1:2500"));
    const auto label = as<AcadBlockReference>(members(XLabel).at(0));
    EXPECT_EQ(label->Name(), "VexaProfilBeschriftungXAchse_CVB");
    EXPECT_EQ(label->Layer(), "0");
    EXPECT_EQ(label->Color(), 4);
    // Index 0 covers the X axis labels alone, so the point labels keep their own layer.
    EXPECT_EQ(members(PointLabel).at(0)->Layer(), "Vexa_PRO_DiagBeschriftung");

    const auto plain = polyline({{0, 0}, {1, 1}});
    EXPECT_THAT(run("select #" + plain->Handle() + "\nprint properties"), Not(HasSubstr("Beschriftung A")));
}

TEST_F(SurveyProfile, AbsurdScalesDrawNothingAbsurd)
{
    createLabelled();
    // A spacing of 0.00001 over 95 m would mean 9.5 million ticks. The tool reports this and draws
    // none.
    EXPECT_THAT(edit({"X-Skala.Distanz *) = 0,00001"}), HasSubstr("mehr als eine Million"));
    EXPECT_THAT(members(XScale), IsEmpty());
    // A record from elsewhere may hold scales that the palette refuses.
    const auto store = [&](std::size_t item, double value) {
        XData record = line()->GetXData("VexaProfile");
        record.at(item).value = value;
        line()->SetXData(record);
        use(Tool::Update);
    };
    edit({"X-Skala.Distanz *) = 0"});
    // A negative scale still gives the same ticks; it is zero that leaves them out.
    store(9, -1);
    EXPECT_THAT(texts(YScale), ElementsAre("360", "369"));

    // A first profile that fails leaves a new file empty, but never empties one that is there.
    writeText("profil.txt", "alt\n");
    std::filesystem::create_directory("ordner.txt");
    // In the record item 9 is Y-Scale and item 5 the global scale. Zero in either makes it
    // impossible to turn a drawn height back into a true one.
    for (const std::size_t item : {9, 5}) {
        store(item, 0);
        EXPECT_THAT(members(YScale), IsEmpty());
        EXPECT_THAT(use(Tool::ManualPoints, show(base)), HasSubstr("Skalierung des Profils ist 0"));
        EXPECT_THAT(use(Tool::Export, ">\n> profil.txt"), HasSubstr("Export nicht moeglich"));
        // Removed first, so that the empty file found afterwards comes from this export.
        std::filesystem::remove("neu.txt");
        EXPECT_THAT(use(Tool::Export, ">\n> neu.txt"), HasSubstr("Export nicht moeglich"));
        EXPECT_TRUE(std::filesystem::exists("neu.txt") && std::filesystem::file_size("neu.txt") == 0);
        EXPECT_THAT(use(Tool::Export, ">\n> ordner.txt"),
                    AllOf(HasSubstr("Fehler beim Öffnen der Datei ("), Not(HasSubstr("Export nicht"))))
            << "the file is opened first";
    }
    EXPECT_EQ(readText("profil.txt"), "alt\n");
    // The heights come back in full once the scales are above zero, so the zeros did not harm the
    // profile itself.
    edit({"Y-Scale *) = 1", "Globale Skalierung = 1"});
    EXPECT_EQ(exported(), table);
}

TEST_F(SurveyProfile, AScaleIsAboveZeroAndAScaleNumberIsReadAsAGermanWritesIt)
{
    create(axis, nearAxis);
    // Tries a value, checks that the stored record has not changed, and returns the message.
    // Clearing the selection lets the next attempt select the line afresh.
    const auto refused = [&](const std::string& row, const std::string& value) {
        const XData record = line()->GetXData("VexaProfile");
        const std::string said =
            failureOf("select #" + line()->Handle() + "\nproperty " + row + " = " + value);
        EXPECT_EQ(line()->GetXData("VexaProfile"), record) << row << value;
        run("select");
        return said;
    };
    for (const std::string row : {"Globale Skalierung", "X-Scale *)", "Y-Scale *)"})
        for (const std::string value : {"0", "-3", "-0,5"})
            EXPECT_THAT(refused(row, value), HasSubstr('"' + value + "\" ist keine gültige Zahl für " + row +
                                                       ", ein Maßstab muss größer als 0 sein"));

    run("set CHK_Config_Profil_ScaleOptions_NEU 1");
    for (const std::string row : {"Massstab X *)", "Massstab Y *)"}) {
        for (const std::string value : {"0", "-20"})
            EXPECT_THAT(refused(row, value), HasSubstr('"' + value + "\" ist keine gültige Zahl für " + row));
        // A point followed by three digits may be a decimal or a thousands point, so the tool
        // names both readings and takes neither. Forms such as 1.5 or 500,0 are clear and are
        // accepted below.
        EXPECT_THAT(refused(row, "1.000"),
                    HasSubstr("\"1.000\" ist für " + row + " nicht eindeutig: 1 oder 1000?"));
        EXPECT_THAT(refused(row, "2.500"), HasSubstr("2,5 oder 2500?"));
    }
    EXPECT_EQ(exported(), table);

    // The axis is 95 m long between its first and last point.
    const auto width = [&] { return line()->Coordinates().back().x - line()->Coordinates().front().x; };
    // The drawn width is 95 * 1000 / number: 2000 gives 47.5 and 500 gives 190.
    for (const auto& [massstab, expected] : std::vector<std::pair<std::string, double>>{
             {"2000", 47.5}, {"500,0", 190}, {"1.5", 95 * 1000 / 1.5}, {"1000", 95}}) {
        edit({"Massstab X *) = " + massstab});
        EXPECT_NEAR(width(), expected, 1e-6) << massstab;
    }
    EXPECT_EQ(exported(), table);
}

TEST_F(SurveyProfile, AnEditThatItCouldNotFollowIsRefusedAndTheExportStaysTrue)
{
    buildSurface();
    const std::vector<std::string> locked = {"Vexa_PRO_PunktHilfsLinie", "VexaDgmPoints"};
    // Locking the grid line layer or the terrain point layer stops a rebuild, since it would have
    // to replace what lies there.
    const auto lock = [&](const std::string& layer) { doc().Layers().Item(layer)->SetLock(true); };
    // One terrain point fewer than the line has vertices: the update samples the surface anew.
    const auto eraseATerrainPoint = [&] { members(TerrainPoint).back()->Delete(); };
    struct Case {
        std::string way;
        std::function<void(const Ref<AcadEntity>& axis)> spoil;
        std::string reason;
    };
    // In each case something the rebuild needs is taken away after the profile was made: a
    // writable layer, the axis or the surface.
    const std::vector<Case> cases = {
        {nearAxis, [&](const auto&) { lock(locked[0]); }, "gesperrten Layer"},
        {fromSurface,
         [&](const auto&) {
             eraseATerrainPoint();
             lock(locked[1]);
         },
         "gesperrten Layer"},
        {nearAxis, [](const auto& axis) { axis->Delete(); }, "Achse steht nicht mehr zur Verfügung"},
        {fromSurface,
         [&](const auto&) {
             eraseATerrainPoint();
             subsystems().terrain.LdtProject->RemoveSurface("VexaPoints");
         },
         "Keine Punktdefinition(en) fuer Gelaende/Profil!"},
    };
    for (const auto& [way, spoil, reason] : cases) {
        // A new axis for each case keeps an earlier one, possibly erased, out of the way.
        const auto axis = straightAxis();
        create(axis, way);
        const auto profileLine = lines().back();
        const XData record = profileLine->GetXData("VexaProfile");
        spoil(axis);

        const auto refused = [&](const std::string& row) {
            return failureOf("select #" + profileLine->Handle() + "\nproperty " + row);
        };
        // The label is refused like the scales, because its change would also need a rebuild to be
        // shown.
        for (const std::string row : {"X-Scale *) = 2", "BasisHoehe *) = 300", "Beschriftung A = Süd"})
            EXPECT_THAT(refused(row), HasSubstr(reason)) << way << row;
        // The Massstab row exists only while the option is on, so the option is switched for this
        // check and then put back.
        run("select\nset CHK_Config_Profil_ScaleOptions_NEU 1");
        EXPECT_THAT(refused("Massstab X *) = 500"), HasSubstr(reason)) << way;
        run("select\nset CHK_Config_Profil_ScaleOptions_NEU 0");
        EXPECT_EQ(profileLine->GetXData("VexaProfile"), record) << way;

        const Table shown = exported(profileLine);
        if (way == nearAxis) {
            EXPECT_EQ(shown, table);
        } else {
            // The export has one row for each vertex of the line still shown, and its heights
            // match the plane under the unmoved axis.
            ASSERT_THAT(shown, SizeIs(as<AcadAnyPolyline>(profileLine)->Coordinates().size()));
            EXPECT_EQ(shown.back().x, 100);
            for (const auto& [station, height] : shown)
                EXPECT_NEAR(height, tiltedPlane(station, 55), 0.0006) << station;
        }
        // Unlocks for the next case, which has to draw on these layers. A layer that does not
        // exist is passed over.
        for (const std::string& layer : locked)
            if (const auto lockedLayer = doc().Layers().Item(layer))
                lockedLayer->SetLock(false);
    }
}

TEST_F(SurveyProfile, ALineMovedWithoutItsAxisIsNotExportedAtTheMovedPlace)
{
    const std::string refusal = "Achse steht nicht mehr zur Verfügung, Update Profil nicht moeglich!";
    create(axis, nearAxis);
    axis->Delete();
    EXPECT_EQ(exported(), table) << "unmoved, the line still shows the profile";

    // The line can no longer be rebuilt at its new place, so stations and heights read from there
    // would be false. The move itself reports this.
    EXPECT_THAT(run(moving({line()}, {10, 3})), HasSubstr(refusal));
    const auto refused = [&] {
        std::filesystem::remove("profil.txt");
        EXPECT_THAT(use(Tool::Export, ">\n> profil.txt"), HasSubstr(refusal));
        EXPECT_EQ(readText("profil.txt"), "");
    };
    refused();
    // Undo puts the line back where its record says it was drawn, and the export works again. Redo
    // and reopening bring the refusal back, so the check rests on the drawing and not on memory.
    run("command U");
    EXPECT_EQ(exported(), table);
    run("command REDO");
    refused();
    reopen();
    refused();
}

TEST_F(SurveyProfile, AnExportWithARefusedProfileWritesNothing)
{
    create(axis, nearAxis);
    const auto secondAxis = straightAxis(56);
    // An axis at y = 56 still has points 1 to 3 within 3 m, so both profiles have content.
    create(secondAxis, nearAxis, at(200, 300));
    run("select #" + lines()[1]->Handle() + "\nproperty Beschriftung A = Nördlich\nselect");
    const auto first = lines()[0];
    const auto second = lines()[1];
    // Picks the lines in the given order and ends the choice with an empty answer. The messages
    // number the profiles in this order.
    const auto exporting = [&](const Entities& chosen, const std::string& path) {
        std::string steps = click(Tool::Export);
        for (const auto& line : chosen)
            steps += pick(line);
        return run(steps + ">\n> " + path);
    };
    exporting({first, second}, "beide.txt");
    const std::string complete = readText("beide.txt");
    ASSERT_THAT(complete, HasSubstr("Nördlich;"));

    secondAxis->Delete();
    run(moving({second}, {10, 3}));
    const std::string refusal = "Achse steht nicht mehr zur Verfügung, Update Profil nicht moeglich!";
    // Both orders matter: with the refused profile second, the first one is fine and must still
    // not reach the file.
    for (const auto& [chosen, named] : std::vector<std::pair<Entities, std::string>>{
             {{first, second}, "Profil 2 (Nördlich): "}, {{second, first}, "Profil 1 (Nördlich): "}}) {
        EXPECT_THAT(exporting(chosen, "beide.txt"), HasSubstr(named + refusal));
        // The complete file from before is kept, so a partial export cannot replace it.
        EXPECT_EQ(readText("beide.txt"), complete) << named;
        std::filesystem::remove("neu.txt");
        exporting(chosen, "neu.txt");
        EXPECT_EQ(readText("neu.txt"), "") << named;
    }

    run("command U");
    std::filesystem::remove("beide.txt");
    EXPECT_THAT(exporting({first, second}, "beide.txt"), Not(HasSubstr("moeglich")));
    EXPECT_EQ(readText("beide.txt"), complete);
}

TEST_F(SurveyProfile, ItFollowsItsMembersAfterReopeningAndOneUndoTakesThatBack)
{
    createLabelled();
    // Adds a point placed by hand 4 above the base, which belongs to the diagram and not to the
    // survey.
    use(Tool::ManualPoints, show(base + Point3{50, 4, 0}) + ">");
    reopen();
    const auto before = picture();
    // Moves one member and compares the rebuilt profile, then goes through undo, redo and undo.
    // The last undo restores the first state, which the next call starts from.
    const auto check = [&](const Ref<AcadEntity>& member, Point3 by, const Table& expected, Point3 shift) {
        const std::string step = moving({member}, by);
        run(step);
        EXPECT_THAT(lines(), SizeIs(1));
        EXPECT_THAT(picture(), SizeIs(before.size())) << step;
        // The first height, 351.4, stands 0.4 above the datum of 351. Its x follows the new first
        // station.
        EXPECT_THAT(line()->StartPoint(), near(base + shift + Point3{expected[0].x, 0.4, 0})) << step;
        EXPECT_THAT(as<AcadPoint>(members(ManualPoint).at(0))->Coordinates(),
                    near(base + shift + Point3{50, 4, 0}));
        // The fourth label belongs to the manual point: 351 + 4 = 355 at station 50, whatever the
        // survey points do.
        EXPECT_THAT(texts(XLabel), ElementsAre(testing::_, "360,25|" + fixedText(expected[1].x, 2),
                                               testing::_, "355,00|50,00"));
        const auto after = picture();
        // A single undo has to take back the move and the rebuild it set off, or the pictures
        // would differ.
        run("command U");
        EXPECT_EQ(picture(), before) << step;
        run("command REDO");
        EXPECT_EQ(picture(), after) << step;
        EXPECT_EQ(exported(), expected);
        run("command U");
    };
    // Moving the axis 2 to the left adds 2 to each station. Moving point 2 changes its own station
    // alone, and moving the line shifts the diagram but not the table.
    check(members(Axis).at(0), {-2, 0}, {{2, 351.4}, {42, 360.25}, {97, 378}}, {});
    check(members(SurveyPoint).at(2), {7, 1}, {{0, 351.4}, {47, 360.25}, {95, 378}}, {});
    check(line(), {30, -10}, table, {30, -10, 0});
}

TEST_F(ProfileTest, ItFollowsItsLineAndItsAxisWhenOneCommandMovesBoth)
{
    buildSurface();
    const auto axis = straightAxis();
    create(axis, fromSurface);
    const Point3 start = line()->StartPoint();
    const auto before = picture();
    // The order in the selection must not matter: the line moves by 10 once, not twice, and the
    // heights come from the axis at y = 65.
    for (const bool lineFirst : {true, false}) {
        run(lineFirst ? moving({line(), axis}, {0, 10}) : moving({axis, line()}, {0, 10}));
        EXPECT_THAT(line()->StartPoint(), near(start + Point3{0, 10, 0})) << lineFirst;
        EXPECT_EQ(exported().front().y, tiltedPlane(0, 65)) << lineFirst;
        run("command U");
        EXPECT_EQ(picture(), before);
    }
}

TEST_F(SurveyProfile, LockedLayersDoNotCutItFromItsPointsOrItsAxis)
{
    buildSurface();
    const auto pointLayer = doc().Layers().Add("Aufnahme");
    for (const auto& point : points)
        point->SetLayer("Aufnahme");
    // Joining a profile writes a mark on a point, which has to work although the layer of the
    // points is locked.
    pointLayer->SetLock(true);
    create(axis, nearAxis);
    use(Tool::Update);
    EXPECT_EQ(exported(), table);
    // Picking point 3 again takes it out, and point 4 joins.
    use(Tool::RePick, pick(points[0]) + pick(points[3]) + ">");
    use(Tool::ManualPoints, show(base + Point3{50, 4, 0}) + ">");
    doc().Layers().Item("Vexa_PRO_DiagBeschriftAdd")->SetLock(true);
    edit({"Y-Scale *) = 2"});
    EXPECT_EQ(exported(), (Table{{0, 351.4}, {40, 360.25}, {70, 355}}));
    // Doubling the Y scale moves the manual point from 4 to 8 above the base, so it keeps its
    // height in the terrain.
    EXPECT_THAT(as<AcadPoint>(members(ManualPoint).at(0))->Coordinates(), near(base + Point3{50, 8, 0}));
    use(Tool::Dissolve);
    EXPECT_THAT(members(SurveyPoint), IsEmpty());
    // The lock has to be in place again after the marks were removed.
    EXPECT_TRUE(pointLayer->Lock());

    create(polyline({at(0, 25).plan(), at(90, 25).plan()}), fromSurface);
    doc().Layers().Item("0")->SetLock(true);
    use(Tool::Stationing, "> 100");
    EXPECT_EQ(exported().front().x, 100);
    EXPECT_THAT(entities({.type = "LINE", .layer = "0"}), SizeIs(1));
}

TEST_F(SurveyProfile, ItFollowsAPointThatIsSnappedToTheGrid)
{
    create(axis, nearAxis);
    // On a grid of 8, x = 95 becomes 96. The profile follows without an update being asked for.
    run("click CMD_DWGProperties_GeomRaster\n> 8\n" + pick(points[0]) + ">");
    EXPECT_EQ(exported().back().x, 96);
}

TEST_F(SurveyProfile, AFailingRebuildIsReportedAndHoldsUpNoOther)
{
    create(axis, nearAxis);
    const auto other = polyline({at(0, 60).plan(), at(101, 60).plan()});
    create(other, "> A\n> 7\n");
    // A colour that is no number makes a rebuild fail, which is a simple way to force the error
    // for both profiles.
    run("set TXT_Config_ProfilLayerColor(1) rot");
    const std::string reason =
        "„Profillinie, Farbe“ (Konfig › Profile › Layer der Profile) enthält keine Zahl";

    EXPECT_THAT(run(moving({axis}, {1, 0})), HasSubstr(reason));
    const std::string said =
        run("click CMD_DWGProperties_GeomRaster\n> 8\n" + pick(axis) + pick(other) + ">");
    // Three pieces mean that the reason occurs twice, once for each profile, so the first failure
    // did not stop the second.
    EXPECT_THAT(split(said, reason), SizeIs(3));
}

TEST_F(SurveyProfile, EscapeAtAnyPromptLeavesNoTrace)
{
    buildSurface();
    run("save before.dxf");
    const std::string axisPicked = pick(axis);
    // Each entry goes one prompt further or down another branch before Escape, up to the prompt
    // that follows the choice of points.
    for (const std::string& answers :
         {std::string(), axisPicked, axisPicked + "> A\n", axisPicked + nearAxis,
          axisPicked + "> Z\n" + pick(points[0]) + pick(points[1]) + ">\n", axisPicked + fromSurface}) {
        run(click(Tool::Create) + answers + "> ^C\nsave after.dxf");
        // Comparing whole files also catches leftovers that no list of entities would show, such
        // as a new layer.
        EXPECT_TRUE(readText("after.dxf") == readText("before.dxf")) << answers;
    }

    const auto before = picture();
    EXPECT_THAT(run(click(Tool::Create) + pick(points[0])),
                HasSubstr("Kein für Achsdefinition gültiges Element"));
    // The closest point is 0.5 from the axis, so 0.1 finds none. A distance of 0.5 finds point 2
    // alone.
    EXPECT_THAT(run(click(Tool::Create) + axisPicked + "> A\n> 0.1"), HasSubstr(noPoints));
    create(axis, "> A\n> 0.5\n"); // one point makes no line
    EXPECT_EQ(picture(), before);
    create(axis, fromSurface);
    run("command U");
    EXPECT_EQ(picture(), before);
}

TEST_F(SurveyProfile, PickingTogglesPointsAndTooFewKeepTheOldLine)
{
    // Point 4 is picked twice and so drops out again, which leaves points 1 and 3.
    create(axis,
           "> Zeigen\n" + pick(points[0]) + pick(points[3]) + pick(points[1]) + pick(points[3]) + pick(axis));
    EXPECT_EQ(exported(), (Table{{0, 351.4}, {95, 378}}));
    use(Tool::RePick, pick(points[0]) + pick(points[3]) + ">");
    const Table rePicked = {{0, 351.4}, {70, 355}};
    EXPECT_EQ(exported(), rePicked);
    EXPECT_THAT(members(SurveyPoint), SizeIs(2));

    // This leaves point 1 alone, too few for a line, and the next pick removes that one too. The
    // old line stays shown meanwhile.
    use(Tool::RePick, pick(points[3]) + ">");
    EXPECT_THAT(use(Tool::RePick, pick(points[1]) + ">"),
                HasSubstr("Keine Punktdefinition(en) fuer Gelaende!"));
    EXPECT_EQ(exported(), rePicked);
    EXPECT_THAT(members(GridLine), SizeIs(2));
    // Starts from an empty choice, so the three picks give back the full table.
    use(Tool::RePick, pick(points[0]) + pick(points[1]) + pick(points[2]) + ">");
    EXPECT_EQ(exported(), table);
}

TEST_F(SurveyProfile, PointsWithoutAHeightCanBeLeftOut)
{
    // A height of 0 stands for a point without one. With the option on it is left out of the line
    // and the axis labels, but its point label is still drawn.
    surveyPoint("5", at(60, 55, 0));
    run("set CHK_Config_Profil_RemoveZeroHeights 1");
    createLabelled();
    EXPECT_EQ(exported(), table);
    EXPECT_THAT(members(XLabel), SizeIs(3));
    EXPECT_THAT(texts(PointLabel), Contains("5"));
    run("set CHK_Config_Profil_RemoveZeroHeights 0");
    use(Tool::Update);
    EXPECT_THAT(exported(), Contains(Point2{60, 0}));

    // A height that was changed by hand holds over the measured one.
    as<AcadBlockReference>(points[2])->GetAttributes().at(1)->SetTextString("361,00");
    run("select");
    EXPECT_THAT(exported(), Contains(Point2{40, 361}));
}

TEST_F(SurveyProfile, AnUpdateThatCannotSucceedChangesNothing)
{
    buildSurface();
    create(axis, fromSurface);
    run(moving({axis}, {0, 10}));
    EXPECT_EQ(exported().front().y, tiltedPlane(0, 65));
    EXPECT_THAT(members(TerrainPoint), SizeIs(line()->Coordinates().size()));

    // Runs an update that must fail with the given message and checks that the drawing is the same
    // afterwards.
    const auto refused = [&](const std::string& message) {
        const auto before = picture();
        EXPECT_THAT(use(Tool::Update), HasSubstr(message));
        EXPECT_EQ(picture(), before) << message;
    };
    const auto gridLayer = doc().Layers().Item("Vexa_PRO_PunktHilfsLinie");
    gridLayer->SetLock(true);
    refused("gesperrten Layer");
    gridLayer->SetLock(false);
    // The surface gives no heights there, so the profile keeps those of its last good place at y =
    // 65.
    run(moving({axis}, {0, 1000})); // off the surface
    EXPECT_EQ(exported().front().y, tiltedPlane(0, 65));
    subsystems().terrain.LdtProject->RemoveSurface("VexaPoints");
    refused("Keine Oberflaeche 'VexaPoints' definiert");
    axis->Delete();
    refused("Achse steht nicht mehr zur Verfügung");
    EXPECT_THAT(use(Tool::Stationing), HasSubstr("Achsendefinition existiert nicht!"));

    // Kept in a variable, because after dissolving it is no longer found as a profile line.
    const auto former = line();
    use(Tool::Dissolve);
    // The terrain points go with the profile, while the line itself remains as a plain polyline.
    EXPECT_THAT(entities({.type = "POINT"}), IsEmpty());
    EXPECT_THAT(doc().Groups().Items(), IsEmpty());
    EXPECT_THAT(members(GridLine), IsEmpty());
    EXPECT_THAT(former->GetXData(""), IsEmpty());
    EXPECT_THAT(run(click(Tool::RePick) + pick(former)), HasSubstr("keine (updatebare) Profillinie"));
    EXPECT_THAT(run(click(Tool::Update) + pick(former)), HasSubstr("Keine Profillinie gewählt."));
}

TEST_F(SurveyProfile, AnOldPointListBecomesMembers)
{
    create(axis, "> Z\n" + pick(points[0]) + pick(points[1]) + ">\n");
    XData record = line()->GetXData("VexaProfile");
    // Position 29 lies between the opening and closing mark of the point list. Of the three
    // handles one has no entity and one is the axis, so point 2 alone becomes a member.
    record.insert(record.begin() + 29,
                  {{1000, "FFFFF"}, {1000, points[2]->Handle()}, {1000, axis->Handle()}});
    line()->SetXData(record);
    use(Tool::Update);
    EXPECT_EQ(exported(), table);
    // Back to 32 items: the update has emptied the list once the point carries its own mark.
    EXPECT_THAT(line()->GetXData("VexaProfile"), SizeIs(32));

    // Cuts the record off inside the point list. Without its end it counts as lost and is not read
    // in part.
    record.resize(31);
    line()->SetXData(record);
    EXPECT_THAT(use(Tool::Update), HasSubstr("Profildaten stehen nicht mehr zur Verfügung"));
}

TEST_F(ProfileTest, APurgeErasesOnlyTheTerrainPointsThatNothingElseUses)
{
    buildSurface();
    const auto axis = straightAxis();
    create(axis, fromSurface);
    const std::string id = "VexaProf$" + axis->Handle() + "$202405170930000";
    const Entities own = members(TerrainPoint);
    // Two of these points are about to be shared, so there must be more for the purge to erase.
    ASSERT_THAT(own, SizeIs(testing::Gt(3)));
    create(straightAxis(30), fromSurface);
    const std::size_t others = entities({.type = "POINT"}).size() - own.size();
    // As the point list of an old drawing makes it, and as another program may mark a point.
    const std::string other = "VexaProf$" + members(Axis).at(1)->Handle() + "$202405170930000";
    // The first point now belongs to two profiles, and the second carries data of a foreign
    // application.
    ProfileEED_Tag(*own[0], other, TerrainPoint);
    own[1]->SetXData({{1001, "Gelaende"}, {1000, "Bruchkante"}});

    // The line has to go first, since a purge leaves a profile alone while its line exists.
    lines().at(0)->Delete();
    Profile_Purge(cx(), id);
    EXPECT_THAT(entities({.application = id}), IsEmpty());
    EXPECT_FALSE(doc().Groups().Item(id));
    // What remains are the points of the other profile and the two shared ones, which lose the
    // mark of this id but keep their other data.
    EXPECT_THAT(entities({.type = "POINT"}), SizeIs(others + 2));
    EXPECT_THAT(own[0]->GetXData(other), SizeIs(3));
    EXPECT_THAT(own[1]->GetXData("Gelaende"), SizeIs(2));
    EXPECT_TRUE(axis->Exists());

    Profile_Purge(cx(), other);
    EXPECT_TRUE(doc().Groups().Item(other)) << "a profile that has its line stays";
    EXPECT_THAT(own[0]->GetXData(other), SizeIs(3));
}

TEST_F(SurveyProfile, SettingsAreCopiedAndRememberedAndSeveralProfilesShareOneFile)
{
    create(axis, nearAxis);
    create(axis, "> Z\n" + pick(points[2]) + pick(points[3]) + ">\n", at(200, 300));
    edit({"Y-Scale *) = 10"});
    const auto source = lines()[1];
    // The axis is picked as well and is passed over, as it is no profile line.
    run(click(Tool::Copy) + pick(source) + pick(axis) + pick(lines()[0]) + ">");
    // The start is station 40 from its own base at x = 200. Its height is (360.25 - 351) * 10 =
    // 92.5, on a datum of 351, although its own points alone would give 355.
    EXPECT_THAT(as<AcadCurve>(lines()[1])->StartPoint(), near(at(240, 300 + 92.5)));
    edit({"Beschriftung A = Süd"});

    // The profiles appear in the order they were picked, and an empty name still gets its
    // semicolon.
    run(click(Tool::Export) + pick(lines()[1]) + pick(axis) + pick(lines()[0]) + ">\n> beide.txt");
    const std::string rule(61, '#');
    EXPECT_EQ(readText("beide.txt"), rule + "\n# Profilausgabe in Ascii-Datei\n# Vexa Version 04.08\n" +
                                         rule +
                                         "\n\nSüd;\n0.000;351.400\n40.000;360.250\n95.000;378.000\n"
                                         "\n;\n40.000;360.250\n70.000;355.000\n");
    // The two descriptions now take a line each instead of sharing one with a semicolon between
    // them.
    run("set CHK_Config_Profil_AsciiExportOpions_2DescriptionLines 1");
    run(click(Tool::Export) + pick(lines()[1]) + ">\n> beide.txt");
    EXPECT_THAT(readText("beide.txt"), HasSubstr("\n\nSüd\n\n0.000;"));
    std::filesystem::create_directory("ordner.txt");
    EXPECT_THAT(use(Tool::Export, ">\n> ordner.txt"), HasSubstr("Fehler beim Öffnen der Datei ("));

    reopen();
    create(members(Axis).at(0), nearAxis);
    // The scale of 10 was remembered in the drawing, so a profile made after reopening starts with
    // it.
    EXPECT_EQ(ProfileEED_Read(*lines().back())->DiagScaleY, 10);
}

TEST_F(ProfileTest, WithoutTheTerrainPackageOnlySurveyPointsAreOffered)
{
    setup.terrain = false;
    const std::string said = run(click(Tool::Create) + pick(straightAxis()) + "> A\n> 5");
    // The prompt lists no surface choice, and a distance of 5 finds nothing as no survey points
    // were drawn.
    EXPECT_THAT(said, HasSubstr("[Zeigen/maximalAbstand zu achse]: "));
    EXPECT_THAT(said, HasSubstr("Fehler bei PunktCollection"));
    EXPECT_THAT(said, HasSubstr(noPoints));
    // The cross-section tool needs a surface, so without the package its button cannot be clicked.
    EXPECT_NE(failureOf(click(Tool::CrossSections)), "");
}

} // namespace
} // namespace vexa::test
