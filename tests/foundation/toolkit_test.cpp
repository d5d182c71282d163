// The toolkit's work on the drawing and on the command line.
#include "foundation/blocks.h"
#include "foundation/classification.h"
#include "foundation/command_line.h"
#include "foundation/drawing_properties.h"
#include "foundation/groups.h"
#include "foundation/layers.h"
#include "foundation/lisp_bridge.h"
#include "foundation/selection_sets.h"
#include "platform/numbers.h"
#include "tests/support/addin_test.h"

namespace vexa::test {
namespace {

// Every call of line() adds another entity to model space, 10 long from the origin, so the counts
// in the tests below depend on how often it is called.
class Toolkit : public AddinTest {
protected:
    Ref<AcadLine> line() { return doc().ModelSpace().AddLine({}, {10, 0}); }
};

TEST_F(Toolkit, ALayerIsMadeOnceAndAfterwardsOnlyRevealed)
{
    // The blanks around the name are cut off before the layer is made, and the name in use comes
    // back. Colour 3 belongs to the making: the calls with 5 and 6 further down find the layer and
    // leave its colour alone.
    EXPECT_EQ(Acad_EnsureLayer(cx(), " Böschung ", 3), "Böschung");
    const auto layer = doc().Layers().Item("BÖSCHUNG");
    ASSERT_TRUE(layer);
    layer->SetFreeze(true);
    layer->SetLayerOn(false);
    layer->SetLock(true);

    // The name differs only in case, so this finds the same layer. It is thawed and switched on,
    // but the lock stays, and a locked layer is not made current even when that is asked for.
    Acad_EnsureLayer(cx(), "böschung", 5, {.makeCurrent = true});
    EXPECT_TRUE(!layer->Freeze() && layer->LayerOn());
    EXPECT_EQ(doc().ActiveLayer()->Name(), "0") << "it is locked";

    // Acad_CreateLayer goes one step further than Acad_EnsureLayer and takes the lock off an
    // existing layer as well.
    Acad_CreateLayer(cx(), "Böschung", {.color = 6});
    EXPECT_FALSE(layer->Lock());
    EXPECT_EQ(layer->Color(), 3);

    // The two wishes exclude each other, as the current layer cannot be frozen. Freezing wins, and
    // "0" stays current.
    Acad_EnsureLayer(cx(), "Hilfe", 0, {.makeCurrent = true, .freeze = true});
    EXPECT_TRUE(doc().Layers().Item("Hilfe")->Freeze());
    EXPECT_EQ(doc().ActiveLayer()->Name(), "0");
    EXPECT_FALSE(Acad_CreateLayer(cx(), "a<b", {}));
}

TEST_F(Toolkit, ALayerNameForAnyTextIsOneThatTheHostTakes)
{
    // Only what the host refuses is replaced.
    for (int c = 1; c < 0x80; ++c) {
        // The character stands between two words, so a blank is tested inside a name and not at
        // its edge, where it could be trimmed.
        const std::string text = "Zaun" + std::string(1, static_cast<char>(c)) + "Holz";
        const std::string name = Acad_LayerNameOf(text);
        // The cleaned name is added first. Where nothing was replaced, the next line adds the same
        // name a second time, so adding an existing layer must succeed too.
        EXPECT_TRUE(attempt([&] { doc().Layers().Add(name); })) << c;
        EXPECT_EQ(name != text, !attempt([&] { doc().Layers().Add(text); })) << c;
    }
    // Beyond ASCII, letters such as ö, ß and Ø stay as they are; only the slash gives way to an
    // underscore.
    EXPECT_EQ(Acad_LayerNameOf("Größe/Ø"), "Größe_Ø");
}

TEST_F(Toolkit, ALinetypeIsLoadedWhereTheStandardFileHasIt)
{
    const auto entity = line();
    // Unless the linetype is absent at first, the test would not show that it gets loaded.
    ASSERT_FALSE(doc().Linetypes().Item("DASHDOT"));
    Acad_SetLinetype(cx(), *entity, "DASHDOT");
    // An unknown linetype neither throws nor resets the entity, which keeps DASHDOT from the call
    // before.
    Acad_SetLinetype(cx(), *entity, "Unbekannt");
    EXPECT_EQ(entity->Linetype(), "DASHDOT");
}

TEST_F(Toolkit, ABlockComesFromTheDrawingOrElseFromTheSymbolFolder)
{
    line();
    // After "new" the drawing has no such block, so the first insertion can only be served from
    // the symbol folder.
    run("save home/addin/Prüfblock.dwg\nnew");
    cx().form().setText("TXT_Config_SymbolDir", cx().system.addinFolder);

    // The ending .dwg is accepted but does not become part of the block's name.
    const auto block = Block_Insert(cx(), "Prüfblock.dwg", {1, 2}, 0.5, 0);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Name(), "Prüfblock");
    // The saved line is 10 long. At scale 0.5 from the insertion point (1, 2) it ends at 1 + 10 *
    // 0.5 = 6, still at height 2.
    EXPECT_THAT(block->GetBoundingBox().max, near({6, 2}));

