// The traffic configuration, road markings, and signs on their posts.
#include "foundation/blocks.h"
#include "platform/text.h"
#include "tests/support/dxf_check.h"
#include "tests/symbols/symbols_test.h"
#include "workbench/drawing/clipping.h"
#include "workbench/drawing/drawing.h"

#include <cstdio>

namespace vexa::test {
namespace {

const std::string lineTypes = "COMB_Verkehr_BodenMarkierungen_Linien_Typ";
const std::string areaTypes = "COMB_Verkehr_BodenMarkierungen_Flaechen_Typ";
const std::string signTypes = "COMB_Verkehr_Verkehrszeichen_Block_Typ";
const std::string createSign = "click CMD_Verkehr_BasisPunkt_Create\n";
const std::string link = "click CMD_Verkehr_BasisPunkt_Zuweisungen\n";
// Two switches that let markings change to the layers named in their configuration row.
const std::string ownLayers = "set CHK_Config_SigLayerChange 1\nset CHK_Config_SigLayerChange2 1\n";
// Dashes of 3 with gaps of 6, thus a new dash every 9 units.
const std::string brokenLine = "L;1;Leitlinie;;3;6;0,12;0;0;0;A;1;B;2;C;3\n";

class Traffic : public SymbolsTest {
protected:
    // Gives the entity as the drawing stores it, for values such as the width. The entity must
    // still exist, as the result of the search is dereferenced.
    const workbench::Entity& stored(const Ref<AcadEntity>& entity)
    {
        return *drawing().find(workbench::handleOf(*entity));
    }
    double widthOf(const Ref<AcadEntity>& line) { return stored(line).as<workbench::Polyline>()->width; }

    /// The first and the last point of each generated line.
    Picture ends()
    {
        // A dash may have vertices between its ends, which picture() would list as well.
        Picture points;
        for (const auto& line : generated())
            points.insert(points.end(), {as<AcadCurve>(line)->StartPoint(), as<AcadCurve>(line)->EndPoint()});
        return points;
    }

    std::vector<std::string> entriesOf(const std::string& list)
    {
        auto entries = split(run("print " + list), "\n");
        std::erase(entries, "");
        return entries;
    }

    static Ref<AcadAttributeReference> attribute(const Ref<AcadBlockReference>& block, std::string_view tag)
    {
        // The block's tag is turned to upper case but the pattern is not, so callers have to write
        // it in capitals. An asterisk stands for any text.
        for (const auto& candidate : block->GetAttributes())
            if (like(toUpper(candidate->TagString()), tag))
                return candidate;
        // Throwing names the block and the tag, where an empty result would fail later and say
        // less.
        throw std::invalid_argument(block->Name() + " lacks " + std::string(tag));
    }
};

TEST_F(Traffic, TheFileIsReadLeniently)
{
    // Accepted are a small type letter, blanks around fields, comma or point in numbers, and
    // surplus fields or a remark at the end. Short rows and the unknown letter X are skipped. 2,7
    // is cut to type 2 and 6.5 to type 6.
    configure("# Linien\n  ' noch ein Kommentar\n\n"
              " l ; 2,7 ; Fußgänger ; Überweg ; 3,0 ; 6 ; 0,12 ; 0.25 ; -1 ; x ;A;1;B;2;C;3 ' Rest\n"
              "L;4;zu kurz\nX;5;a;b;c;d;e;f\n"
              "L;6.5;Pfeil (gerade);;0;0;1;0;0;0;A;1;B;2;C;3\n"
              "F;2;doppelt;;KD;GEL;1;1;A;1;B;2;C;3;D;4\n"
              "P;9;Schild;;KD;1,5;S;1;mehr\n");
    const auto boxes = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < 8; ++i)
            texts.push_back(cx().form().text(indexed("TXT_Verkehr_BodenMarkierungen_Linien_Typ", i)));
        return texts;
    };
    EXPECT_THAT(entriesOf(lineTypes), ElementsAre("Fußgänger (2)", "Pfeil (gerade) (6)"));
    EXPECT_THAT(entriesOf(areaTypes), ElementsAre("doppelt (2)"));
    EXPECT_THAT(entriesOf(signTypes), ElementsAre("Schild (9)"));
    // The boxes do not follow the order of the file: the text Überweg sits in box 6 and the second
    // offset in box 7. That offset was given as x, which counts as 0.
    EXPECT_THAT(boxes(), ElementsAre("2", "3", "6", "0,12", "0,25", "-1", "Überweg", "0"));

