// Symbols follow their base lines, the palette and the scale, and can be dissolved.
#include "foundation/drawing_properties.h"
#include "platform/text.h"
#include "tests/support/dxf_check.h"
#include "tests/symbols/symbols_test.h"

namespace vexa::test {
namespace {

using testing::StartsWith;

// The argument decides what becomes of the generated elements: 0 leaves them as plain entities, 1
// erases them. Each script ends its own line, so picks can be appended directly.
const std::string explode = "click CMD_AcadSig_Explode(0)\n";
const std::string explodeAndErase = "click CMD_AcadSig_Explode(1)\n";
const std::string update = "click CMD_AcadSig_Update\n";

struct Kind {
    std::string name;
    std::string button;
    // For the two markings this is a type number, so 2 and 4 have to match the second L row and
    // the second F row written by SetUp.
    int otherOption = 0;
};

// PrintToStringParamName builds the test names from this output, so it must differ for each kind
// and hold nothing but letters, digits and underscores.
std::ostream& operator<<(std::ostream& out, const Kind& kind)
{
    return out << kind.name;
}

class EveryKind : public SymbolsTest, public testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        configure("L;1;Leitlinie;;3;2;0,12;0,12;0,2;-0,2;A;1;B;2;C;3\n"
                  "L;2;Sperrlinie;;0;0;0,25;0;0;0;A;1;B;2;C;3\n"
                  "F;3;Fläche;;KD;GEL;20;1;A;1;B;2;C;3;D;4\n"
                  "F;4;Insel;;HYD;GEL;20;1;A;1;B;2;C;3;D;4\n");
    }

    /// A straight, a bend to the left and one to the right.
    Ref<AcadEntity> winding(Point3 start)
    {
        return polyline(inPlan(shifted({{0, 0}, {14, 1}, {30, 6}, {47, 8}}, start)), {0, 0.15, -0.2});
    }

    void create(Point3 start = {})
    {
        const std::string& button = GetParam().button;
        // The first line is drawn and picked for each kind. An embankment or a wall needs a second
        // one, which runs 3 below it.
        std::string picks = pick(winding(start));
        if (button == embankment || button == wall)
            picks += pick(winding(start + Point3{0, -3}));
        // The direction block has to be in the drawing before the area command starts, because its
        // pick is built from newest(), which reads the drawing at that moment.
        if (button == markingArea) {
            run(directionBlock + at(start + Point3{20, 2}) + "> 30");
            picks += pick(newest());
        }
        run(button + picks);
        ASSERT_THAT(generated(), Not(IsEmpty()));
    }

    // Whatever carries no VexaSig record counts as a base, including the direction block of an
    // area. After an explode the former elements would count too, so take this list beforehand.
    Entities bases()
    {
        Entities all = entities();
        std::erase_if(all, [](const auto& entity) { return !entity->GetXData("VexaSig").empty(); });
        return all;
    }

    /// The drawing is that one symbol and nothing else.
    void expectOnly(const Picture& expected)
    {
        EXPECT_THAT(picture(), shows(expected));
        // Item 1 of the VexaSig record is the symbol's name. The same name serves as the
        // application name of the records that tie the members together.
        const std::string name = textOf(generated().at(0)->GetXData("VexaSig").at(1).value);
        // Exactly one record is allowed on a base: a second would mean that a rebuild left the
        // link to its predecessor behind.
        for (const auto& base : bases())
            EXPECT_THAT(recordsOf(base), ElementsAre(name));
        // Filtering by the symbol's name must lose nothing, so generated elements and bases alike
        // have to carry its record.
        EXPECT_THAT(entities({.application = name}), SizeIs(entities().size()));
        // A drawing without groups passes; a group left over under another name does not.
        for (const auto& group : doc().Groups().Items())
            EXPECT_EQ(group->Name(), name);
    }
};

INSTANTIATE_TEST_SUITE_P(Symbols, EveryKind,
                         testing::Values(Kind{"Embankment", embankment, 5}, Kind{"Wall", wall, 1},
                                         Kind{"Fence", fence, 0}, Kind{"MarkingLine", markingLine, 2},
                                         Kind{"MarkingArea", markingArea, 4}),
                         testing::PrintToStringParamName());

