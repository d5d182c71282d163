/*
 * Checks undo, redo and the events around commands, with a handler that can edit the drawing in
 * the middle of it all. Most tests push the line A up by one unit per step, so its northing tells
 * how many steps are in force. Marks added by the handler must follow the line through each step.
 * A handler left in place also reacts to undo and redo, so tests that look at undo alone take it
 * off first.
 */
#include "tests/commands/editor_test.h"

namespace vexa::test {
namespace {

class History : public EditorTest {
protected:
    // The two blanks after #A matter: the first ends the handle, the second is the Enter that
    // closes the selection.
    void moveLineUp() { type("MOVE #A  0,0 0,1"); }

    /// Plays an add-in that replaces a mark at the start of the line A whenever it gets the chance.
    void keepAMarkOnTheLine()
    {
        // Modifications are recorded but do not call the handler. It acts at the end of a command,
        // or at a selection if A was modified since its last run.
        handler = [this](const std::string& event) {
            if (!event.starts_with("end") &&
                !(event == "selection" && std::ranges::count(events, "modified A")))
                return;
            // The plan's four entities come first, so anything after them is a mark. Old marks go
            // before the new one is added, which keeps their number at one.
            for (const auto& mark : doc.ModelSpace().Items(4))
                mark->Delete();
            doc.ModelSpace().AddPoint(entity("A")->StartPoint());
            // Forgets the modification just dealt with, so that a mere selection later does not
            // rebuild the mark.
            events.clear();
        };
    }