    // The area's number is taken by a line, so nothing is asked.
    EXPECT_EQ(run(directionBlock + "set " + lineTypes + " Pfeil (gerade) (6)"), "");
    EXPECT_EQ(boxes().front(), "6");
}

TEST_F(Traffic, WithoutAUsableFileThePagesStayOff)
{
    // A file without one complete row is reported as invalid and a missing one as unreadable. In
    // both cases the controls tried afterwards must fail.
    EXPECT_THAT(configure("# nichts\nL;1;zu kurz\n"),
                HasSubstr("Konfigurationsdaten fuer Verkehrsdarstellung nicht gueltig, "));
    EXPECT_THAT(failureOf(markingLine), Not(IsEmpty()));

    std::remove("home/addin/VerkehrFormats.dat");
    EXPECT_THAT(run("new"), HasSubstr("Konfigurationsdatei fuer Verkehrsdarstellung nicht lesbar, "));
    EXPECT_THAT(failureOf("set TXT_Config_Verkehr_SigSize(0) 1"), Not(IsEmpty()));
}

TEST_F(Traffic, ALineTypeGivesWholeDashesAndASecondLine)
{
    // Each row gives dash, gap, two widths and two offsets. With 3;6 on 20 units the third dash
    // would end at 21 and is left out; with 2;7 it ends exactly at 20 and stays. 1,1 is drawn 1
    // long, yet the next dash begins at 10.1. Equal offsets give no second line, and a positive
    // offset lies to the right. In the last row a dash of 30 does not fit, so just the second line
    // appears.
    const std::vector<std::pair<std::string, Picture>> cases = {
        {"3;6;0,1;0;0;0", {{0, 0}, {3, 0}, {9, 0}, {12, 0}}},
        {"1,1;9;0,1;0;0;0", {{0, 0}, {1, 0}, {10.1, 0}, {11.1, 0}}},
        {"2;7;0,1;0;0;0", {{0, 0}, {2, 0}, {9, 0}, {11, 0}, {18, 0}, {20, 0}}},
        {"3;0;0,1;0,2;0;0", {{0, 0}, {20, 0}}},
        {"0;0;0,1;0,2;0,5;-0,5", {{0, -0.5}, {20, -0.5}, {0, 0.5}, {20, 0.5}}},
        {"30;6;0,1;0,2;0;1", {{0, -1}, {20, -1}}},
    };
    for (const auto& [distances, expected] : cases) {
        configure("L;1;Linie;;" + distances + ";A;1;B;2;C;3\n");
        run("set COMB_DWGProperties_MassStab 250\n" + markingLine + pick(polyline({{0, 0}, {20, 0}})));
        EXPECT_THAT(ends(), shows(expected)) << distances;
        // The guide line, and one entity for each pair of end points.
        EXPECT_THAT(entities(), SizeIs(1 + expected.size() / 2)) << distances;
    }
}

TEST_F(Traffic, SnappingMovesAMarkingLikePlainLinesAndLeavesItUnbuilt)
{
    configure("L;1;Linie;;3;6;0,1;0;0;0;A;1;B;2;C;3\n");
    // The dashes run from 0.2 to 3.2 and from 9.2 to 12.2. At a raster of 2 their ends go to 0, 4,
    // 10 and 12, so the first dash grows to 4 and the second shrinks to 2.
    const auto guide = polyline({{0.2, 0.3}, {20.2, 0.3}});
    run(markingLine + pick(guide));
    const std::size_t count = entities().size();

    EXPECT_THAT(run("click CMD_DWGProperties_GeomRaster\n> 2\n> all\n>"), Not(HasSubstr("Updating Group")));
    EXPECT_THAT(guide->Coordinates(), ElementsAre(near({0, 0}), near({20, 0})));
    // Each dash is rounded on its own; drawn again along the new line it would run from 0 to 3.
    EXPECT_THAT(ends(), shows({{0, 0}, {4, 0}, {10, 0}, {12, 0}}));
    EXPECT_THAT(entities(), SizeIs(count));
}

TEST_F(Traffic, DashesKeepTheirLengthWithAStepThatIsNoBinaryFraction)
{
    configure(brokenLine);
    // 0.1 has no exact binary form, so thirty steps added up may miss 3 by a hair and cost a dash
    // its last step. Dashes start every 9 units, and the eleventh runs from 90 to 93; one at 99
    // would not fit.
    run("set TXT_Config_Verkehr_SigSize(0) 0,1\n" + markingLine + pick(polyline({{0, 0}, {100, 0}})));
    ASSERT_THAT(generated(), SizeIs(11));
    for (const auto& dash : generated())
        EXPECT_NEAR(Geom_LWPolylineLength(*dash), 3, 1e-6);
}