    cx().form().setText("TXT_Config_SymbolDir", "C:\\nirgends");
    // The definition that the first insertion left in the drawing now serves. BlockSource::File
    // forbids that way out, so the next call finds nothing although the block is there.
    EXPECT_TRUE(Block_Insert(cx(), "Prüfblock", {}, 1, 0));
    EXPECT_FALSE(Block_Insert(cx(), "Prüfblock", {}, 1, 0, BlockSource::File));
    EXPECT_FALSE(Block_Insert(cx(), "Unbekannt", {}, 1, 0));
}

TEST_F(Toolkit, ASelectionSetAddsUpUntilItIsFetchedAgain)
{
    for (const char* layer : {"A", "A", "B", "C"})
        line()->SetLayer(Acad_EnsureLayer(cx(), layer, 1));
    polyline({{0, 0}, {1, 1}});

    const auto set = SelSet_GetOrCreate(cx(), "Auswahl");
    // The list is split at the semicolons, its empty entry selects nothing, and case is ignored:
    // two lines on A and one on B make 3.
    EXPECT_EQ(SelSet_SelectAllOnLayers(*set, "A;;b"), 3u);
    // The result is the size of the whole set, not the number just added: the 3 lines stay and the
    // polyline makes 4.
    EXPECT_EQ(SelSet_SelectByType(*set, "LWPOLYLINE"), 4u);
    // Fetching the set by its name again empties it. All four lines cross the window from (4, -1)
    // to (5, 1), but only one of them lies on layer C.
    EXPECT_EQ(SelSet_SelectCrossing(cx(), *SelSet_GetOrCreate(cx(), "Auswahl"), "C", "LINE", {4, -1}, {5, 1}),
              1u);
}

TEST_F(Toolkit, APickOfTheWrongKindIsAskedForAgain)
{
    const auto wanted = polyline({{0, 0}, {1, 1}});
    // The point is the wrong kind and uses up the first answer; the polyline is the second.
    answer(pick(doc().ModelSpace().AddPoint({})) + pick(wanted));

    // The pattern is matched against the type name with a wildcard and without regard to case, so
    // "*line" also takes an LWPOLYLINE.
    const auto picked = Acad_GetEntityOfType(cx(), "Linie: ", "*line");
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->Handle(), wanted->Handle());
    EXPECT_THAT(takeTranscript(), HasSubstr("Nur Elemente des Typs '*line' zugelassen"));
    // Both picks are used up, so the prompt ends as if by Escape and no entity comes back.
    EXPECT_FALSE(Acad_GetEntityOfType(cx(), "Linie: ", "*line")) << "Escape";
}

TEST_F(Toolkit, ProgressShowsItsTitleOnceAndWrapsAfter78Marks)
{
    for (int call = 0; call < 800; ++call)
        Acad_ProgressPrompt(cx(), 10, false, "Import Punkte");
    // One mark is made for every 10 calls, so 800 calls make 80. The row starts again after 78,
    // which leaves 2.
    EXPECT_EQ(cx().progress.marks, 2);
    // The closing call passes no title; the final message still names the one from the first call.
    Acad_ProgressPrompt(cx(), 1, true, "");
    EXPECT_THAT(takeTranscript(), testing::StartsWith("Import Punkte\nImport Punkte fertig\n"));
}

TEST_F(Toolkit, TheIdleGuardWaitsFiveSecondsAtMost)
{
    // A host that becomes quiet at a fixed moment of the test's clock. It holds the clock by
    // reference, so it sees the time that passes while Acad_IsBusy waits.
    struct BusyHost : AcadState {
        BusyHost(const Clock& time, int seconds)
            : clock(time), until(time.Now() + std::chrono::seconds(seconds))
        {
        }
        bool IsQuiescent() const override { return clock.Now() >= until; }

        const Clock& clock;
        std::chrono::local_seconds until;
    };

    for (const int busyFor : {0, 3, 5, 60}) {
        const auto start = clock.Now();
        cx().AcadAppState = std::make_shared<BusyHost>(clock, busyFor);
        EXPECT_EQ(Acad_IsBusy(cx()), busyFor > 5);
        // For 3 the wait ends after 3 seconds. For 5 the host is quiet just at the limit and still
        // counts as free. For 60 the guard gives up after 5 and reports it busy.
        EXPECT_EQ((clock.Now() - start).count(), std::min(busyFor, 5));
    }
    cx().AcadAppState.reset();
    // Without a state object the host counts as busy. This is the second such answer after the one
    // for 60 seconds, yet the transcript holds the note once.
    EXPECT_TRUE(Acad_IsBusy(cx()));
    EXPECT_EQ(takeTranscript(),
              "[Vexa16 - Hinweis] Ein AutoCAD-Befehl ist aktiv, es kann nicht fortgesetzt werden\n");
}

