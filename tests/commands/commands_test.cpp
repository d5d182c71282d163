/*
 * Runs prompts and whole commands against a small drawing of four entities, with scripted replies
 * in place of a user. A test fills the queue of answers, calls a prompt or types a command, then
 * looks at the return value, at the text the command line wrote, or at model space, often as a
 * string of joined handles such as ABCD. Once the queue is empty, a further prompt gets Escape, so
 * a list of replies that is too short acts as a cancelled command. Steps within one test share the
 * drawing and build on each other.
 */
#include "tests/commands/editor_test.h"
#include "workbench/system/atomic_file.h"

namespace vexa::test {
namespace {

using testing::DoubleEq;
using testing::Optional;
using workbench::halfTurn;

class Prompts : public EditorTest {
protected:
    // Replaces whatever an earlier call left in the queue, so each expectation starts with its own
    // replies only. Returning the utility lets the prompt follow in the same expression.
    AcadUtility& given(std::deque<Answer> replies)
    {
        answers = std::move(replies);
        return doc.Utility();
    }

    std::string selected(std::deque<Answer> replies, const SelectionFilter& filter = {})
    {
        given(std::move(replies));
        const auto set = doc.SelectionSets().Add("Probe");
        // Calls within one test share the set's name, and the returned text must hold the picks of
        // this call alone.
        set->Clear();
        set->SelectOnScreen(filter);
        return handlesOf(set->Items());
    }
};

TEST_F(Prompts, APointIsAskedForUntilItIsOne)
{
    // Compared without tolerance: eight digits before the point and six after it must survive the
    // parsing.
    EXPECT_EQ(given({"33000000.123456,5500000.654321,-1.5"}).GetPoint(""),
              (Point3{33000000.123456, 5500000.654321, -1.5}));
    EXPECT_EQ(given({Point3{1, 2}}).GetPoint(""), (Point3{1, 2}));
    // The second reply is what proves the refusal: 3,4 can only come back if the wrong text was
    // turned down and the point asked for again.
    for (const char* wrong : {"5", "1,2,3,4", "1;2", "1,", "nan,0", "1e300,0", "(list 1 2)"})
        EXPECT_EQ(given({wrong, "3,4"}).GetPoint(""), (Point3{3, 4})) << wrong;

    said.clear();
    // Enter and Escape both yield no point and differ only in the transcript, where Escape leaves
    // *Abbruch*. The prompts are spelled differently on purpose: a missing blank is added, and a
    // leading carriage return does not open an empty line.
    EXPECT_EQ(given({"x", ""}).GetPoint("Punkt:"), std::nullopt);
    EXPECT_EQ(given({}).GetPoint("\rPunkt: "), std::nullopt);
    EXPECT_EQ(said, "Punkt: x\nUngültiger Punkt.\nPunkt: \nPunkt: *Abbruch*\n");
}

TEST_F(Prompts, NumbersDistancesAndAngles)
{
    EXPECT_EQ(given({"viel", "2,5"}).GetReal(""), 2.5);
    EXPECT_EQ(given({"-2.5"}).GetReal(""), -2.5);
    EXPECT_EQ(given({"0.3"}).GetDistance("", 9), 0.3);
    // Two points in place of a number: from 1,1 to 4,5 is 3 across and 4 up, hence 5. The height
    // of 100 does not count.
    EXPECT_EQ(given({"1,1", "4,5,100"}).GetDistance("", 9), 5);
    EXPECT_EQ(given({""}).GetDistance("", 9), 9);
    // Escape after the first point gives nothing, not the default of 9 that Enter gives above.
    EXPECT_EQ(given({"1,1", Escape()}).GetDistance("", 9), std::nullopt);
    EXPECT_THAT(given({"90"}).GetAngle("", {}), Optional(DoubleEq(halfTurn / 2)));
    // A point stands for the direction from the base point: 5,0 lies straight below 5,5, which is
    // three quarters of a turn.
    EXPECT_THAT(given({"5,0"}).GetAngle("", {5, 5}), Optional(DoubleEq(1.5 * halfTurn)));
}

TEST_F(Prompts, TextsAndKeywords)
{
    EXPECT_EQ(given({"Süd (alt) 2"}).GetString("", true), "Süd (alt) 2");
    // Without the flag for blanks the first blank ends the text, so "Süd 2" gives "Süd".
    EXPECT_EQ(given({"Süd 2"}).GetString("", false), "Süd");
    EXPECT_EQ(given({""}).GetString("", true), "");
    EXPECT_EQ(given({}).GetString("", true), std::nullopt);

    // The keywords are set anew before each request because they last for one only. A word that is
    // not accepted leaves the queue empty, so the next prompt meets Escape and the result reads
    // "refused".
    const auto keyword = [&](const char* typed, int bits = 0) {
        doc.Utility().InitializeUserInput(bits, "Links Löschen abBruch Beide");
        return given({typed}).GetKeyword("").value_or("refused");
    };
    // The capitals in the list are the abbreviation. Where two keywords share one, the earlier
    // wins: "l" is Links and not Löschen, "_B" is abBruch and not Beide. "Linkser" shows that a
    // keyword may be shortened but not lengthened.
    for (const auto& [typed, meant] : {std::pair{"l", "Links"},
                                       {"lö", "Löschen"},
                                       {"_B", "abBruch"},
                                       {"BEIDE", "Beide"},
                                       {"", ""},
                                       {"Linkser", "refused"}})
        EXPECT_EQ(keyword(typed), meant);
    EXPECT_EQ(keyword("anderes", AcadUtility::anyInput), "anderes");
    EXPECT_EQ(given({"Links"}).GetKeyword(""), std::nullopt) << "keywords hold for one request";
}

TEST_F(Prompts, AnObjectIsPickedByHandleOrWithinOneUnit)
{
    // Distance is measured to the curve itself: 55.5,0 is half a unit outside the circle and picks
    // it, while its centre 50,0 is five units from the edge and picks nothing. E is an attribute
    // within D and cannot be picked by its handle.
    for (const auto& [typed, handle] : {std::pair{"#b", "B"},
                                        {"5,0.99", "A"},
                                        {"55.5,0", "C"},
                                        {"5,1.01", ""},
                                        {"50,0", ""},
                                        {"#FFFF", ""},
                                        {"#E", ""},
                                        {"all", ""},
                                        {"", ""}}) {
        const auto picked = given({typed}).GetEntity("");
        EXPECT_EQ(picked ? picked->Handle() : "", handle) << typed;
    }
}

TEST_F(Prompts, ASelectionCollectsUntilEnter)
{
    // Handles come in the order of picking, a second pick of C adds nothing, and neither nonsense
    // nor the attribute E ends the selection.
    EXPECT_EQ(selected({"#C", "5,0", "#C", "Unsinn", "#E", ""}), "CA");
    // Two corners, in any order, span a box that takes what it crosses: x from 4 to 6 and y from
    // -1 to 11 cuts both A and B without holding either whole.
    EXPECT_EQ(selected({"6,11 4,-1", ""}), "AB");
    EXPECT_EQ(selected({"1,12 8,19", "49,-1 51,1", ""}), "") << "within their boxes, but crossing neither";
    EXPECT_EQ(selected({std::vector<Handle>{0xD, 0xB}, ""}), "DB");
    EXPECT_EQ(selected({"all", Escape()}), "");
    // The filter holds for single picks too: A is a line and is dropped although it was named
    // directly.
    EXPECT_EQ(selected({"#A", "ALL", ""}, {.type = "CIRCLE,INSERT"}), "CD");
    // C is on this layer. Once frozen it is reached neither by a point on its edge nor by "all".
    doc.Layers().Item("Baum")->SetFreeze(true);
    EXPECT_EQ(selected({"55,0", "all", ""}), "ABD");
}

class Commands : public EditorTest {
protected:
    // Held by the fixture because several tests write files under relative names and read them
    // back later.
    ScratchFolder folder;
};

TEST_F(Commands, PathsAreDrawnUntilEnterOrClosed)
{
    type("line", {"0,0,1", "3,0", "3,4", "s"});
    // Skips the four entities of the plan, leaving what the command drew.
    const Entities lines = doc.ModelSpace().Items(4);
    ASSERT_THAT(lines, SizeIs(3));
    EXPECT_EQ(as<AcadLine>(lines[1])->Length(), 4);
    // Closing leads back to the first point with its height of 1, not to its position on the
    // ground.
    EXPECT_EQ(newest()->EndPoint(), (Point3{0, 0, 1}));

    type("_.PLINE", {"0,0,2", "3,0,9", "3,4,9", "S"});
    // A flat polyline has one height, that of its first point; the 9 given with the later points
    // is dropped. The 3D polyline below keeps a height for each vertex.
    EXPECT_THAT(newest<AcadLWPolyline>()->Coordinates(),
                ElementsAre(Point3{0, 0, 2}, Point3{3, 0, 2}, Point3{3, 4, 2}));
    EXPECT_TRUE(newest<AcadLWPolyline>()->Closed());

    // Escape ends the drawing of a path but does not discard the points already given.
    type("3DPOLY", {"0,0,1", "3,0,2", "3,4,3", Escape()});
    EXPECT_THAT(newest<Acad3DPolyline>()->Coordinates(),
                ElementsAre(Point3{0, 0, 1}, Point3{3, 0, 2}, Point3{3, 4, 3}));
    EXPECT_FALSE(newest<Acad3DPolyline>()->Closed());

    const std::string before = handles();
    type("PLINE", {"0,0", ""});
    EXPECT_THAT(type("LINE", {"0,0", "S"}), HasSubstr("drei Punkte"));
    EXPECT_EQ(handles(), before);
}

TEST_F(Commands, MoveAndErasePassOverWhatIsLocked)
{
    doc.Layers().Item("Baum")->SetLock(true);
    // The shift is the second point less the first, so 33000001 - 1 = 33000000 in X, and 2 in Z
    // since the base point has no height. The one entity passed over is C, on the locked layer.
    EXPECT_THAT(type("MOVE", {"all", "", "1,1", "33000001,5500001.001,2"}), HasSubstr("1 übergangen: "));
    EXPECT_THAT(entity("A")->StartPoint(), near({33000000, 5500000.001, 2}));
    // E is not in model space by itself; it must travel with its block D, from 102 to 33000102.
    EXPECT_THAT(entity<AcadAttributeReference>("E")->InsertionPoint(), near({33000102, 5500000.001, 2}));
    EXPECT_EQ(entity("C")->StartPoint(), (Point3{55, 0}));

    EXPECT_THAT(type("ERASE", {"#A", "#C", "#D", ""}), HasSubstr("1 übergangen: "));
    EXPECT_EQ(handles(), "BC");
}

TEST_F(Commands, EscapeAtAnyPromptChangesNothing)
{
    // Even the full list stops one answer short of a result. An entry whose list is complete would
    // change the drawing and fail the check.
    const std::vector<std::pair<std::string, std::deque<Answer>>> unfinished = {
        {"MOVE", {"#A", "", "0,0"}},
        {"ERASE", {"#A"}},
        {"LAYER", {}},
        {"PLINE", {"0,0"}},
        {"-INSERT", {"Punkt", "S", "2", "R", "90"}},
        {"OFFSET", {"1", "#A"}},
        {"DRAWORDER", {"#D", ""}},
        {"DIMORDINATE", {"1,1", "X"}},
        {"DXFIN", {}},
        {"SAVEAS", {}}};
    for (const auto& [command, replies] : unfinished) {
        // Runs the command with no reply, then one, up to all of them, so that Escape meets each
        // prompt in turn. MOVE with three replies is run four times.
        for (int given = 0; given <= std::ssize(replies); ++given)
            type(command, {replies.begin(), replies.begin() + given});
        EXPECT_FALSE(editor.isModified()) << command;
    }
}

TEST_F(Commands, LayerIsMadeIfNeedBeAndBecomesCurrent)
{
    type("LAYER", {"Straße Süd"});
    type("LINE 0,0 1,1");
    EXPECT_EQ(newest()->Layer(), "Straße Süd");
    // Layer names are found whatever their case, and the existing spelling stays, as the last line
    // of the test shows.
    type("LAYER bAUM");
    doc.Layers().Item("0")->SetFreeze(true);
    // A frozen layer cannot become current, nor can a name with a slash be made. Both fail without
    // touching the current layer.
    EXPECT_THROW(type("LAYER 0"), HostError);
    EXPECT_THROW(type("LAYER a/b"), HostError);
    EXPECT_EQ(doc.ActiveLayer()->Name(), "Baum");
}

TEST_F(Commands, InsertTakesWhatIsSentAndAsksTheUserForTheRest)
{
    // 3 means radians, so the 1.5 sent below is taken as it stands and not as degrees.
    doc.SetVariable("AUNITS", 3);
    // The text sent gives block, scale and rotation and ends there. The insertion point and the
    // attributes are then asked of the user, who finds the replies here.
    answers = {"5,6", "Nr 7", ""};
    doc.SendCommand("_-insert\rpunkt\r_S\r0.5\r_R\r1.5\r");
    const auto block = newest<AcadBlockReference>();
    EXPECT_EQ(block->InsertionPoint(), (Point3{5, 6}));
    EXPECT_EQ(block->ScaleFactors(), (Point3{0.5, 0.5, 0.5}));
    EXPECT_DOUBLE_EQ(block->Rotation(), 1.5);
    EXPECT_EQ(block->GetAttributes().at(0)->TextString(), "Nr 7");

    // With 0 the command must not ask for attributes, so the tag NR may not show up in what it
    // says.
    doc.SetVariable("ATTREQ", 0);
    said.clear();
    workbench::writeFile("Mein (Mast).dwg", dxfText(dxfSection("ENTITIES", "0=CIRCLE|40=1|") + "0=EOF|"));
    EXPECT_THAT(type("-INSERT Punkt\r0,0"), Not(HasSubstr("NR")));
    // The path differs from the written name in case and has a leading folder part; the block is
    // named after the file without folder and extension.
    type("-INSERT", {".\\mein (mast).DWG", "1,2"});
    EXPECT_EQ(toUpper(newest<AcadBlockReference>()->Name()), "MEIN (MAST)");
}

TEST_F(Commands, OffsetGoesToTheSideThatIsShown)
{
    // The start point tells the side. B begins at 0,10, so an offset of 2 starts at 0,12 or 0,8.
    // The circle begins at 55,0 and shrinks to radius 3, at 53, or grows to 7, at 57. The side
    // point may lie beyond the end of the curve, as -3,-1 does.
    const std::tuple<const char*, const char*, Point3> cases[] = {
        {"#A", "5,9", {0, 2}},  {"#A", "-3,-1", {0, -2}}, {"#B", "5,11", {0, 12}},
        {"#B", "15,5", {0, 8}}, {"#C", "50,1", {53, 0}},  {"#C", "0,0", {57, 0}}};
    for (const auto& [curve, side, start] : cases) {
        type("OFFSET", {"2", curve, side, ""});
        EXPECT_THAT(newest()->StartPoint(), near(start)) << curve << ' ' << side;
    }
    EXPECT_THROW(type("OFFSET", {"0"}), HostError);
    EXPECT_THROW(type("OFFSET", {"1", "#D"}), HostError);
}

TEST_F(Commands, DrawOrderKeepsTheOrderAmongTheChosen)
{
    // B is picked before A, yet they arrive in front as AB, the order they had before.
    type("DRAWORDER", {"#B", "#A", "", "_F"});
    EXPECT_EQ(handles(), "CDAB");
    // Enter at the last prompt sends to the back: from CDAB, D and B go first and keep their
    // order.
    type("DRAWORDER", {"#D", "#B", "", ""});
    EXPECT_EQ(handles(), "DBCA");
}

TEST_F(Commands, SaveAsAndDxfInCarryTheEntities)
{
    type("ERASE #D \r");
    EXPECT_THROW(type("_saveas", {"fehlt/plan.dxf"}), HostError);
    EXPECT_TRUE(editor.isModified());
    type("_saveas", {"Plan Süd.dxf"});
    EXPECT_FALSE(editor.isModified());
    EXPECT_THAT(doc.FullName(), HasSubstr("Plan Süd.dxf"));

    // A file cut off in the middle must fail before anything is added; the handles below are still
    // ABC.
    workbench::writeFile("halb.dxf", workbench::readFile("Plan Süd.dxf").substr(0, 2000));
    EXPECT_THROW(type("DXFIN halb.dxf"), HostError);
    EXPECT_EQ(handles(), "ABC");
    // Three entities are left and three come in, hence 6. The last is the copy of the circle, the
    // one on layer Baum.
    type(R"((command "_dxfin" "plan süd.DXF"))");
    EXPECT_EQ(doc.ModelSpace().Count(), 6U);
    EXPECT_EQ(newest()->Layer(), "Baum");
}

TEST_F(Commands, DxfInAndInsertOfAFileSayHowManyOfWhichKindTheyPassOver)
{
    // Each points to an object of its file: a style, a history.
    const std::string pointing = "0=MULTILEADER|5=1|340=A0|0=3DSOLID|5=2|350=A1|0=MULTILEADER|5=3|340=A0|";
    // The same three entities stand in the block and in model space, so the totals are 4 and 2,
    // counted over both places.
    workbench::writeFile(
        "andere.dxf",
        dxfText(dxfSection("BLOCKS", "0=BLOCK|2=Baum|0=CIRCLE|5=4|40=1|" + pointing + "0=ENDBLK|") +
                dxfSection("ENTITIES", "0=LINE|5=5|11=1|" + pointing) + "0=EOF|"));
    // DXFIN adds the line, -INSERT the reference to the block that holds it.
    const std::pair<const char*, std::deque<Answer>> commands[] = {{"DXFIN", {"andere.dxf"}},
                                                                   {"-INSERT", {"andere.dxf", "0,0"}}};
    for (const auto& [command, replies] : commands) {
        const std::string said = type(command, replies);
        EXPECT_THAT(said, HasSubstr("\n4 übergangen: MULTILEADER mit Verweisen auf andere Objekte\n"))
            << command;
        EXPECT_THAT(said, HasSubstr("\n2 übergangen: 3DSOLID mit Verweisen auf andere Objekte\n")) << command;
        EXPECT_EQ(doc.ModelSpace().Count(), 5U) << command;
        EXPECT_EQ(doc.Blocks().Item("Baum")->Count(), 1U) << command;
        // Takes the result back, so the next command starts from the same four entities.
        type("U");
    }
    // A file becomes a block only where it can be inserted.
    EXPECT_THROW(type("-INSERT", {"andere.dxf", "S", "0", "0,0"}), HostError);
    // The scale of 0 is refused after the file has been named, and no block definition may be left
    // behind.
    EXPECT_EQ(doc.Blocks().Item("andere"), nullptr);
}

TEST_F(Commands, SentPointsAreUserCoordinatesUnlessStarredAndTheUsersAreNot)
{
    const auto turned = doc.UserCoordinateSystems().Add("Achse");
    // X now points north and Y west from 100,200. So 1,2 becomes 100-2, 200+1, which is 98,201,
    // and (list 3 0 1) becomes 100,203,1.
    turned->Define({100, 200}, {0, 1}, {-1, 0});
    doc.SetActiveUCS(turned);
    answers = {"7,8"};
    doc.SendCommand("_3dpoly 1,2 _none *1,2 (list 3 0 1) ");
    EXPECT_THAT(newest<Acad3DPolyline>()->Coordinates(),
                ElementsAre(near({98, 201}), near({1, 2}), near({100, 203, 1}), near({7, 8})));
}

TEST_F(Commands, WhatIsSentFailsOnTheCommandLineAndDropsItsRest)
{
    // A failure in sent text is written to the command line instead of being thrown. Had the rest
    // not been dropped, the erase that follows would empty the drawing. "links" is not asked for
    // again as it would be with a user.
    for (const std::string wrong : {"KREIS ", "_line 0,0 links ", "(car 1)", ")"}) {
        said.clear();
        doc.SendCommand(wrong + "_erase all \r");
        EXPECT_THAT(said, HasSubstr("\nFehler: ")) << wrong;
        EXPECT_EQ(handles(), "ABCD");
    }
    // Silences both the echo and the value of the expression, while the erase is still carried
    // out.
    doc.SetVariable("CMDECHO", 0);
    said.clear();
    doc.SendCommand("(+ 1 2)\r_erase #A \r");
    EXPECT_EQ(said, "");
    EXPECT_EQ(handles(), "BCD");
}

TEST_F(Commands, LispReachesCommandsAndTheSelection)
{
    EXPECT_EQ(type("(sslength (ssget \"_X\"))"), "Befehl: (sslength (ssget \"_X\"))\n4\n");
    // The two conditions are joined by "and": A is a line but not on a layer beginning with b, so
    // only C is left. The pattern ignores case.
    type(R"((sssetfirst nil (ssget "x" '((0 . "LINE,CIRCLE") (8 . "b*")))))");
    EXPECT_THAT(editor.pickfirst(), ElementsAre(0xC));
    // "_l" is the last entity, D. With C erased as well, the earlier selection has nothing left to
    // hold.
    type(R"((command "_erase" (ssget "_l") (handent "C") ""))");
    EXPECT_EQ(handles(), "AB");
    EXPECT_THAT(editor.pickfirst(), IsEmpty());

    // The loop would never end by itself and has to be broken off with an error.
    for (const char* wrong :
         {R"((ssget "all"))", R"((ssget "X" '((62 . 1))))", "(+ 1 2))", R"((while T (command "LAYER" "0")))"})
        EXPECT_THROW(type(wrong), HostError) << wrong;
}

TEST(Transcript, ACarriageReturnStartsALineButOverwritesAProgressRow)
{
    workbench::Transcript transcript;
    // Rows of nothing but # are progress and vanish under the next text, and so do the blanks that
    // wipe them. "#2F" holds other characters, so it stays as a line and "fertig" starts a new
    // one.
    for (const char* text : {"\rLese", " ein\r\n", "\r#", "\r##", "\r   \r", "\r#2F\rfertig\r\nBefehl: "})
        transcript.write(text);
    EXPECT_THAT(transcript.lastLines(), ElementsAre("Lese ein", "#2F", "fertig"));
    EXPECT_EQ(transcript.openLine(), "Befehl: ");
}

} // namespace
} // namespace vexa::test