TEST_F(Traffic, LinesGetTheirWidthsAndLayers)
{
    // The three layers belong to the guide line, the dashes and the second line, in that order.
    // Here the second line is the first of the generated entities.
    configure("L;1;Linie;;12;6;0,12;0,25;0;1;Führung;1;Strich;2;Rand;3\n");
    const auto guide = polyline({{0, 0}, {20, 0}});
    run(ownLayers + markingLine + pick(guide));

    const Entities lines = generated();
    ASSERT_THAT(lines, SizeIs(2));
    EXPECT_EQ(guide->Layer(), "Führung");
    EXPECT_EQ(lines[0]->Layer(), "Rand");
    EXPECT_EQ(widthOf(lines[0]), 0.25);
    EXPECT_EQ(lines[1]->Layer(), "Strich");
    EXPECT_EQ(widthOf(lines[1]), 0.12);
}

TEST_F(Traffic, AMarkingThatCannotBeDrawnAgainStays)
{
    configure(brokenLine);
    run(markingLine + pick(polyline({{0, 0}, {20, 0}})));
    const Picture before = picture();
    // Steps of 0,000001 on 20 units make twenty million. The update must refuse before it removes
    // the existing dashes.
    EXPECT_THAT(run("set TXT_Config_Verkehr_SigSize(0) 0,000001\n" + updateAll), HasSubstr("Million"));
    EXPECT_THAT(picture(), shows(before));
    // The setting goes back to a usable value before saving, so that the failures below come from
    // the missing type alone.
    run("set TXT_Config_Verkehr_SigSize(0) 0,25\nsave marked.dxf");

    // Neither configuration defines line type 1: the first has another number, and in the second
    // number 1 belongs to a sign.
    for (const char* formats : {"L;7;Andere;;0;0;1;0;0;0;A;1;B;2;C;3\n", "P;1;Schild;;KD;1;S;1\n"}) {
        configure(formats);
        EXPECT_THAT(run("open marked.dxf\n" + updateAll), HasSubstr("nicht definiert"));
        EXPECT_THAT(picture(), shows(before));
        EXPECT_THAT(recordsOf(entities().front()), SizeIs(1));
    }

    // Type 0 stands in for a type that is not defined. The broken line becomes an unbroken one,
    // and the record now says 0.
    configure("L;0;Ersatz;;0;0;1;0;0;0;A;1;B;2;C;3\n");
    run("open marked.dxf\n" + updateAll);
    EXPECT_THAT(picture(), shows({{0, 0}, {20, 0}}));
    EXPECT_EQ(newest()->GetXData("VexaSig").at(3).value, Variant(0));
}

TEST_F(Traffic, AnAreaIsItsPatternClippedToAHiddenOutline)
{
    configure("F;3;Fläche;;C:\\Muster\\Kd.dwg;Gel.dwg;10;2;Grenze;1;Umriss;2;Muster;3;Richtung;4\n");
    const auto boundary = polyline({{0, 0}, {8, 0}, {8, 4}, {0, 4}});
    const auto otherBlock = Block_Insert(cx(), "HYD", {}, 1, 0);
    // The step of 4 for areas shows in the outline: its sides of 8 get an extra vertex in the
    // middle, at 4,0 and 4,4.
    run(ownLayers + "set TXT_Config_Verkehr_SigSize(1) 4\n" + directionBlock + "> 2,1\n> 90");
    const auto direction = as<AcadBlockReference>(newest());
    EXPECT_EQ(direction->ScaleFactors(), (Point3{2, 2, 2}));
    EXPECT_EQ(direction->Layer(), "Richtung");

    // The wrong block is reported and the prompt stays open, so the next pick can still supply the
    // right one.
    EXPECT_THAT(run(markingArea + pick(boundary) + pick(otherBlock) + pick(direction)),
                HasSubstr("Falscher Block selektiert!"));
    // Drawing the area changes layers on the way, and the user's current layer has to be back
    // afterwards.
    EXPECT_EQ(doc().ActiveLayer()->Name(), "0");
    reopen();
    EXPECT_EQ(dxfFaults("reopened.dxf"), "");

    // The outline comes first, the pattern second. The clip is given in the pattern block's own
    // coordinates: the corner 0,0 lies at -2,-1 from the insertion point, turned back by a quarter
    // that is -1,2, and divided by the scale of 10 it becomes -0.1,0.2.
    const Entities members = generated();
    ASSERT_THAT(members, SizeIs(2));
    EXPECT_THAT(picture(), shows({{0, 0}, {4, 0}, {8, 0}, {8, 4}, {4, 4}, {0, 4}, {2, 1}}));
    EXPECT_TRUE(as<AcadAnyPolyline>(members[0])->Closed());
    EXPECT_FALSE(members[0]->Visible());
    EXPECT_EQ(members[1]->Layer(), "Muster");
    // The pattern is ten times enlarged and turned by a quarter about 2,1.
    EXPECT_THAT(
        clipOf(drawing(), stored(members[1])),
        testing::IsSupersetOf({near({-0.1, 0.2}), near({-0.1, -0.6}), near({0.3, -0.6}), near({0.3, 0.2})}));
}

