/*
 * Tests the way of posts, signs and floor markings from a drawing into the cadastre database and
 * back. The fixture writes small symbol files and logs in, and its helpers place linked blocks and
 * run script steps. A typical test enters blocks, erases them or starts a new drawing, queries,
 * and then looks at what was drawn. Many checks address blocks by their position in the drawing,
 * so the order of insertion and of drawing matters.
 */
#include "foundation/geometry.h"
#include "platform/text.h"
#include "tests/cadastre/cadastre_test.h"
#include "tests/support/dxf_check.h"
#include "workbench/cadastre/markings.h"
#include "workbench/drawing/clipping.h"
#include "workbench/system/sqlite.h"

#include <fmt/core.h>

#include <filesystem>

namespace vexa::test {
namespace {

using testing::UnorderedElementsAre;
using workbench::SqliteFile;

// Large coordinates with thousandths: a 32-bit float holds about seven digits and would lose the
// fraction, which the exact comparisons would show.
constexpr Point3 site{33'500'000.123, 5'500'000.456, 412.5};

// The last line ends the selection. For AddToDB and "> all" the script is the click, then "> all",
// then a lone ">".
std::string onSelection(const std::string& button, const std::string& picks)
{
    return "click CMD_TrelInt_" + button + '\n' + picks + ">\n";
}

const std::string enterAll = onSelection("AddToDB", "> all\n");
const std::string eraseAll = "command ERASE\n> all\n>\n";

class CadastreExchange : public DialogTest {
protected:
    struct Installation {
        Ref<AcadBlockReference> post, view, stop, limit;
    };

    CadastreExchange()
    {
        // The order of the names is the order of the attributes. On the two signs index 2 is SIGNR
        // and index 3 the attribute with the line; the view spells its second name in small
        // letters, the signs in capitals.
        writeSymbol("Pfosten.dwg", {"MAST_ID"});
        writeSymbol("Sicht.dwg", {"MAST_ID", "mastsicht_id"});
        for (const char* sign : {"Halt.dwg", "Tempo.dwg"})
            writeSymbol(sign, {"MAST_ID", "MASTSICHT_ID", "SIGNR", "$BlInsLine_MAST;1$"});
        run(connect + logIn());
    }

    Ref<AcadBlockReference> insert(const std::string& name, Point3 position,
                                   const std::vector<std::string>& texts)
    {
        // A block is read from its file once; after that it goes in by its name in the drawing.
        const bool defined = doc().Blocks().Item(name) != nullptr;
        auto block =
            doc().ModelSpace().InsertBlock(position, defined ? name : name + ".dwg", {1, 1, 1}, -pi / 2);
        // Texts fill the attributes from the front, and there must not be more texts than
        // attributes. The signs get three texts for four attributes, so the last keeps its value.
        for (std::size_t i = 0; i < texts.size(); ++i)
            block->GetAttributes()[i]->SetTextString(texts[i]);
        return block;
    }

    /// The view looks east, with signs 4 and 10 metres along it.
    Installation install(const std::string& id, Point3 at = site)
    {
        Installation made{insert("Pfosten", at, {id}), insert("Sicht", at, {id, "A"}),
                          insert("Halt", at + Point3{4, 0}, {id, "A", "Straße ő"}),
                          insert("Tempo", at + Point3{10, 1}, {id, "A", "50"})};
        // The stop sign's fourth attribute is put at the post, away from its block, so that tests
        // can see whether it stays there when the sign is moved or scaled.
        made.stop->GetAttributes()[3]->SetInsertionPoint(at);
        host().finishAction();
        return made;
    }

    // For lists that hold nothing but block references, since each entry is used as one.
    std::vector<std::string> names(const Entities& blocks)
    {
        std::vector<std::string> found;
        for (const auto& block : blocks)
            found.push_back(as<AcadBlockReference>(block)->Name());
        return found;
    }

    std::vector<std::string> queried()
    {
        // Erasing first makes sure that the result comes from the database and not from blocks
        // still lying in the drawing.
        run(eraseAll + query);
        return names(entities());
    }