TEST_P(EveryKind, FollowsAMoveAfterReopeningAndOneUndoTakesBothBack)
{
    create();
    const Picture before = picture();
    // Reopening first makes the move rely on what was saved with the drawing, not on anything held
    // in memory.
    reopen();
    run(moving(bases(), {7, 5}));
    expectOnly(shifted(before, {7, 5}));
    run(undo);
    expectOnly(before);
    run("command REDO");
    expectOnly(shifted(before, {7, 5}));

    // Moving one base by half a unit has to change the picture as well. The two undos then take
    // back this move and the redone one by 7,5.
    run(moving({bases().front()}, {0, 0.5}));
    EXPECT_THAT(picture(), Not(shows(shifted(before, {7, 5}))));
    run(undo + undo);
    expectOnly(before);
    run("save moved.dxf");
    EXPECT_EQ(dxfFaults("moved.dxf"), "");
}

TEST_P(EveryKind, FollowsThePaletteAndOneUndoTakesThatBack)
{
    // The option is item 3 of the record. It is read afresh on each call, since a rebuild replaces
    // the elements. It comes from the first element while setOption edits the last, so the change
    // must reach the whole symbol.
    const auto option = [&] { return generated().front()->GetXData("VexaSig").at(3).value; };
    create();
    const Picture before = picture();
    const Variant optionBefore = option();
    reopen();

    setOption(GetParam().otherOption);
    EXPECT_EQ(option(), Variant(GetParam().otherOption));
    // The picture is compared with itself here, so what counts is the check of records and groups
    // in expectOnly.
    expectOnly(picture());
    run(undo);
    EXPECT_EQ(option(), optionBefore);
    expectOnly(before);
}

TEST_P(EveryKind, UpdateAllDrawsItAsANewOneWouldBeAtTheNewScale)
{
    const std::string halve = "set COMB_DWGProperties_MassStab 500\n";
    // The reference is a symbol created when the scale was already 500. The same symbol made at
    // 1000 and then updated must match it point for point.
    run(halve);
    create();
    const Picture atNewScale = picture();

    run("new\nset COMB_DWGProperties_MassStab 1000");
    create();
    const Picture before = picture();
    reopen();
    run(halve + updateAll);
    expectOnly(atNewScale);
    run(undo);
    expectOnly(before);

    // The move after the redo rebuilds the symbol once more, which has to happen at the new scale
    // and not at the one it was created with.
    run("command REDO\n" + moving(bases(), {7, 5}));
    expectOnly(shifted(atNewScale, {7, 5}));
}

TEST_P(EveryKind, IsTheSameAtNationalCoordinates)
{
    create();
    const Picture atOrigin = picture();
    run("new");
    create(national);
    // Doubles near 5,300,000 lie about 1e-9 apart and the geometry multiplies such rounding, hence
    // a tolerance of 0.0001 instead of the usual 1e-6.
    EXPECT_THAT(shifted(picture(), national * -1), shows(atOrigin, 0.0001));
}

TEST_P(EveryKind, ExplodingFromABaseLineKeepsOrErasesAllThatWasGenerated)
{
    create();
    const std::size_t all = entities().size();
    const Entities base = bases();
    // Both variants start from the same symbol because the undo at the end of each round restores
    // it. The first entry names std::pair so that the type of the list can be deduced.
    for (const auto& [button, left] : {std::pair{explode, all}, {explodeAndErase, base.size()}}) {
        run(button + pick(base.front()));
        EXPECT_THAT(entities(), SizeIs(left));
        for (const auto& entity : entities())
            EXPECT_THAT(recordsOf(entity), IsEmpty());
        EXPECT_THAT(doc().Groups().Items(), IsEmpty());
        run(undo);
    }
}