TEST_F(Traffic, APatternEndsOnItsOwnLayerOrTheCurrentOneAndNeverOnTheFrozenOne)
{
    // The layer name of the pattern is empty in this row.
    configure("F;3;Fläche;;C:\\Muster\\Kd.dwg;Gel.dwg;10;2;Grenze;1;Umriss;2;;3;Richtung;4\n");
    const auto drawArea = [&](const std::string& switches) {
        const auto boundary = polyline({{0, 0}, {8, 0}, {8, 4}, {0, 4}});
        run(switches + directionBlock + "> 2,1\n> 90");
        run(markingArea + pick(boundary) + pick(newest()));
        const Entities members = generated();
        // Areas from earlier calls are still in the drawing, so the outline and the pattern of
        // this one are the last two members.
        EXPECT_FALSE(members.at(members.size() - 2)->Visible()) << "the outline";
        return members.back();
    };

    // Without a layer of its own, it goes where a user's new entities go.
    EXPECT_EQ(drawArea(ownLayers)->Layer(), "0");
    EXPECT_TRUE(doc().Layers().Item("VexaTempFrozen")->Freeze());
    EXPECT_EQ(drawArea("set CHK_Config_SigLayerChange 0\nset CHK_Config_SigLayerChange2 0\n")->Layer(), "0");
}

TEST_F(Traffic, EveryStarterTypeCanBeDrawn)
{
    const auto tryAll = [&](const std::string& list, const std::function<void()>& draw) {
        const auto entries = entriesOf(list);
        EXPECT_THAT(entries, Not(IsEmpty()));
        for (const std::string& entry : entries) {
            SCOPED_TRACE(entry);
            // A new drawing for each entry keeps the counts inside draw() free of what the
            // previous type left.
            run("new\nset " + list + ' ' + entry);
            draw();
        }
    };
    tryAll(lineTypes, [&] {
        run(markingLine + pick(polyline({{0, 0}, {30, 0}})));
        EXPECT_THAT(generated(), Not(IsEmpty()));
    });
    tryAll(areaTypes, [&] {
        const auto boundary = polyline({{0, 0}, {8, 0}, {8, 4}});
        run(directionBlock + "> 2,1\n> 0");
        run(markingArea + pick(boundary) + pick(newest()));
        EXPECT_THAT(generated(), SizeIs(2));
    });
    tryAll(signTypes, [&] {
        run(createSign + "> 2,1\n> 0\n> 1");
        EXPECT_THAT(entities({.type = "INSERT"}), SizeIs(1));
    });
}

TEST_F(Traffic, ASignsScaleIsItsSizeTimesTheTypesFactor)
{
    configure("P;9;Schild;;KD;3;Schilder;1\n");
    // A size of 0 and a missing size both create nothing. The third sign is given -0.5, whose sign
    // is ignored: 3 times 0.5 is a scale of 1.5.
    run(createSign + "> 1,2\n> 90\n> 0\n" + createSign + "> 1,2\n> 90\n" + createSign +
        "> 1,2\n> 90\n> -0.5");
    ASSERT_THAT(entities(), SizeIs(1));
    const auto sign = as<AcadBlockReference>(newest());
    EXPECT_EQ(sign->ScaleFactors(), (Point3{1.5, 1.5, 1.5}));
    EXPECT_NEAR(sign->Rotation(), pi / 2, 1e-9);
    EXPECT_EQ(sign->Layer(), "Schilder");
}

