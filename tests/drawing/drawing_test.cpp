/*
 * Puts a small drawing through edits, undo, picking and block imports, and compares the result
 * with a second source: earlier saved text, a plain walk over the entities, or a list of handles
 * kept by hand. The fixture shares one drawing between the document, its model space and the raw
 * drawing, so what is changed through one can be checked through another. Changes gather in an
 * open undo step until closeStep ends it, so the tests place that call where the next undo has to
 * stop. Two tests need no drawing and check how handles and formatted texts are read.
 */
#include "tests/support/addin_test.h"
#include "tests/support/bare_drawing.h"
#include "workbench/drawing/copying.h"
#include "workbench/drawing/dictionaries.h"
#include "workbench/drawing/figure.h"
#include "workbench/drawing/picking.h"
#include "workbench/drawing/plain_text.h"

#include <random>
#include <ranges>

namespace vexa::test {
namespace {

using namespace workbench;

// The members drawing, doc and space come from BareDrawing. GoogleTest builds a new fixture for
// each test, so neither edits nor the position of the random engine carry over.
struct DrawingTest : testing::Test, BareDrawing {
    DrawingTest() : BareDrawing(pointBlock()) {}

    /// All that a save would hold but the next handle, which never goes back.
    std::string contents() const
    {
        std::string text;
        printDxf(drawing, [&](std::string_view bytes) { text += bytes; });
        // Were the variable missing, find would give npos and substr would throw, so two empty
        // texts cannot pass as equal.
        return text.substr(text.find("$CLAYER"));
    }

    // A miss comes back as 0, so a test can expect nothing with the same comparison as a hit.
    Handle picked(Point3 point, double reach = 0.1) const
    {
        const Entity* entity = workbench::pick(drawing, point, reach);
        return entity ? entity->handle : 0;
    }

    void editAtRandom()
    {
        // The bound is a divisor and must not be 0; the check for an empty space below keeps
        // all.size() from being passed as 0.
        const auto number = [&](std::size_t below) { return random() % below; };
        // Braces are evaluated from left to right, so x takes its random number before y and the
        // sequence of edits is fixed.
        const Point3 spot{1.0 * number(50), 1.0 * number(50)};
        const Entities all = space.Items();
        const auto some = all.empty() ? space.AddPoint(spot) : all[number(all.size())];
        // The lambdas refer to locals of this call, so one must run before it returns. Building
        // the array changes nothing; just the one drawn at the end is run.
        const std::function<void()> edits[] = {
            [&] {
                space.AddLine(spot, spot + Point3{3, 1});
            },
            [&] {
                space.AddDimAligned(spot, spot + Point3{9, 0}, spot + Point3{0, 2});
            },
            [&] {
                space.InsertBlock(spot, "Punkt", {1, 1, 1}, 1);
            },
            [&] {
                some->Move({}, {1, 2});
            },
            [&] { some->Copy(); },
            [&] { some->Delete(); },
            [&] { some->SetLayer(doc->Layers().Add(std::to_string(number(9)))->Name()); },
            [&] {
                some->SetXData({{xcode::application, "APP"}, {xcode::real, spot.x}});
            },
            [&] {
                // The same application in small letters, so the index has to treat both spellings
                // as one name.
                some->SetXData({{xcode::application, "app"}});
            },
            [&] { doc->Groups().Add(std::to_string(number(3)))->AppendItems({some}); },
            [&] { drawing.sendToBack(handleOf(*some)); },
            [&] { storeVariable(drawing, "Zahl", spot.x); }};
        edits[number(std::size(edits))]();
    }