TEST_P(EveryKind, IsRebuiltOnLockedLayersWhichStayLocked)
{
    // Bases and symbol are created on Bestand, then layer 0 is made current. A rebuild that drew
    // on the current layer would thus show up in the layer check below.
    run("command LAYER\n> Bestand");
    create();
    const Picture before = picture();
    const auto layer = doc().Layers().Item("Bestand");
    // Kept to prove that the update really replaced the elements: the old one must be gone
    // although the picture is the same.
    const auto oldElement = generated().front();
    run("command LAYER\n> 0");
    layer->SetLock(true);

    run(updateAll);
    expectOnly(before);
    EXPECT_FALSE(oldElement->Exists());
    EXPECT_EQ(generated().front()->Layer(), "Bestand");
    EXPECT_TRUE(layer->Lock());

    // Unlike an update, erasing does not get past the lock: it names the layer and leaves the
    // symbol whole.
    EXPECT_THAT(run(explodeAndErase + pick(bases().front())), HasSubstr("Bestand ist gesperrt"));
    expectOnly(before);
}

using Rebuilding = SymbolsTest;

TEST_F(Rebuilding, ASharedBaseLineCarriesBothOfItsSymbols)
{
    const auto top = polyline({{0, 0}, {12, 0}});
    const auto foot = polyline({{0, 8}, {12, 8}});
    run(embankment + pick(top) + pick(foot) + fence + pick(top));
    // With the foot at 8 and y = 2, the long embankment tick at 3 runs from 2 to 8 and the short
    // one at 9 ends halfway, at 5. The fence ticks are 1.5 long and alternate sides.
    const auto expectBothAt = [&](double y) {
        EXPECT_THAT(picture("VexaBoesch"), shows({{3, y}, {3, 8}, {9, y}, {9, (y + 8) / 2}}));
        EXPECT_THAT(picture("VexaZaun"), shows({{3, y}, {3, y - 1.5}, {9, y}, {9, y + 1.5}}));
        EXPECT_THAT(recordsOf(top), SizeIs(2));
    };

    run(moving({top}, {0, 2}));
    expectBothAt(2);
    run(undo);
    expectBothAt(0);
    // The top line belongs to two symbols. Exploding or updating from a pick of it must leave both
    // as they were.
    run(explodeAndErase + pick(top) + updateAll + update + pick(top));
    expectBothAt(0);

    // The foot belongs to the embankment alone, so a pick there removes that symbol. Two base
    // lines and two fence ticks remain, and the top keeps just its fence record.
    run(explodeAndErase + pick(foot));
    EXPECT_THAT(recordsOf(top), ElementsAre(StartsWith("VexaZaun$")));
    EXPECT_THAT(entities(), SizeIs(4));
}

TEST_F(Rebuilding, AMarkingsCopyOfASharedGuideLineBelongsToNoOtherSymbol)
{
    configure("L;1;Sperrlinie;;0;0;0,25;0;0;0;A;1;B;2;C;3\n");
    const auto guide = polyline({{0, 0}, {12, 0}});
    run(fence + pick(guide) + markingLine + pick(guide));
    // The unbroken marking is a copy of the guide line. Had it taken over the fence's record too,
    // the fence would find a second base line at its next rebuild.
    EXPECT_THAT(recordsOf(newest()), ElementsAre(StartsWith("VexaVerkehrLinie$"), "VexaSig"));

    const Picture before = picture();
    run(moving({guide}, {0, 5}));
    EXPECT_THAT(picture(), shows(shifted(before, {0, 5})));
}

TEST_F(Rebuilding, ASymbolFollowsOneBaseLineWhileTheOtherIsLocked)
{
    const auto top = polyline({{0, 0}, {12, 0}});
    const auto foot = polyline({{0, 8}, {12, 8}});
    const auto layer = doc().Layers().Add("Kataster");
    top->SetLayer("Kataster");
    layer->SetLock(true);

    // Two moves by 2 bring the foot from 8 to 12, so the short tick ends at 6. The second move
    // checks that the first rebuild kept the link, which includes the records on the locked top
    // line.
    run(embankment + pick(top) + pick(foot) + moving({foot}, {0, 2}) + moving({foot}, {0, 2}));
    EXPECT_THAT(picture(), shows({{3, 0}, {3, 12}, {9, 0}, {9, 6}}));
    EXPECT_EQ(recordsOf(top), recordsOf(foot));
    EXPECT_TRUE(layer->Lock());
}