TEST_F(Traffic, SignsHangOnViewsAndViewsOnPosts)
{
    const auto post = Block_Insert(cx(), "AL_AL_MAST_ALLGEMEIN", {0, 0}, 1, 0);
    const auto view = Block_Insert(cx(), "VT_VZ_MASTSICHT", {5, 0}, 1, 0.5);
    const auto sign = Block_Insert(cx(), "VZ_HALT", {9, 0}, 1, 0);
    ASSERT_TRUE(post && view && sign);
    attribute(post, "MAST_ID")->SetTextString("M7");
    attribute(view, "MASTSICHT_ID")->SetTextString("S2");

    // The first pick has to be a post or a view. It decides what may follow: views after a post,
    // signs after a view.
    EXPECT_THAT(run(link + pick(sign)), HasSubstr("Kein Mast oder Ansicht selektiert, Abbruch"));
    // The view is linked to the post before the sign ends the command, so the view now carries M7
    // while the sign still has no post.
    EXPECT_THAT(run(link + pick(post) + pick(view) + pick(sign)),
                HasSubstr("Kein Ansichtselement selektiert, Abbruch"));
    EXPECT_NE(attribute(sign, "MAST_ID")->TextString(), "M7");

    run("set CHK_Verkehr_BasisPunkt_Zuweisungen_RotateVZ 0\n" + link + pick(view) + pick(sign));
    EXPECT_EQ(sign->Rotation(), 0);
    // Linking again is allowed, and with the switch on the sign takes the view's rotation of 0.5.
    EXPECT_THAT(run("set CHK_Verkehr_BasisPunkt_Zuweisungen_RotateVZ 1\n" + link + pick(view) + pick(sign) +
                    pick(post)),
                HasSubstr("Kein Verkehrszeichen selektiert, Abbruch"));
    EXPECT_NEAR(sign->Rotation(), 0.5, 1e-9);
    // M7 comes to the sign by way of the view, as the sign was never linked to the post itself.
    EXPECT_EQ(attribute(sign, "MAST_ID")->TextString(), "M7");
    EXPECT_EQ(attribute(sign, "MASTSICHT_ID")->TextString(), "S2");

    // These two attributes are placed at the insertion points of the post and the view, and must
    // be visible once the sign is linked.
    const auto toPost = attribute(sign, "$BLINSLINE_MAST;*$");
    const auto toView = attribute(sign, "$BLINSLINE_MASTSICHT;*$");
    EXPECT_THAT(toPost->InsertionPoint(), near({0, 0}));
    EXPECT_THAT(toView->InsertionPoint(), near({5, 0}));
    EXPECT_FALSE(toPost->Invisible() || toView->Invisible());
}

TEST_F(Traffic, AViewTakesThePostsFirstIdAndASignAllOfItsView)
{
    // Repeated tags, one of them in small letters, show which of several values is passed on.
    writeSymbol("Mast.dwg", {"MAST_ID", "MAST_ID"});
    writeSymbol("Sicht.dwg", {"MAST_ID", "MASTSICHT_ID", "mast_id", "$BlInsLine_MAST;1$"});
    writeSymbol("Zeichen.dwg",
                {"MAST_ID", "MASTSICHT_ID", "SIGNR", "MAST_ID", "MASTSICHT_ID", "$BlInsLine_MAST;1$"});
    const auto insert = [&](const std::string& file, Point3 position, const std::vector<std::string>& texts) {
        auto block = doc().ModelSpace().InsertBlock(position, file, {1, 1, 1}, 0);
        // Attributes beyond the given texts keep what the symbol file set; more texts than
        // attributes are not allowed.
        for (std::size_t i = 0; i < texts.size(); ++i)
            block->GetAttributes()[i]->SetTextString(texts[i]);
        return block;
    };
    const auto texts = [](const Ref<AcadBlockReference>& block) {
        std::vector<std::string> values;
        for (const auto& attribute : block->GetAttributes())
            values.push_back(attribute->TextString());
        return values;
    };
    const auto post = insert("Mast.dwg", {0, 0}, {"M1", "M2"});
    const auto view = insert("Sicht.dwg", {5, 0}, {"", "S1", "V9"});
    const auto sign = insert("Zeichen.dwg", {9, 0}, {"", "", "205"});

    run(link + pick(post) + pick(view) + ">");
    // The view takes M1, the first of the post's two ids, into its first MAST_ID. The later
    // mast_id keeps V9.
    EXPECT_THAT(texts(view), ElementsAre("M1", "S1", "V9", ""));
    run(link + pick(view) + pick(sign) + ">");
    // A sign fills both attributes of each tag. Where the view has the tag twice the later value
    // counts, so V9 arrives and not M1. The sign's own number 205 is left alone.
    EXPECT_THAT(texts(sign), ElementsAre("V9", "S1", "205", "V9", "S1", ""));
}

} // namespace
} // namespace vexa::test