    // Compares both indexes with a walk over the model space. The lists are compared place by
    // place, so the indexes must also answer in the order of that walk.
    void expectIndexesToMatchASearch() const
    {
        // Random spots run from 0 to 49 on both axes, so entities can fall within this window,
        // outside it or across its edge.
        const Extent window = Extent::of({10, 10}, {35, 35});
        std::vector<const Entity*> inside;
        std::vector<const Entity*> marked;
        for (const Entity* entity : drawing.entities(drawing.modelSpace())) {
            if (extentOf(drawing, *entity).meets(window))
                inside.push_back(entity);
            // Counting any extra data as a mark holds as long as the edits write it under APP
            // alone, in whatever spelling.
            if (!entity->xdata.empty())
                marked.push_back(entity);
        }
        EXPECT_TRUE(std::ranges::equal(drawing.near(window), inside, {}, &Located::entity));
        EXPECT_EQ(drawing.withApplication("App"), marked);
    }

    // The fixed seed repeats the same edits on each run, so a failure can be reproduced.
    std::mt19937 random{1};
};

// Keeps the saved text after each closed step: 40 steps give 41 states. So 40 undos have to
// succeed and the next must fail, and the same holds for the redos.
TEST_F(DrawingTest, UndoAndRedoPassThroughEveryStateWithTheIndexesInStep)
{
    std::vector<std::string> states = {contents()};
    for (int step = 0; step < 40; ++step) {
        space.AddPoint({1.0 * step, 20});
        for (int i = 0; i < 5; ++i)
            editAtRandom();
        drawing.closeStep();
        states.push_back(contents());
        expectIndexesToMatchASearch();
    }
    // The last state is the current one and is skipped; the first undo has to lead to the one
    // before it.
    for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
        ASSERT_TRUE(drawing.undo());
        ASSERT_EQ(contents(), *state);
        expectIndexesToMatchASearch();
    }
    EXPECT_FALSE(drawing.undo());
    for (auto state = states.begin() + 1; state != states.end(); ++state) {
        ASSERT_TRUE(drawing.redo());
        ASSERT_EQ(contents(), *state);
    }
    EXPECT_FALSE(drawing.redo());
}

// An add and two moves leave the line at y = 2. Each undo is followed by a point that a listener
// might add in response, ended with closeAftermath instead of closeStep. Such a point must neither
// become a step nor cut off the redos.
TEST_F(DrawingTest, WhatFollowsFromAnUndoIsNoStepOfItsOwn)
{
    const std::string empty = contents();
    const auto line = space.AddLine({}, {1, 0});
    for (int i = 0; i < 2; ++i) {
        drawing.closeStep();
        // The second move stays in the open step, so the first undo has to take back just that
        // move, from y = 2 to y = 1.
        line->Move({}, {0, 1});
    }
    const std::string last = contents();
    std::vector<Handle> told;
    drawing.onModified = [&](Handle handle) { told.push_back(handle); };
    const auto undoAndFollow = [&] {
        drawing.undo();
        space.AddPoint(line->StartPoint());
        drawing.closeAftermath();
    };

    undoAndFollow();
    // The undo itself has to report the line before the added point is reported.
    EXPECT_EQ(told.front(), handleOf(*line));
    undoAndFollow();
    EXPECT_EQ(line->StartPoint(), Point3());
    // The line and one point: the point that followed the first undo must be gone after the
    // second.
    EXPECT_EQ(space.Count(), 2u);
    EXPECT_TRUE(drawing.redo() && drawing.redo());
    EXPECT_EQ(contents(), last);

    undoAndFollow();
    // A true edit after an undo ends the redos. Three undos then take back the colour, the first
    // move and the line, and the points must be gone with them.
    line->SetColor(1);
    EXPECT_FALSE(drawing.redo());
    EXPECT_TRUE(drawing.undo() && drawing.undo() && drawing.undo());
    EXPECT_EQ(contents(), empty);
}

TEST_F(DrawingTest, AChangeThatIsTakenBackLeavesNoStep)
{
    space.AddLine({}, {1, 0})->Delete();
    doc->SetVariable("DIMSCALE", 2.0);
    doc->SetVariable("DIMSCALE", 1.0);
    // No closeStep came before, so undo meets an open step whose changes cancel out and must find
    // nothing to take back.
    EXPECT_FALSE(drawing.undo());
}

// Stores 6000 distinct handles in three interleaved patterns that would crowd a weak hash table,
// then removes some and looks at what is left.
TEST_F(DrawingTest, KeepsAndFindsHandlesHoweverTheyAreSpread)
{
    std::vector<Handle> handles;
    for (Handle i = 1; i <= 2000; ++i) {
        handles.push_back(0x100000 + i);               // side by side
        handles.push_back(i << 24);                    // a stride of a power of two
        handles.push_back((Handle(1) << 60) + i * 97); // far above the others
    }
    for (const Handle handle : handles) {
        Entity line{.handle = handle, .owner = drawing.modelSpace(), .shape = Line{{}, {1, 1}}};
        line.xdata = {{xcode::application, "APP"}};
        ASSERT_EQ(drawing.add(std::move(line)), handle);
    }
    for (const Handle handle : handles)
        ASSERT_EQ(drawing.find(handle)->handle, handle);
    // Absent neighbours of stored handles must not be found. Handle 0 counts as taken though no
    // entity has it, and a new handle must lie above the largest one stored.
    EXPECT_FALSE(drawing.find((Handle(1) << 24) + 1));
    EXPECT_FALSE(drawing.isTaken(0x100000 + 2001));
    EXPECT_TRUE(drawing.isTaken(0));
    EXPECT_GT(drawing.newHandle(), (Handle(1) << 60) + 2000 * 97);

    // Taking some out of the index of applications leaves the others in it.
    std::vector<Handle> kept;
    // The first condition takes the whole middle pattern, the second each fifth handle of the
    // rest: 2000 + 800 go and 3200 stay, in their order.
    for (std::size_t i = 0; i < handles.size(); ++i)
        if (i % 3 == 1 || i % 5 == 0)
            drawing.erase(handles[i]);
        else
            kept.push_back(handles[i]);
    std::vector<Handle> marked;
    for (const Entity* entity : drawing.withApplication("app"))
        marked.push_back(entity->handle);
    EXPECT_EQ(marked, kept);
}

TEST_F(DrawingTest, AnEntityNamingAnApplicationTwiceIsFoundOnce)
{
    const auto handlesOf = [&](std::string_view application) {
        std::vector<Handle> handles;
        for (const Entity* entity : drawing.withApplication(application))
            handles.push_back(entity->handle);
        return handles;
    };
    std::vector<Handle> lines;
    for (int i = 0; i < 3; ++i) {
        Entity line{.owner = drawing.modelSpace(), .shape = Line{{}, {1.0 + i, 1}}};
        // Both spellings name one application, so an index that adds an entry per tag would list
        // this line twice.
        line.xdata = {{xcode::application, "APP"}, {xcode::int16, i}, {xcode::application, "app"}};
        lines.push_back(drawing.add(std::move(line)));
    }
    drawing.closeStep();
    EXPECT_EQ(handlesOf("App"), lines);

    drawing.erase(lines[1]);
    drawing.closeStep();
    EXPECT_EQ(handlesOf("APP"), (std::vector{lines[0], lines[2]}));
    drawing.bringToFront(lines[0]);
    drawing.closeStep();
    // The index follows the drawing order: the restacked line now comes last. Two undos must bring
    // back first its place and then the erased line.
    EXPECT_EQ(handlesOf("APP"), (std::vector{lines[2], lines[0]}));
    ASSERT_TRUE(drawing.undo() && drawing.undo());
    EXPECT_EQ(handlesOf("APP"), lines);
}

TEST(Handles, AreReadAsHexadecimalsOfAtMostSixteenPlaces)
{
    // Text that is no handle gives 0, the same as "0". Leading zeros do not count towards the
    // sixteen places. The signs @, ` and : stand next to A, a and 9 in ASCII, where a range check
    // that is off by one would let them in.
    const std::pair<std::string_view, Handle> cases[] = {{"2A", 0x2A},
                                                         {"ff", 0xFF},
                                                         {"0", 0},
                                                         {"FFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFF},
                                                         {"0000000000000001", 1},
                                                         {"1000000000000000", 0x1000000000000000},
                                                         {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF},
                                                         {"00FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF},
                                                         {"10000000000000000", 0},
                                                         {"", 0},
                                                         {"G", 0},
                                                         {"1 ", 0},
                                                         {"-1", 0},
                                                         {"@", 0},
                                                         {"`", 0},
                                                         {"1:", 0}};
    for (const auto& [text, handle] : cases)
        EXPECT_EQ(parseHandle(text), handle) << text;
}

TEST_F(DrawingTest, KeepsTheOrderThroughErasingRestackingAndUndoing)
{
    // Hides the fixture's member of the same name: here it is the handle of the model space.
    const Handle space = drawing.modelSpace();
    std::vector<Handle> order;
    for (int i = 0; i < 200; ++i)
        order.push_back(drawing.add(Entity{.owner = space, .shape = Line{{}, {1.0 * i, 1}}}));
    drawing.closeStep();
    std::vector<std::vector<Handle>> states = {order};
    // The steps must change the drawing and the list alike, as the copy kept here is what a later
    // undo is measured against.
    const auto change = [&](const std::function<void()>& steps) {
        steps();
        drawing.closeStep();
        states.push_back(order);
    };
    // Reads from the start, from a third of the way and from the last entity, so finding a place
    // in the order is tested too. The list must not be empty, or size() - 1 would wrap around.
    const auto expectOrder = [&](const std::vector<Handle>& expected) {
        ASSERT_EQ(drawing.count(space), expected.size());
        for (const std::size_t from : {std::size_t(0), expected.size() / 3, expected.size() - 1}) {
            std::vector<Handle> found;
            for (const Entity* entity : drawing.entities(space, from))
                found.push_back(entity->handle);
            ASSERT_TRUE(std::ranges::equal(found, expected | std::views::drop(from))) << "from " << from;
        }
    };
    const auto eraseEach = [&](std::size_t every) {
        std::vector<Handle> kept;
        for (std::size_t i = 0; i < order.size(); ++i)
            i % every == 0 ? drawing.erase(order[i]) : kept.push_back(order[i]);
        order = kept;
    };
    const auto restack = [&](std::size_t at, bool toBack) {
        const Handle handle = order[at];
        order.erase(order.begin() + at);
        if (toBack) {
            drawing.sendToBack(handle);
            order.insert(order.begin(), handle);
        } else {
            drawing.bringToFront(handle);
            order.push_back(handle);
        }
    };

    // The counts go from 200 to 133, stay there through the restacking, then fall to 99.
    change([&] { eraseEach(3); });
    change([&] {
        for (std::size_t at = 40; at < 60; ++at)
            restack(at, at % 2);
    });
    change([&] { eraseEach(4); });
    // Adding, restacking and erasing share one step, so a single undo has to reverse all three: 99
    // + 30 are halved to 64.
    change([&] {
        for (int i = 0; i < 30; ++i)
            order.push_back(drawing.add(Entity{.owner = space, .shape = Line{}}));
        restack(0, false);
        eraseEach(2);
    });
    expectOrder(order);
    for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
        ASSERT_TRUE(drawing.undo());
        expectOrder(*state);
    }
    while (drawing.redo())
        ;
    expectOrder(states.back());
}

TEST_F(DrawingTest, PicksWhatIsDrawnAndNotItsBox)
{
    const auto diagonal = space.AddLine({0, 0}, {20, 20});
    const auto point = space.InsertBlock({10, 10}, "Punkt", {2, 2, 2}, 0);
    // The spot is 0.1 / √2, about 0.07, from the diagonal and so within the reach of 0.1.
    EXPECT_EQ(picked({3, 3.1}), handleOf(*diagonal));
    EXPECT_EQ(picked({10, 10}), handleOf(*point));
    EXPECT_EQ(picked({10, 8}), handleOf(*point));
    EXPECT_EQ(picked({14.5, 10.5}, 1), handleOf(*point)) << "by its attribute";
    // Within the diagonal's box, but about 11.3 from the line itself. The window around this spot
    // must likewise stay empty.
    EXPECT_EQ(picked({2, 18}, 1), 0u);

    EXPECT_THAT(inWindow(drawing, Extent::of({1, 17}, {3, 19}), WindowMode::Crossing), IsEmpty());
    EXPECT_THAT(inWindow(drawing, Extent::of({5, 5}, {19, 15}), WindowMode::Crossing), SizeIs(2));
    // The diagonal leaves the window at both ends, so just the block reference counts as inside.
    EXPECT_THAT(inWindow(drawing, Extent::of({5, 5}, {19, 15}), WindowMode::Inside), SizeIs(1));
    doc->ActiveLayer()->SetLayerOn(false);
    EXPECT_EQ(picked({3, 3}), 0u);
}

TEST_F(DrawingTest, ReferencesFollowTheirBlockWhenItIsDefinedAnew)
{
    // The circle has no centre in the file and so lies at the origin. The source drawing ends with
    // the call, so the picks after it depend on what was imported.
    const auto define = [&](const std::string& base, const std::string& radius) {
        const BareDrawing file(dxfSection("HEADER", "9=$INSBASE|10=" + base + "|20=0|") +
                               dxfSection("ENTITIES", "0=CIRCLE|40=" + radius + '|'));
        importAsBlock(drawing, file.drawing, "Baum");
        drawing.closeStep();
    };
    define("0", "1");
    const Handle tree = handleOf(*space.InsertBlock({100, 0}, "Baum", {1, 1, 1}, 0));
    EXPECT_EQ(picked({101, 0}), tree);
    define("0", "5");
    EXPECT_EQ(picked({105, 0}), tree);
    // With its base at 20 the circle moves 20 to the left of the insertion point: centre 80, left
    // edge 80 - 5 = 75.
    define("20", "5");
    EXPECT_EQ(picked({75, 0}), tree);
    drawing.undo();
    EXPECT_EQ(picked({105, 0}), tree);

    const BareDrawing circular(dxfSection("ENTITIES", "0=INSERT|2=BAUM|"));
    // The file refers to BAUM, so under the name Baum the block would contain itself. The refusal
    // must leave the earlier definition in force.
    EXPECT_THROW(importAsBlock(drawing, circular.drawing, "Baum"), HostError);
    EXPECT_EQ(picked({105, 0}), tree);
}

TEST_F(DrawingTest, ADimensionTakesItsBlockWithIt)
{
    const std::string before = contents();
    space.AddDimAligned({}, {10, 0}, {5, 2})->Delete();
    EXPECT_EQ(contents(), before);
}

TEST(Texts, AStackedFractionStandsApartFromItsWholeNumberAndAHalfStackIsRaisedOrLowered)
{
    // A fraction gets a space if a digit stands before it, even across formatting codes, and none
    // at the start. With one side of ^ empty, the other is raised or lowered; n has no such form
    // here and stays plain.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {R"(6'-10{\H0.75x;\S1/2;}")", {R"(6'-10 1/2")"}},
        {R"(3\S1/2;")", {R"(3 1/2")"}},
        {R"(\S3#4;" oder 2 \S1^2;)", {R"(3/4" oder 2 1/2)"}},
        {R"(\A1;{\Farial|b1;m\S2^;}\P12,5\~%%c)", {"m²", "12,5 Ø"}},
        {R"(10\S-3^; m\S3^; H\S^2;O \S^+1;)", {"10⁻³ m³ H₂O ₊₁"}},
        {R"(x\S0123456789^; \Sn^;)", {"x⁰¹²³⁴⁵⁶⁷⁸⁹ n"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(plainLines(text, 0), lines) << text;
}

} // namespace
} // namespace vexa::test