    Ref<AcadBlockReference> drawn(std::size_t position)
    {
        return as<AcadBlockReference>(entities().at(position));
    }
};

TEST_F(CadastreExchange, APostComesBackWithItsSignsInAnotherDrawingUntilItIsDeleted)
{
    // The quote and the umlaut in the ID must survive the database.
    const Installation made = install("17'ä");
    // A layer in use has to travel with its colour, while the unused one has to stay behind.
    doc().Layers().Add("Schilder")->SetColor(5);
    doc().Layers().Add("Unbenutzt");
    made.stop->SetLayer("Schilder");
    // Data of another application at the post must come back too.
    made.post->SetXData({{xcode::application, "Fremd"}, {xcode::real, 412.503}});
    // One sign is picked, yet the whole post with its view and both signs counts as one entry.
    EXPECT_THAT(run(onSelection("AddToDB", pick(made.limit))), HasSubstr("Einträge geschrieben: 1"));

    EXPECT_THAT(run("new\n" + connect + logIn() + query), HasSubstr("Befestigungen gezeichnet: 1"));
    ASSERT_THAT(names(entities()), ElementsAre("Pfosten", "Sicht", "Halt", "Tempo"));
    EXPECT_EQ(drawn(0)->InsertionPoint(), site);
    EXPECT_EQ(drawn(0)->GetXData("Fremd").at(1).value, Variant(412.503));
    // The blocks went in with scale 1 and come back with the configured scales, 0.5 for the view
    // and 6 for the signs.
    EXPECT_THAT(drawn(1)->ScaleFactors(), near({0.5, 0.5, 0.5}));
    EXPECT_THAT(drawn(2)->ScaleFactors(), near({6, 6, 6}));
    EXPECT_EQ(drawn(2)->InsertionPoint(), (site + Point3{4, 0}));
    EXPECT_EQ(drawn(2)->GetAttributes()[2]->TextString(), "Straße ő");
    // The block is turned by -90 degrees and scaled by 6, so an offset of 0.5 along its own x axis
    // becomes 3 downwards.
    EXPECT_THAT(drawn(2)->GetAttributes()[2]->InsertionPoint(), near(site + Point3{4, -3}));
    EXPECT_THAT(drawn(2)->GetAttributes()[3]->InsertionPoint(), near(site));
    EXPECT_EQ(doc().Layers().Item(drawn(2)->Layer())->Color(), 5);
    EXPECT_FALSE(doc().Layers().Item("Unbenutzt"));
    run("save plan.dxf");
    EXPECT_EQ(dxfFaults("plan.dxf"), "");

    // A single undo takes back the whole query.
    run("command U");
    EXPECT_THAT(entities(), IsEmpty());
    run(query);
    run(onSelection("DelFromDB", "> #" + drawn(0)->Handle() + '\n'));
    // Deleting the entry leaves the blocks in the drawing; the query after it finds nothing.
    EXPECT_THAT(entities(), SizeIs(4));
    EXPECT_THAT(queried(), IsEmpty());
}

TEST_F(CadastreExchange, AQueryAddsOnlyWhatIsMissingAndDeletingTakesOnlyWhatIsSelected)
{
    const Installation made = install("1");
    // Entering twice must not double the entry. Of the two queries the first brings back the
    // erased stop sign and the second adds nothing.
    run(enterAll + enterAll + "command ERASE\n" + pick(made.stop) + ">\n" + query + query);
    // The order is left open because the stop sign was drawn again after the others.
    EXPECT_THAT(names(entities()), UnorderedElementsAre("Pfosten", "Sicht", "Halt", "Tempo"));

    run(onSelection("DelFromDB", pick(made.limit)));
    EXPECT_THAT(queried(), ElementsAre("Pfosten", "Sicht", "Halt"));
    // Block 1 is the view. Deleting it takes along the stop sign that belongs to it, and the post
    // remains.
    run(onSelection("DelFromDB", pick(drawn(1))));
    EXPECT_THAT(queried(), ElementsAre("Pfosten"));
}

TEST_F(CadastreExchange, SignsAreSpreadAlongTheirViewWithoutDrifting)
{
    install("1");
    run(enterAll + "set TXT_TrelCfg_SymbolScale(3) -1\nset TXT_TrelCfg_SymbolScale(4) 2\n"
                   "set TXT_TrelCfg_SymbolScale(0) 3");
    // The second round starts from what the first one drew and entered. Had the spread positions
    // been stored, the sign at 7 would now move to 7 * 2 - 1 = 13.
    for (int round = 0; round < 2; ++round) {
        queried();
        EXPECT_THAT(drawn(0)->ScaleFactors(), near({3, 3, 3}));
        // The factor 2 and the shift -1 act along the view: 4 * 2 - 1 = 7, and below 10 * 2 - 1 =
        // 19. The distance of 1 across the view stays.
        EXPECT_THAT(drawn(2)->InsertionPoint(), near(site + Point3{7, 0}));
        EXPECT_THAT(drawn(3)->InsertionPoint(), near(site + Point3{19, 1}));
        EXPECT_THAT(drawn(2)->GetAttributes()[3]->InsertionPoint(), near(site));
        run(enterAll);
    }
}

TEST_F(CadastreExchange, TheQueryGoesByStatusAndDate)
{
    install("alt");
    run(enterAll);
    // The first post was entered on 2024-05-17, so the second follows on 2024-06-06.
    clock.now += std::chrono::days(20);
    doc().Layers().Add("VZ_PLANUNG");
    install("neu", site + Point3{50, 0}).post->SetLayer("VZ_PLANUNG");
    // This enters the old post once more, but it must keep its first date, as the query for
    // 2024-05-17 shows.
    run(enterAll + "set CHK_TrelInt_DBgetVZ_DateCheck 1");

    // Entries of the given day are included: none up to the 16th of May, one post with four blocks
    // on the 17th, both posts on the 6th of June.
    for (const auto& [day, blocks] : {std::pair{"2024-05-16", 0}, {"2024-05-17", 4}, {"2024-06-06", 8}}) {
        run(std::string("set TXT_TrelInt_DBgetVZ_Date ") + day);
        EXPECT_THAT(queried(), SizeIs(blocks)) << day;
    }
    run("check LST_TrelSymbStatus 1");
    // What is left is the post on the layer VZ_PLANUNG. Just the post was put there, so its layer
    // gives the status to all four blocks.
    ASSERT_THAT(queried(), SizeIs(4));
    EXPECT_EQ(drawn(0)->GetAttributes()[0]->TextString(), "neu");
    // Now no status is ticked, and the query stops with a message instead of drawing nothing in
    // silence.
    EXPECT_EQ(run("check LST_TrelSymbStatus 2\n" + query),
              "[Vexa16] Kein Status selektiert, Abfrage abgebrochen\n");
}

TEST_F(CadastreExchange, AnEntryIsNotOverwrittenByAnotherPostOfItsId)
{
    install("1");
    run(enterAll);
    // The drawing now holds two posts with ID 1 and one without an ID, and each case gets its own
    // complaint.
    insert("Pfosten", site + Point3{90, 0}, {"1"});
    insert("Pfosten", site + Point3{95, 0}, {""});
    EXPECT_THAT(run(enterAll), testing::AllOf(HasSubstr("mehrfach"), HasSubstr("ohne MAST_ID")));

    run(eraseAll);
    insert("Pfosten", site + Point3{90, 0}, {"1"});
    // A single post with the ID is left, but 90 metres from the stored one, so the user is asked
    // before the entry is replaced.
    EXPECT_THAT(run(enterAll + "> Nein"), HasSubstr("Einträge geschrieben: 0"));
    EXPECT_THAT(run(enterAll + "> Ja"), HasSubstr("Einträge geschrieben: 1"));
    // The replacement has neither view nor signs, and those of the old entry are gone with it.
    EXPECT_THAT(queried(), ElementsAre("Pfosten"));
}

TEST_F(CadastreExchange, TheConfigurationBringsStatusesAndTheUsersFolderBringsSigns)
{
    install("1");
    run(enterAll);
    SqliteFile configuration("k.mdb", SqliteFile::Access::Create);
    configuration.run("CREATE TABLE statuses (id, short_name, long_name, layer, block, editable, checked)");
    // The 0 for editable is what makes both changes at the end of the test fail.
    configuration.run("INSERT INTO statuses VALUES (1, 'Verordnet', '', '*', '*', 0, 1)");
    std::filesystem::create_directory("eigene");
    // The different case of the name must not keep the file from replacing the stored Halt.
    writeSymbol("eigene/HALT.DWG", {}, 2);

    run("new\nset TXT_ConfigTrel_ConfigDBFullName k.mdb\nset TXT_ConfigTrel_UserDefVZPath eigene\n" +
        connect + logIn() + query);
    // Halt now comes from the user's folder with size 2 and reaches 4 + 2 * 6 = 16. Tempo keeps
    // its stored shape and reaches 10 + 1 * 6 = 16.
    EXPECT_NEAR(drawn(2)->GetBoundingBox().max.x, site.x + 16, 1e-6);
    EXPECT_NEAR(drawn(3)->GetBoundingBox().max.x, site.x + 16, 1e-6);
    for (const std::string& change : {enterAll, onSelection("DelFromDB", "> all\n")})
        EXPECT_THAT(run(change),
                    HasSubstr("Befestigung 1 hat den Status Verordnet und kann nicht geändert werden"));
}

TEST_F(CadastreExchange, TheSelectionButtonsTellSignsFromOtherBlocks)
{
    const Installation made = install("1");
    install("2", site + Point3{50, 0});
    // A SIGNR alone does not make a block a sign, for it has no MAST_ID.
    writeSymbol("Baum.dwg", {"SIGNR"});
    insert("Baum", site, {});
    polyline({{0, 0}, {1, 1}});

    run(onSelection("VZNoSelect", "> all\n"));
    // The polyline is no sign either, but the button selects blocks, so it is left out.
    EXPECT_THAT(names(host().selection()), ElementsAre("Baum"));
    run(onSelection("VZSelect", pick(made.post)));
    // One picked post selects all that belongs to it and leaves the second post alone.
    EXPECT_THAT(names(host().selection()), ElementsAre("Pfosten", "Sicht", "Halt", "Tempo"));
    // No picks follow the click: the blocks that are already selected are taken.
    EXPECT_THAT(run("click CMD_TrelInt_AddToDB"), HasSubstr("Einträge geschrieben: 1"));
    EXPECT_THAT(run("select\nclick CMD_TrelInt_DelFromDB\n> all\n> ^C"), Not(HasSubstr("gelöscht")));
}

TEST_F(CadastreExchange, TheStarterSignsGoInAsTheyAreLinked)
{
    for (const char* type : {"Mast (20)", "Ansicht (21)", "Halt (22)"})
        run(fmt::format("set COMB_Verkehr_Verkehrszeichen_Block_Typ {}\nclick CMD_Verkehr_BasisPunkt_Create\n"
                        "> 100,100\n> 0\n> 1",
                        type));
    const std::string link = "click CMD_Verkehr_BasisPunkt_Zuweisungen\n";
    // Only the post gets its ID by hand. The first link joins the view to the post, the second the
    // sign to the view.
    run("select #" + drawn(0)->Handle() + "\nproperty MAST_ID = 4711\nselect\n" + link + pick(drawn(0)) +
        pick(drawn(1)) + link + pick(drawn(1)) + pick(drawn(2)));
    // Just the post is picked, so the others can come back only if the links were made.
    run(onSelection("AddToDB", pick(drawn(0))) + "new\n" + connect + logIn());
    EXPECT_THAT(queried(), ElementsAre("AL_AL_MAST_ALLGEMEIN", "VT_VZ_MASTSICHT", "VZ_HALT"));
}

TEST_F(CadastreExchange, FloorMarkingsComeBackAsLivingSymbols)
{
    const auto guide = polyline({{0, 0}, {21, 0}});
    run("click CMD_Verkehr_LinienTest\n" + pick(guide));
    const auto outline = polyline({{0, 10}, {8, 10}, {8, 14}, {0, 14}});
    outline->SetClosed(true);
    run("click CMD_Verkehr_FlaechenTest(0)\n> 4,12\n> 0");
    run("click CMD_Verkehr_FlaechenTest(1)\n" + pick(outline) + pick(entities().back()));
    // Counts the guide and the outline as well as the symbols generated from them.
    const std::size_t members = entities().size();
    EXPECT_THAT(run(enterAll), HasSubstr("Einträge geschrieben: 2"));

    // Rebuilt, the line has another group, but it is still the same entry.
    clock.now += std::chrono::hours(1);
    run(moving({guide}, {0, -5}));
    run(enterAll + query);
    // An entry taken for a new one would have been drawn a second time here.
    EXPECT_THAT(entities(), SizeIs(members));

    run("new\n" + connect + logIn() + query + query);
    // The second query in the new drawing must not add anything either.
    ASSERT_THAT(entities(), SizeIs(members));
    const auto generated = [&](const char* type) {
        return entities({.type = type, .application = "VexaSig"});
    };
    const workbench::Entity* pattern = drawing().find(workbench::handleOf(*generated("INSERT").at(0)));
    // The pattern that fills the area must still be clipped to its outline.
    EXPECT_THAT(workbench::clipOf(drawing(), *pattern), Not(IsEmpty()));
    run("save plan.dxf");
    EXPECT_EQ(dxfFaults("plan.dxf"), "");

    const auto line =
        entityRef(host().editor().open(), workbench::markingsIn(drawing()).rbegin()->second.baseLine->handle);
    run(moving({line}, {0, -5}));
    EXPECT_THAT(entities(), SizeIs(members));
    // The guide was moved by -5 before it was entered and by -5 again now, which makes -10. That
    // its last symbol follows shows that the marking still reacts to its line.
    EXPECT_THAT(as<AcadCurve>(entities().back())->StartPoint(), near({18, -10}));

    // The button for posts passes over floor markings; they have a button of their own, where one
    // picked symbol stands for the whole marking.
    EXPECT_THAT(run(onSelection("DelFromDB", "> all\n")), HasSubstr(": 0"));
    EXPECT_THAT(run(onSelection("BM_DelFromDB", pick(entities().back()))), HasSubstr("gelöscht: 1"));
    EXPECT_THAT(run(eraseAll + query), HasSubstr("Bodenmarkierungen gezeichnet: 1"));
    // The area is what remains, with its one pattern.
    EXPECT_THAT(generated("INSERT"), SizeIs(1));
}

TEST_F(CadastreExchange, ADamagedEntryIsReported)
{
    install("1");
    run(enterAll + eraseAll);
    // Cuts the stored drawing off in the middle, so that it can no longer be read to its end.
    SqliteFile(databaseFile, SqliteFile::Access::Create).run("UPDATE entries SET dxf = substr(dxf, 1, 2000)");
    EXPECT_THAT(run(query), HasSubstr("Befestigung 1:"));
    EXPECT_THAT(run("click CMD_TrelInt_MsgShow"), HasSubstr("Befestigung 1:"));
    // Nothing of the damaged entry may be drawn, not even the part that is intact.
    EXPECT_THAT(entities(), IsEmpty());
}

TEST_F(CadastreExchange, AQueryDrawsAllThatItCanReadAndEnteringAPostAgainReplacesItsDamagedEntry)
{
    const auto post = [&](const char* id, double east) {
        return insert("Pfosten", site + Point3{east, 0}, {id});
    };
    const auto ids = [&] {
        std::vector<std::string> found;
        for (const auto& block : entities())
            found.push_back(as<AcadBlockReference>(block)->GetAttributes()[0]->TextString());
        return found;
    };
    post("A", 0);
    post("B", 10);
    post("C", 20);
    host().finishAction();
    run(enterAll + eraseAll);
    // Only B is cut off, between two entries that can be read.
    SqliteFile(databaseFile, SqliteFile::Access::Create)
        .run("UPDATE entries SET dxf = substr(dxf, 1, 2000) WHERE name = 'B'");

    const std::string said = run(query);
    // The message names the post and the place in its data where reading failed.
    EXPECT_THAT(said,
                testing::ContainsRegex("Befestigung B:[0-9]+: Die Datei endet zu früh; nicht gezeichnet"));
    EXPECT_THAT(said,
                HasSubstr("Befestigungen gezeichnet: 2, Bodenmarkierungen gezeichnet: 0, nicht lesbar: 1"));
    EXPECT_THAT(ids(), UnorderedElementsAre("A", "C"));

    // The new B stands 20 metres from the old one. The script holds no answer to a question, so
    // the unreadable entry is replaced without one.
    const auto again = post("B", 30);
    host().finishAction();
    EXPECT_THAT(run(onSelection("AddToDB", pick(again))), HasSubstr("Einträge geschrieben: 1"));
    EXPECT_THAT(run(eraseAll + query),
                HasSubstr("Befestigungen gezeichnet: 3, Bodenmarkierungen gezeichnet: 0, nicht lesbar: 0"));
    EXPECT_THAT(ids(), UnorderedElementsAre("A", "B", "C"));
}

} // namespace
} // namespace vexa::test