TEST_F(Toolkit, NestedBracketsPutEverythingBackAndAreOneUndoStep)
{
    run("command LAYER\n> Benutzer");
    doc().SetVariable("EXPERT", 1);
    // This closes the undo step of the preparations, so the single U at the end takes back only
    // what the brackets enclose.
    host().finishAction();

    EXPECT_FALSE(attempt([&] {
        // Scopes end in reverse order: the drawing's state is put back first, while forwarding is
        // still off, and only then are events let through again.
        const ForwardingOff forwardingOff(cx());
        const DrawingStateScope outer(cx());
        Acad_EnsureLayer(cx(), "Außen", 1, {.makeCurrent = true});
        line();
        {
            const ForwardingOff innerForwardingOff(cx());
            const DrawingStateScope inner(cx());
            Acad_EnsureLayer(cx(), "Innen", 2, {.makeCurrent = true});
            doc().SetActiveUCS(doc().UserCoordinateSystems().Add("Achse"));
            line();
        }
        // The end of the inner bracket must not switch forwarding on, because the outer one still
        // needs it off.
        EXPECT_FALSE(ObjectEvents_IsEnabled(cx()));
        // The inner bracket must not save "Außen" over the user's layer, or the outer one would
        // return to the wrong layer.
        EXPECT_EQ(cx().SavedActiveLayer->Name(), "Benutzer");
        // The exception leaves through both destructors, so the restoring must work without any
        // call at the end of the block.
        throw HostError("abgebrochen");
    }));
    host().finishAction();

    EXPECT_TRUE(ObjectEvents_IsEnabled(cx()));
    EXPECT_EQ(doc().ActiveLayer()->Name(), "Benutzer");
    EXPECT_FALSE(doc().ActiveUCS());
    EXPECT_EQ(integerOf(doc().GetVariable("EXPERT")), 1);
    // The error puts back only the settings. Both lines stay in the drawing until one U removes
    // them together.
    EXPECT_THAT(entities(), SizeIs(2));
    run("command U");
    EXPECT_THAT(entities(), IsEmpty());
}

TEST_F(Toolkit, GroupNamesAreNotReusedWhileAMemberCarriesThem)
{
    const auto first = createStampedGroup(cx(), "VexaMauer", "2F");
    EXPECT_EQ(first->Name(), "VexaMauer$2F$202405170930000");
    // The group itself is deleted, but this line still carries its name in the extended data. That
    // alone keeps the name taken, so the next group counts up from 000 to 001.
    line()->SetXData({{xcode::application, first->Name()}, {xcode::int32, role::baseLine1}});
    first->Delete();
    EXPECT_EQ(createStampedGroup(cx(), "VexaMauer", "2F")->Name(), "VexaMauer$2F$202405170930001");
}

TEST_F(Toolkit, OnlySmallGroupsOfThatKindArePurged)
{
    auto& groups = doc().Groups();
    groups.Add("vexamauer$1")->AppendItems({line()});
    groups.Add("VexaMauer$2")->AppendItems({line(), line()});
    groups.Add("VexaZaun$3")->AppendItems({line()});

    // A group goes if it has fewer than 2 members and its name starts with the prefix in any case.
    // "VexaMauer$2" has exactly 2 and stays; "VexaZaun$3" is small but of another kind.
    Acad_DeleteSmallGroups(cx(), "VexaMauer$", 2);
    EXPECT_FALSE(groups.Item("vexamauer$1"));
    EXPECT_THAT(groups.Items(), SizeIs(2));
    // Purging removes the groups only; all four lines remain.
    EXPECT_THAT(entities(), SizeIs(4));
}