TEST_F(Rebuilding, AnOldStylePolylineOnALockedLayerLeavesNoPiecesBehind)
{
    const auto top = polyline({{0, 0}, {12, 0}});
    const auto foot = polyline({{0, 8}, {5, 8}, {12, 8}});
    foot->SetLayer(doc().Layers().Add("Kataster")->Name());
    // The kind is changed directly in the stored entity, and the layer is locked only afterwards.
    // The extra vertex at 5 gives the foot two segments.
    drawing().edit(workbench::handleOf(*foot), [](workbench::Entity& entity) {
        std::get<workbench::Polyline>(entity.shape).kind = workbench::Polyline::Kind::Flat;
    });
    doc().Layers().Item("Kataster")->SetLock(true);

    run(embankment + pick(top) + pick(foot));
    EXPECT_THAT(picture(), shows({{3, 0}, {3, 8}, {9, 0}, {9, 4}}));
    // Two base lines and two ticks; pieces of the foot left in the drawing would raise the count.
    EXPECT_THAT(entities(), SizeIs(4));
}

TEST_F(Rebuilding, AnErasedBaseLineIsAskedForAndEscapeLosesNothing)
{
    const auto top = polyline({{0, 0}, {12, 0}});
    const auto foot = polyline({{0, 8}, {12, 8}});
    run(embankment + pick(top) + pick(foot) + "command ERASE\n" + pick(foot) + ">\n");
    const Picture before = picture();
    // The script ends at the prompt for the missing line, which cancels the command. The old
    // elements must still be there, so nothing may be erased before the answer is in.
    EXPECT_THAT(run(update + pick(top)), HasSubstr("Polylinie 2 zeigen: "));
    EXPECT_THAT(picture(), shows(before));

    // The line picked instead lies at 4, so the long tick ends there and the short one at 2.
    run(update + pick(top) + pick(polyline({{0, 4}, {12, 4}})));
    EXPECT_THAT(picture(), shows({{3, 0}, {3, 4}, {9, 0}, {9, 2}}));
}

TEST_F(Rebuilding, UndoAndRedoOfAMoveThatFoundAnotherBaseLineAskNothingAndRestoreWhatWas)
{
    // Every entity of model space, and every group with its members.
    const auto state = [&] {
        std::vector<workbench::Entity> all;
        // Entities are copied by value, because the stored ones change with later commands and the
        // snapshots must not.
        for (const workbench::Entity* entity : drawing().entities(drawing().modelSpace()))
            all.push_back(*entity);
        std::vector<std::pair<std::string, std::vector<std::string>>> groups;
        for (const auto& group : doc().Groups().Items()) {
            groups.push_back({group->Name(), {}});
            for (const auto& member : group->Items())
                groups.back().second.push_back(member->Handle());
        }
        return std::pair(all, groups);
    };
    const auto top = polyline({{0, 0}, {12, 0}});
    const auto foot = polyline({{0, 8}, {12, 8}});
    const auto middle = polyline({{0, 4}, {12, 4}});
    run(embankment + pick(top) + pick(foot));
    const auto made = state();
    run("command ERASE\n" + pick(foot) + ">\n");
    const auto erased = state();
    // The move of the other one rebuilds the symbol, which asks for its second line.
    ASSERT_THAT(run(moving({top}, {0, 1}) + pick(middle)), HasSubstr("Polylinie 2 zeigen: "));
    const auto rebuilt = state();
    // The top is now at 1 and the new foot at 4, which puts the end of the short tick at 2.5.
    ASSERT_THAT(picture(), shows({{3, 1}, {3, 4}, {9, 1}, {9, 2.5}}));

    // The steps go back and forth over the rebuild, then back past the erasure and forward over it
    // again. No step may prompt, so undo and redo have to restore the stored state without
    // rebuilding.
    for (const auto& [step, expected] : {std::pair{undo, &erased},
                                         {"command REDO\n", &rebuilt},
                                         {undo, &erased},
                                         {undo, &made},
                                         {"command REDO\n", &erased}}) {
        EXPECT_THAT(run(step), Not(HasSubstr("zeigen"))) << step;
        EXPECT_TRUE(state() == *expected) << step;
    }
}