    /// The northings of the line and of all marks.
    std::vector<double> state()
    {
        std::vector<double> northings = {entity("A")->StartPoint().y};
        for (const auto& mark : doc.ModelSpace().Items(4))
            northings.push_back(as<AcadPoint>(mark)->Coordinates().y);
        return northings;
    }
};

TEST_F(History, EventsComeInTheirOrderAndEveryCommandThatBeginsEnds)
{
    // A command is reported under its plain upper-case name, without the underscore. One that
    // fails after it began, like LAYER a/b, still reports its end, while the unknown KREIS reports
    // nothing at all.
    type("_move #A  0,0 0,1");
    type("U");
    type("REDO");
    EXPECT_THROW(type("LAYER a/b"), HostError);
    EXPECT_THROW(type("KREIS"), HostError);
    editor.select({0xB});
    editor.drop("C:\\a.dwg");
    EXPECT_THAT(events, ElementsAre("begin MOVE", "modified A", "end MOVE", "begin UNDO", "modified A",
                                    "end UNDO", "begin REDO", "modified A", "end REDO", "begin LAYER",
                                    "end LAYER", "selection", "drop C:\\a.dwg"));
}

TEST_F(History, AHandlerFindsTheHostIdleAndItsPromptsLeaveWhatWasTypedAhead)
{
    handler = [this](const std::string& event) {
        EXPECT_TRUE(editor.isQuiescent());
        // Each event takes one reply, its own first three letters. Were the prompt fed from the
        // typed line instead, it would get "ERASE" and the second command would be lost.
        EXPECT_EQ(doc.Utility().GetString("", false), event.substr(0, 3));
    };
    type("ERASE #A  ERASE #B \r", {"beg", "end", "beg", "end"});
    EXPECT_EQ(handles(), "CD");
}

TEST_F(History, EachCommandIsOneStepAndNewWorkEndsRedo)
{
    type("LAYER Neu");
    type("LINE", {"0,0", "1,1", "2,0", ""});
    type("ERASE", {"all", ""});
    // Cancelled at its first prompt, it leaves no step, and neither does the sum below. The first
    // U therefore brings back the erased six: four of the plan and two lines.
    type("MOVE");
    type("(+ 1 2)");
    type("U");
    EXPECT_EQ(doc.ModelSpace().Count(), 6U);
    type("U");
    type("U");
    EXPECT_EQ(handles(), "ABCD");
    EXPECT_EQ(doc.ActiveLayer()->Name(), "0");
    EXPECT_EQ(doc.Layers().Item("Neu"), nullptr);
    EXPECT_THAT(type("U"), HasSubstr("nichts rückgängig"));

    type("REDO");
    EXPECT_EQ(doc.ActiveLayer()->Name(), "Neu");
    // New work after an undo drops the steps still waiting for redo.
    moveLineUp();
    EXPECT_THAT(type("REDO"), HasSubstr("nichts wiederherzustellen"));
}

TEST_F(History, NestedMarksHoldOneStepTogether)
{
    doc.StartUndoMark();
    doc.StartUndoMark();
    moveLineUp();
    doc.EndUndoMark();
    moveLineUp();
    doc.EndUndoMark();
    // One end more than there were starts. It must do no harm: the two moves that follow are still
    // a step each, so undo goes from 4 to 3, then 2, then over the marked pair to 0.
    doc.EndUndoMark();
    moveLineUp();
    moveLineUp();
    for (const double northing : {3, 2, 0}) {
        type("U");
        EXPECT_THAT(state(), ElementsAre(northing));
    }
}

TEST_F(History, WhatAHandlerChangesAtACommandsEndGoesWithThatCommand)
{
    keepAMarkOnTheLine();
    moveLineUp();
    moveLineUp();
    // Off before the undo, so the mark seen afterwards is the one undo restored and not a new one.
    handler = {};
    type("U");
    EXPECT_THAT(state(), ElementsAre(1, 1));
    type("U");
    EXPECT_THAT(state(), ElementsAre(0));
}

TEST_F(History, HandlersThatEditAfterEveryUndoAndRedoBlockNeither)
{
    keepAMarkOnTheLine();
    // An empty command moves the line up. A U or REDO with nothing left keeps the height, as the
    // second U at 0 does. The move after two undos, from 1 to 2, ends redo, so the REDO after it
    // stays at 2.
    const std::pair<const char*, double> steps[] = {
        {"", 1},     {"", 2},     {"", 3},     {"U", 2},    {"U", 1},   {"U", 0}, {"U", 0},
        {"REDO", 1}, {"REDO", 2}, {"REDO", 3}, {"REDO", 3}, {"U", 2},   {"U", 1}, {"", 2},
        {"REDO", 2}, {"U", 1},    {"U", 0},    {"REDO", 1}, {"REDO", 2}};
    for (const auto& [command, northing] : steps) {
        if (*command)
            type(command);
        else
            moveLineUp();
        // Both numbers must agree: the handler's edit after an undo belongs to that undo and
        // neither becomes a step of its own nor clears redo.
        ASSERT_THAT(state(), ElementsAre(northing, northing));
    }
}

TEST_F(History, APaletteEditAndTheRebuildAtTheNextSelectionOrSaveAreOneStep)
{
    const ScratchFolder folder;
    keepAMarkOnTheLine();
    const auto editInPalette = [&] {
        // The handler gets no command end from this edit; the mark lags behind until the next
        // selection or save.
        editor.select({0xA});
        entity("A")->Move({}, {0, 1});
        editor.finishAction();
    };
    editInPalette();
    editor.select({});
    editInPalette();
    editor.saveAs("plan.dxf");
    EXPECT_THAT(state(), ElementsAre(2, 2));
    // The save itself lets the handler replace the mark, and even so the drawing counts as saved.
    EXPECT_FALSE(editor.isModified());

    handler = {};
    type("U");
    EXPECT_THAT(state(), ElementsAre(1, 1));
    // A selection between two undos, or between two redos below, must not break the chain.
    editor.select({0xB});
    type("U");
    EXPECT_THAT(state(), ElementsAre(0));
    type("REDO");
    editor.select({});
    type("REDO");
    EXPECT_THAT(state(), ElementsAre(2, 2)) << "selecting alone is no new work";
}

} // namespace
} // namespace vexa::test