TEST_F(Toolkit, AnEntityHasOneRecordForEachOfItsGroups)
{
    const auto entity = line();
    entity->SetXData({{xcode::application, "VexaDWG"}, {xcode::real, 500.0}});
    EXPECT_EQ(ObjectEvents_GetObjectGroup(cx(), entity).groups, 0);

    // Extended data is one flat list in which each application entry opens a new section. There
    // are four here, but VexaSig names no membership of its own, so three records come out.
    entity->SetXData({{xcode::application, "VexaSig"},
                      {xcode::text, "VexaZaun$1"},
                      {xcode::text, "VexaZaun"},
                      {xcode::int16, 0},
                      {xcode::real, 6.0},
                      {xcode::int16, 0},
                      {xcode::application, "VexaZaun$1"},
                      {xcode::int32, role::baseLine1},
                      {xcode::application, "VexaMauer$2"},
                      {xcode::int32, role::baseLine2},
                      {xcode::application, "VexaProf$3"},
                      {xcode::int32, role::profileAxis}});
    const ObjectMarks marks = ObjectEvents_GetObjectGroup(cx(), entity);
    EXPECT_EQ(marks.groups, objectGroup::symbol | objectGroup::profile);

    using testing::FieldsAre;
    // The fifth field is the part number that follows the group's name in the list, and the fourth
    // is that name up to the dollar sign.
    EXPECT_THAT(ObjectEvents_GetObjectInfos(entity, marks.xdata),
                ElementsAre(FieldsAre(entity, "VexaSig", 0x2000, "VexaZaun", 0x2001, "VexaZaun$1"),
                            FieldsAre(entity, "VexaSig", 0x2000, "VexaMauer", 0x2200, "VexaMauer$2"),
                            FieldsAre(entity, "VexaProfile", 0x4000, "VexaProf", 0x4200, "VexaProf$3")));
}

TEST_F(Toolkit, AnAttributeCountsAsItsBlock)
{
    // The text is a minimal DXF with one attribute definition of height 1 and tag NR, so the
    // inserted block has exactly one attribute.
    writeText("Marke.dwg", "0\nSECTION\n2\nENTITIES\n0\nATTDEF\n40\n1\n2\nNR\n0\nENDSEC\n0\nEOF\n");
    const auto block = doc().ModelSpace().InsertBlock({}, "Marke.dwg", {1, 1, 1}, 0);
    const auto attribute = block->GetAttributes().at(0);
    EXPECT_EQ(ObjectEvents_GetObjectGroup(cx(), attribute).groups, 0);
    // Only the block reference is marked. The attribute has no data of its own and answers through
    // its owner.
    block->SetXData({{xcode::application, "VexaPoint"}, {xcode::int16, 1}});
    EXPECT_EQ(ObjectEvents_GetObjectGroup(cx(), attribute).groups, objectGroup::point);
}

TEST_F(Toolkit, DrawingVariablesStayWithTheirDrawing)
{
    DwgVar_Save(cx(), "Zaun_SigDist", "8,0");
    reopen();
    // The value comes back as the text "8,0", not turned into a number. The default 0.5 appears
    // only in a drawing that never stored the variable.
    EXPECT_EQ(DwgVar_Get(cx(), "Zaun_SigDist", 0.5), Variant("8,0"));
    run("new");
    EXPECT_EQ(DwgVar_Get(cx(), "Zaun_SigDist", 0.5), Variant(0.5));
}

TEST_F(Toolkit, LispKeepsItsDefinitionsAndSurvivesBadText)
{
    Acad_EvalLisp(cx(), "(defun Doppelt (x) (* 2 x))");
    // Unfinished text and an unknown function both yield an empty Variant, and the interpreter
    // must stay usable: the next calls still find Doppelt.
    EXPECT_EQ(Acad_EvalLisp(cx(), "(Doppelt (+ 1"), Variant());
    EXPECT_EQ(Acad_EvalLisp(cx(), "(Unbekannt)"), Variant());
    // The number has to reach Lisp with all its digits, as a rounded one would not double to
    // exactly 5412345.678. The next line does the same for a tiny negative value.
    EXPECT_EQ(Acad_EvalLisp(cx(), "(Doppelt " + lispNumber(2706172.839) + ')'), Variant(5412345.678));
    EXPECT_EQ(Acad_EvalLisp(cx(), "(Doppelt " + lispNumber(-1e-7) + ')'), Variant(-2e-7));

    // The quote would end the string and the rest would run as a command unless lispString escapes
    // it. Backslashes and the line break must also come back unchanged.
    const std::string hostile = "C:\\neu\\\") (command \"ERASE\r\n";
    EXPECT_EQ(Acad_EvalLisp(cx(), lispString(hostile)), Variant(hostile));
}

} // namespace
} // namespace vexa::test