TEST_F(Rebuilding, ASymbolWithoutElementsEndsAtItsNextRebuild)
{
    const auto line = polyline({{0, 0}, {9, 0}});
    run(fence + pick(line));
    EXPECT_THAT(recordsOf(line), SizeIs(1));
    run(moving({line}, {1, 1}));
    EXPECT_THAT(recordsOf(line), IsEmpty());
    EXPECT_THAT(doc().Groups().Items(), IsEmpty());
    EXPECT_THAT(entities(), SizeIs(1));
}

TEST_F(Rebuilding, TheSpacingComesFromTheEditedElementAndAnAbsurdOneIsRefused)
{
    const auto line = polyline({{0, 0}, {20, 0}});
    run(fence + pick(line));
    // At a spacing of 10 the first tick sits at half of it, 5, and the next at 15.
    setSpacing("10");
    const Picture wide = {{5, 0}, {5, -1.5}, {15, 0}, {15, 1.5}};
    EXPECT_THAT(picture(), shows(wide));

    // The first element is the one whose record a moved base line goes by.
    EXPECT_THAT(
        run("select #" + generated().front()->Handle() + "\nproperty Signatur-Abstand *) = 0,00001\nselect"),
        HasSubstr("Million"));
    EXPECT_THAT(picture(), shows(wide));
    // The move rebuilds with the stored spacing. Ticks at 5 and 15 show that the refused value did
    // not reach the record.
    run(moving({line}, {0, 1}));
    EXPECT_THAT(picture(), shows(shifted(wide, {0, 1})));

    // A negative spacing is accepted but yields no ticks, so the line alone remains.
    setSpacing("-2");
    EXPECT_THAT(entities(), SizeIs(1));
}

TEST_F(Rebuilding, ANewSymbolWithAnAbsurdSpacingIsRefusedOnTheCommandLine)
{
    const auto top = polyline({{0, 0}, {20, 0}});
    const auto foot = polyline({{0, 8}, {20, 8}});
    run("set TXT_Config_SigValues(0) 0,00001\nset TXT_Config_Verkehr_SigSize(0) 0,00001");
    for (const std::string& script : {embankment + pick(top) + pick(foot), markingLine + pick(top)})
        EXPECT_THAT(run(script), testing::AllOf(HasSubstr("Million"), Not(HasSubstr("[Vexa"))));
    EXPECT_THAT(entities(), SizeIs(2));
    EXPECT_THAT(recordsOf(top), IsEmpty());
}

TEST_F(Rebuilding, UpdateAllKeepsTheValuesThatTheNextSymbolStartsWith)
{
    // With no symbol to rebuild, the command must not mark the drawing as modified.
    run(updateAll);
    EXPECT_FALSE(host().editor().isModified());

    run(fence + pick(polyline({{0, 0}, {20, 0}})));
    // This stored value is meant for the next fence. Updating the existing one must neither
    // overwrite it nor use it: three ticks at 3, 9 and 15 follow from its own spacing of 6, while
    // 2.5 would give eight.
    DwgVar_Save(cx(), "Zaun_SigDist", 2.5);
    run(updateAll);
    EXPECT_EQ(DwgVar_Get(cx(), "Zaun_SigDist", {}), Variant(2.5));
    EXPECT_EQ(DwgVar_Get(cx(), "Mauer_SigDist", {}), Variant(6.0));
    EXPECT_THAT(generated(), SizeIs(3));
    EXPECT_THAT(doc().Groups().Items(), IsEmpty());
}

TEST_F(Rebuilding, AnOlderSymbolWithoutMemberRecordsIsConverted)
{
    const auto line = polyline({{0, 0}, {20, 0}});
    const auto tick = doc().ModelSpace().AddLine({1, 0}, {1, 1});
    const std::string name = "VexaZaun$1$200301011200000";
    // The record holds name, kind, option, spacing and then the order, which is 1 for the base
    // line and 0 for the tick. Here the base line carries a VexaSig record as well.
    for (const auto& [member, order] : {std::pair<Ref<AcadEntity>, int>{line, 1}, {tick, 0}})
        member->SetXData({{1001, "VexaSig"},
                          {1000, name},
                          {1000, "VexaZaun"},
                          {1070, 1},
                          {1040, 10.0},
                          {1070, order},
                          {1040, 1.0}});
    doc().Groups().Add(name)->AppendItems({line, tick});
    reopen();

    run(updateAll);
    // Four points mean that the base line no longer counts as generated. The old tick at 1 has
    // given way to two at a spacing of 10.
    EXPECT_THAT(picture(), shows({{5, 0}, {5, -1.5}, {15, 0}, {15, -1.5}}));
    EXPECT_THAT(entities(), SizeIs(3));
}

TEST_F(Rebuilding, SnappingMovesPlainEntitiesAndBaseLinesAndTheSymbolFollows)
{
    const std::string snap = "click CMD_DWGProperties_GeomRaster\n";
    const auto plain = doc().ModelSpace().AddLine({1.24, 1.25, 0.2}, {-1.25, -1.3, 0.3});
    run(embankment + pick(polyline({{0.1, 0.2}, {12.1, -0.1}})) + pick(polyline({{-0.1, 8.1}, {11.9, 7.8}})));
    const Picture before = picture();

    // Three runs that must change nothing: a generated element selected on its own, a raster of 0,
    // and a prompt left unanswered.
    run(snap + "> 0.5\n" + pick(newest()) + ">\n" + snap + "> 0\n" + snap);
    EXPECT_THAT(picture(), shows(before));

    // Splitting into two parts means that the message appears once: both base lines moved, yet the
    // symbol was rebuilt a single time.
    EXPECT_THAT(split(run(snap + "> 0.5\n> all\n>\n"), "Updating Group: VexaBoesch$"), SizeIs(2));
    // Halves are rounded upwards, also below zero: at a raster of 0.5, 1.25 becomes 1.5 and -1.25
    // becomes -1.
    EXPECT_THAT(plain->StartPoint(), near({1, 1.5, 0}));
    EXPECT_THAT(plain->EndPoint(), near({-1, -1.5, 0.5}));
    EXPECT_THAT(picture(), shows({{3, 0}, {3, 8}, {9, 0}, {9, 4}}));

    run(undo);
    EXPECT_THAT(plain->StartPoint(), near({1.24, 1.25, 0.2}));
    EXPECT_THAT(picture(), shows(before));
}

TEST_F(Rebuilding, ARasterThatIsNoDistanceUpToAKilometreIsRefusedBeforeAnythingIsSelected)
{
    const std::string snap = "click CMD_DWGProperties_GeomRaster\n";
    const auto plain =
        doc().ModelSpace().AddLine(national + Point3{1.25, 0.4}, national + Point3{499.9, 501});
    // The script holds no selection, so the refusal has to come straight after the number.
    // 1000.001 lies just above the limit, and 1000 itself is accepted further down.
    for (const std::string raster : {"99999999999999999999", "-1", "0", "1000.001"}) {
        EXPECT_THAT(run(snap + "> " + raster + '\n'),
                    HasSubstr("Rasterabstand: " + raster +
                              "\nAls Rasterabstand bitte eine Zahl größer als 0 und höchstens 1000 angeben, "
                              "nichts wurde verschoben\n"))
            << raster;
        EXPECT_THAT(plain->StartPoint(), near(national + Point3{1.25, 0.4})) << raster;
    }
    // 499.9 is less than half a raster and falls back to 0, while 501 goes up to 1000.
    run(snap + "> 1000\n> all\n>\n");
    EXPECT_THAT(plain->StartPoint(), near(national));
    EXPECT_THAT(plain->EndPoint(), near(national + Point3{0, 1000}));
}

} // namespace
} // namespace vexa::test
