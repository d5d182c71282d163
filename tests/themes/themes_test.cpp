/*
 * Chooses theme databases, drops themes from the tree onto the drawing and checks what is drawn,
 * mostly by layer: outlines by their areas, hatches by their fill, symbols by their places. A
 * database has to be chosen before the trees have entries, and a theme is then dropped with the
 * answers to its questions. One group of tests builds its databases from the starter script with
 * the sqlite3 tool, another reads Access samples and is skipped where they are absent. The last
 * test feeds property rows to the reader directly.
 */
#include "dialog/subsystems.h"
#include "platform/numbers.h"
#include "tests/support/addin_test.h"
#include "tests/support/dxf_check.h"
#include "tests/terrain/ground.h"
#include "themes/outlines.h"
#include "workbench/drawing/hatch.h"
#include "workbench/system/atomic_file.h"
#include "workbench/themes/database_engine.h"

#include <fmt/core.h>

#include <cstdlib>
#include <numbers>

namespace vexa::test {
namespace {

using workbench::readFile;
using workbench::writeFile;

const std::string starter = "home/addin/Themen.mdb";

class ThemeTest : public AddinTest {
protected:
    // Set in the constructor, so it holds before the first script starts a session.
    ThemeTest() { setup.themes = true; }

    std::string choose(const std::string& path) { return run("click CMD_RixConfig_DBSelect\n> " + path); }
    /// Chooses the starter database with these changes.
    void chooseChanged(const std::string& sql, const std::string& name = "eigene.mdb")
    {
        // The changes follow the whole starter script, so they can alter or delete what it has put
        // in.
        writeFile("themes.sql", readFile(sourceFile("data/addin/Themen.sql")) + sql);
        // With -bail the tool stops at the first failing statement and reports it in its exit
        // code. It would open an existing file and add to it, so a test that calls this more than
        // once passes a new name each time.
        ASSERT_EQ(std::system(("sqlite3 -bail " + name + " <themes.sql").c_str()), 0);
        choose(name);
    }
    std::string tree(int index) { return run(fmt::format("print TREE_RixThemes({})", index)); }
    // Themes are dragged from the second tree, which shows only the ticked branch once there is
    // one. Paths are therefore written as that tree shows them.
    std::string drop(const std::string& theme, const std::string& answers)
    {
        return run("drag TREE_RixThemes(2) " + theme + '\n' + answers);
    }

    // Without a height the parcel is a square. The polyline is closed explicitly, because themes
    // refuse an open one as boundary.
    Ref<AcadLWPolyline> parcel(double x, double y, double width, std::optional<double> height = {})
    {
        const double top = y + height.value_or(width);
        auto line = polyline(
            {at(x, y).plan(), at(x + width, y).plan(), at(x + width, top).plan(), at(x, top).plan()});
        line->SetClosed(true);
        return line;
    }

    // Rounded to whole numbers and sorted, so expectations depend neither on the order of drawing
    // nor on small errors. Open polylines on the layer are listed too.
    std::vector<int> areasOn(const std::string& layer)
    {
        std::vector<int> areas;
        for (const auto& line : entities({.type = "LWPOLYLINE", .layer = layer}))
            areas.push_back(*toInt32(as<AcadCurve>(line)->Area()));
        std::ranges::sort(areas);
        return areas;
    }

    // Reads the first hatch on the layer; at(0) throws if there is none, which fails the test.
    workbench::HatchFill fillOn(const std::string& layer)
    {
        const auto hatch = entities({.type = "HATCH", .layer = layer}).at(0);
        return workbench::fillOf(*drawing().find(workbench::handleOf(*hatch))->tagsOf("HATCH"));
    }
};

class AccessThemes : public ThemeTest {
protected:
    void SetUp() override
    {
        // Both samples are needed, though most tests read just one. The skip comes before anything
        // is chosen.
        if (path.empty() || older.empty())
            GTEST_SKIP() << withoutSamples();
        choose(path);
    }

    const std::string path = sampleFile("mdb/themen.mdb").value_or("");
    const std::string older = sampleFile("mdb/testV1997.mdb").value_or(""); ///< of another version, no themes
};

TEST_F(AccessThemes, TheTreesFillAndATickedBranchIsRemembered)
{
    const std::string all = "Flächenwidmung\nFlächenwidmung\\Grünland\nFlächenwidmung\\Bauland [W]\n"
                            "Flächenwidmung\\Leitung\nFlächenwidmung\\Baumreihe\n";
    EXPECT_EQ(tree(1), all);
    EXPECT_EQ(tree(2), all);
    EXPECT_EQ(run("print COMB_RixConfig_Repr"), "1: Farbe\n2: Schwarzweiß\n");
    // The top entry is a mere branch without a theme to draw.
    EXPECT_THAT(failureOf("drag TREE_RixThemes(2) Flächenwidmung"), HasSubstr("nothing to drag"));

    for (int i = 0; i < 2; ++i) { // unticking ticks again
        run("check TREE_RixThemes(1) Flächenwidmung\\Bauland [W]");
        EXPECT_EQ(tree(2), "Bauland [W]\n");
    }
    quit();
    // After a restart the path is still shown but the tree is empty. Choosing the database again
    // fills it, and the ticked branch comes back with it.
    EXPECT_EQ(tree(1), "");
    EXPECT_THAT(run("print TXT_RixConfig_DBFullPath"), HasSubstr("themen.mdb"));
    choose(path);
    EXPECT_EQ(tree(2), "Bauland [W]\n");
}

TEST_F(AccessThemes, AreasAreFilledAroundTheirIslandsAndNeighboursShareAnOutline)
{
    parcel(0, 0, 40);
    parcel(10, 10, 10);
    parcel(40, 0, 30);
    parcel(500, 500, 10);
    // Crosses the first parcel at x = 30. If hidden lines counted, the area would end there with
    // 1200 instead of 1600.
    const auto hidden = doc().ModelSpace().AddLine(at(30, -5), at(30, 45));
    hidden->SetVisible(false);
    // Counted after the hidden line was added, as the number to which undoing has to return.
    const std::size_t before = entities().size();

    drop("Flächenwidmung\\Grünland", show(at(5, 5)) + ">");
    EXPECT_THAT(areasOn("GIS_Gruen"), ElementsAre(1600));
    EXPECT_THAT(areasOn("GIS_Gruen_Insel"), ElementsAre(100));
    // One loop for the parcel and one for the island in it.
    EXPECT_THAT(fillOn("GIS_Grün_Füllung").loops, SizeIs(2));

    const auto hatch = entities().front(); // behind all else
    EXPECT_EQ(hatch->Color(), 3);
    // The group's name contains the handle of the hatch, so it can only be put together once the
    // hatch is there.
    const std::string group = "Rix$" + hatch->Handle() + "$202405170930000";
    EXPECT_EQ(hatch->GetXData("RixDetail"), (XData{{1001, "RixDetail"},
                                                   {1000, group},
                                                   {1000, "RixObject"},
                                                   {1000, ""},
                                                   {1071, 2},
                                                   {1071, 1},
                                                   {1071, 1},
                                                   {1071, 1},
                                                   {1071, 100},
                                                   {1071, 5000}}));
    const auto island = entities({.layer = "GIS_Gruen_Insel"}).at(0);
    EXPECT_EQ(island->GetXData("").at(1), (XDataItem{1071, 1}));
    EXPECT_EQ(island->Lineweight(), 30);

    // The merge has zoomed in, and the last parcel lies far outside the view.
    drop("Flächenwidmung\\Grünland", show(at(50, 5)) + show(at(-50, 0)) + show(at(505, 505)) + ">");
    // The parcels of 1600 and 900 share an edge and become one outline of 2500. The island and the
    // distant parcel have 100 each, and the point at (-50, 0), which nothing encloses, adds
    // nothing.
    EXPECT_THAT(areasOn("GIS_Grün_Rand"), ElementsAre(100, 100, 2500));
    EXPECT_EQ(entities({.layer = "GIS_Grün_Rand"}).at(0)->Lineweight(), 35);
    run("save plan.dxf");
    EXPECT_EQ(dxfFaults("plan.dxf"), "");
    // One undo for each of the two drops: everything a drop draws, moves or merges is a single
    // step.
    run("command U\ncommand U");
    EXPECT_THAT(entities(), SizeIs(before));
}

TEST_F(AccessThemes, ScaleAndRepresentationChooseTheDrawFunctions)
{
    const std::string theme = "Flächenwidmung\\Bauland [W]";
    // The parcel is drawn once, while this text is put together; each drop below picks the same
    // one.
    const std::string byBoundary = ">\n" + pick(parcel(0, 0, 40)) + ">\n>";
    drop(theme, byBoundary);
    EXPECT_THAT(fillOn("GIS_Bau_Füllung").pattern, IsEmpty());
    run("set COMB_DWGProperties_MassStab 500");
    drop(theme, byBoundary);
    EXPECT_NEAR(workbench::norm(fillOn("GIS_Bau_Schraffur").pattern.at(0).offset), 3.175 / 2, 1e-9);
    // Set directly in the properties to get a scale that is no whole number. It still falls into
    // the range that draws the hatched version.
    cx().DWGProperties.DWGMassStab = 250.5;
    drop(theme, byBoundary);
    EXPECT_THAT(entities({.layer = "GIS_Bau_Schraffur"}), SizeIs(2));

    run("set COMB_RixConfig_Repr 2: Schwarzweiß");
    EXPECT_THAT(drop(theme, byBoundary), HasSubstr("Keine Eigenschaften zu Bauland [W] vorhanden"));
    EXPECT_THAT(drop(theme, ">\n" + pick(polyline({{0, 0}, {1, 1}})) + ">"),
                HasSubstr("Grenze ist keine geschlossene Polylinie"));
    EXPECT_THAT(entities({.type = "HATCH"}), SizeIs(3));
}

TEST_F(AccessThemes, WhatIsNoSoundThemeDatabaseChangesNothing)
{
    const std::string access = readFile(path);
    const std::string sqlite = readFile(starter);
    // What a refused file must leave alone: the tree on show and the path of the chosen database.
    const auto state = [&] { return tree(1) + run("print TXT_RixConfig_DBFullPath"); };
    const std::string before = state();
    // Cuts within the first page, in the middle of a page and at the end of one, then a good first
    // page followed by rubbish, half an SQLite file, plain text and nothing at all.
    for (const std::string& content :
         {access.substr(0, 100), access.substr(0, access.size() / 2 + 7),
          access.substr(0, access.size() / 8192 * 4096),
          access.substr(0, 4096) + std::string(access.size() - 4096, '\2'),
          sqlite.substr(0, sqlite.size() / 2), std::string("Thema;Farbe\n"), std::string()}) {
        writeFile("falsch.mdb", content);
        EXPECT_THAT(choose("falsch.mdb"), HasSubstr("falsch.mdb kann nicht geöffnet werden"))
            << content.size();
        // Refusing must not write either, as the file may belong to another program.
        EXPECT_EQ(readFile("falsch.mdb"), content);
        EXPECT_EQ(state(), before) << content.size();
    }
    // This file can be read, so it gets the other message, which names the missing tables in
    // alphabetical order.
    EXPECT_THAT(
        choose(older),
        HasSubstr("testV1997.mdb ist keine Themendatenbank: ihr fehlen die Tabellen "
                  "T_DefDrawProperties, T_DefFunctions, T_DefGTypes, T_DefRepresentations, "
                  "T_DefThemesHierarchy, T_DefValueTypes, T_ThemeDrawFunctions, T_ThemeDrawProperties"));
    EXPECT_EQ(state(), before);
}

TEST_F(ThemeTest, ARefusedDatabaseIsNamedWithTheTablesThatItLacks)
{
    choose(starter);
    // A copy of the name, so that it can be compared after the attempt, whatever has become of the
    // database object.
    const std::string open = subsystems().themes.RixThemeDB->Name();
    const auto state = [&] { return tree(1) + run("print TXT_RixConfig_DBFullPath"); };
    const std::string before = state();
    // One table is gone and the other has a different name. Both count as missing, since only the
    // names are looked at.
    writeFile("themes.sql", readFile(sourceFile("data/addin/Themen.sql")) +
                                "DROP TABLE T_DefGTypes; ALTER TABLE T_DefFunctions RENAME TO T_Funktionen;");
    ASSERT_EQ(std::system("sqlite3 -bail ohne.mdb <themes.sql"), 0);
    const std::string content = readFile("ohne.mdb");
    const std::string said = choose("ohne.mdb");
    EXPECT_THAT(said, testing::StartsWith("[Vexa16 - Fehler] Die Datei "));
    EXPECT_THAT(said, HasSubstr("ohne.mdb ist keine Themendatenbank: ihr fehlen die Tabellen T_DefFunctions, "
                                "T_DefGTypes\n"));
    EXPECT_EQ(readFile("ohne.mdb"), content);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(subsystems().themes.RixThemeDB->Name(), open);
}

TEST_F(AccessThemes, TheEngineReadsBothVersionsAndNeverWrites)
{
    const auto engine = workbench::makeDatabaseEngine();
    const auto database = engine->OpenDatabase(path);
    // Values and column names are matched without regard to case: a few lines down a column is
    // read by its name in small letters.
    const DatabaseRow top =
        database->OpenRecordset("SELECT * FROM T_DefThemesHierarchy WHERE Theme_Name = 'widmung'").at(0);
    // Access keeps true as -1 and false as 0, and the engine passes both on as they are. An empty
    // field becomes an empty Variant, not an empty text.
    EXPECT_EQ(top["ThemeHierarchy_ParentID"], Variant(-1));
    EXPECT_EQ(top["themehierarchy_active"], Variant(-1));
    EXPECT_EQ(top["Theme_IsArc"], Variant(0));
    EXPECT_EQ(top["Theme_BaseLayer"], Variant());
    EXPECT_THROW(database->OpenRecordset("DELETE FROM T_DefFunctions"), HostError);

    // Cut at the end of any page, the file is refused unless it still has every row.
    const std::string content = readFile(path);
    // Adds up the rows of all tables, so a loss in any one of them shows in the sum.
    const auto rowsIn = [](const Database& file) {
        std::size_t rows = 0;
        for (const std::string& table : file.TableDefs())
            rows += file.OpenRecordset("SELECT * FROM " + table).size();
        return rows;
    };
    for (std::size_t size = 4096; size < content.size(); size += 4096) {
        writeFile("kurz.mdb", content.substr(0, size));
        attempt([&] { EXPECT_EQ(rowsIn(*engine->OpenDatabase("kurz.mdb")), rowsIn(*database)) << size; });
    }

    const auto old = engine->OpenDatabase(older);
    EXPECT_THAT(old->OpenRecordset("SELECT * FROM Table1 WHERE A = 'abcdefg' AND D = 222 AND F = 444.555"),
                SizeIs(1));
}

TEST_F(ThemeTest, ThemesWithoutAPlaceAreLeftOut)
{
    // Three entries that might have no place: 40 has a parent that does not exist, 41 has no name
    // at all, and 42 has an empty one. The first two are left out, but 42 is shown by its
    // description.
    chooseChanged("DELETE FROM T_DefThemesHierarchy WHERE ThemeHierarchy_ID > 11;"
                  "INSERT INTO T_DefThemesHierarchy VALUES (40, 'a', 'Waise', 99, -1, 0, 0, 0, NULL, NULL),"
                  "(41, NULL, 'Ohne Name', 1, -1, 0, 0, 0, NULL, NULL), (42, '', 'Nutzung alt', 1, -1, 0, 0, "
                  "0, '', '');"
                  "ALTER TABLE T_DefGTypes RENAME TO x; ALTER TABLE x RENAME TO t_defgtypes;");
    EXPECT_EQ(tree(1), "Lageplan\nLageplan\\Nutzung\nLageplan\\Nutzung\\Grünland\nLageplan\\Nutzung alt\n");
    // The second tree starts at the ticked branch, so its paths no longer begin with Lageplan.
    run("check TREE_RixThemes(1) Lageplan\\Nutzung");
    EXPECT_EQ(tree(2), "Nutzung\nNutzung\\Grünland\n");

    // The ticked path began with Lageplan, and the new database has no such entry. The second tree
    // is then empty; it does not fall back to showing all themes.
    chooseChanged("UPDATE T_DefThemesHierarchy SET Theme_Descr = 'Anders' WHERE ThemeHierarchy_ID = 1;",
                  "andere.mdb");
    EXPECT_EQ(tree(2), "");
}

TEST_F(ThemeTest, TheStarterThemesUseEveryOtherDrawFunction)
{
    choose(starter);
    const auto pipe = doc().ModelSpace().AddLine(at(0, 0), at(0, 20));
    // The line itself moves to the theme's layer, and the dashed line is a separate entity on a
    // layer of its own.
    drop("Lageplan\\Linien\\Wasserleitung", pick(pipe) + ">");
    EXPECT_EQ(pipe->Layer(), "GIS_Leitung");
    EXPECT_EQ(entities({.layer = "GIS_Leitung_Linie"}).at(0)->Linetype(), "DASHED");

    drop("Lageplan\\Linien\\Baumreihe", pick(pipe) + pick(parcel(50, 0, 8)) + ">");
    const Entities trees = entities({.type = "INSERT"});
    // Trees stand every 8 units. The line of 20 takes them at 0, 8 and 16; the parcel's outline of
    // 32 takes four, as its end is its start and gets no second tree.
    ASSERT_THAT(trees, SizeIs(3 + 4));
    const auto third = as<AcadBlockReference>(trees[2]);
    EXPECT_THAT(third->InsertionPoint(), near(at(0, 16)));
    EXPECT_NEAR(third->Rotation(), std::numbers::pi / 2, 1e-6);
    EXPECT_EQ(third->Layer(), "GIS_Baumreihe_Symbol");
    EXPECT_FALSE(subsystems().points.symbolFile(third->Name())) << "a tree of the map is no survey point";

    drop("Lageplan\\Verkehr\\Leitlinie", pick(polyline({at(0, 50).plan(), at(30, 50).plan()})) + ">");
    EXPECT_THAT(entities({.application = "VexaSig"}), SizeIs(4));
    drop("Lageplan\\Verkehr\\Richtung einer Sperrfläche", show(at(102, 2)) + "> 45");
    // The newest entity stands last. It is kept because the blocked area below asks for it.
    const auto direction = entities().back();
    EXPECT_THAT(entities({.type = "POINT"}), IsEmpty());
    drop("Lageplan\\Verkehr\\Sperrfläche", ">\n" + pick(parcel(100, 0, 6)) + ">\n" + pick(direction) + ">");
    EXPECT_THAT(entities({.type = "INSERT", .application = "VexaSig"}), SizeIs(1));
}

TEST_F(ThemeTest, SymbolsComeInGroupsAndOnlyFromTheSymbolFolder)
{
    const auto row = doc().ModelSpace().AddLine(at(0, 0), at(17, 0));
    // The counter belongs to the lambda and gives each call a database file of its own; mutable
    // lets it count. The symbols are deleted after being measured, so the next call finds only its
    // own.
    auto symbolsWith = [&, count = 0](const std::string& values) mutable {
        chooseChanged("INSERT INTO T_ThemeDrawProperties VALUES " + values + ';',
                      fmt::format("{}.mdb", ++count));
        drop("Lageplan\\Linien\\Baumreihe", pick(row) + ">");
        std::vector<double> stations;
        for (const auto& symbol : entities({.type = "INSERT"})) {
            stations.push_back(as<AcadBlockReference>(symbol)->InsertionPoint().x - siteOrigin.x);
            symbol->Delete();
        }
        return stations;
    };
    // Both values together give pairs 1.5 apart, every 8 units. The partner of the tree at 16
    // would stand at 17.5, past the end of the row at 17, and is left out.
    EXPECT_THAT(symbolsWith("(7, 14, '1,5'), (7, 15, '2')"), ElementsAre(0, 1.5, 8, 9.5, 16));
    // An empty distance puts a single symbol in the middle, 17 / 2 = 8.5. A tiny distance, which
    // would call for 17 million symbols, draws none.
    EXPECT_THAT(symbolsWith("(7, 13, '')"), ElementsAre(8.5));
    EXPECT_THAT(symbolsWith("(7, 13, '0,000001')"), IsEmpty());
    // A real symbol under another name, so that the two refusals below come from where it lies and
    // not from a missing or unreadable file.
    writeFile("home/addin/FREMD.dwg", readFile("home/addin/Symbols/BAUM.dwg"));
    EXPECT_THAT(symbolsWith("(7, 12, '..\\FREMD')"), IsEmpty());
    EXPECT_THAT(symbolsWith("(7, 12, 'home/addin/FREMD.dwg')"), IsEmpty());
}

TEST_F(ThemeTest, TheMergeTakesOnlyNeighboursAndSurvivesOddProperties)
{
    // The layer's name contains characters that are wildcards in AutoCAD's selection filters and
    // must be taken literally. The unknown pattern costs the hatch, but the outline is still
    // drawn.
    chooseChanged("INSERT INTO T_ThemeDrawProperties VALUES (2, 1, 'Rand [#1]'), (1, 6, 'UNBEKANNT');");
    const auto outline = [&](double x, double y, double size) {
        drop("Lageplan\\Nutzung\\Grünland", ">\n" + pick(parcel(x, y, size)) + ">\n>");
    };
    // Lies 3 units to the right of the last parcel, which ends at x = 20. It comes near but shares
    // no edge, so its 4 stay apart while the other two become 200.
    outline(23, 0, 2);
    outline(0, 0, 10);
    outline(10, 0, 10);
    EXPECT_THAT(areasOn("Rand [#1]"), ElementsAre(4, 200));
    EXPECT_THAT(entities({.type = "HATCH"}), IsEmpty());
    // The selection set used to look for neighbours is removed again.
    EXPECT_FALSE(doc().SelectionSets().Item("RixNachbar"));

    // This layer name would end a Lisp string and set a variable if it were pasted into an
    // expression unescaped. The variable must still be nil at the end, after a drop and after a
    // direct search for the boundary.
    chooseChanged("INSERT INTO T_ThemeDrawProperties VALUES (2, 1, '0\" (setq boese 1) \"');", "boese.mdb");
    outline(0, 50, 10);
    Rix_GetBoundaryAtPoint(cx(), at(1, 1), "0\" (setq boese 1) \"");
    EXPECT_THAT(run("command (progn boese)"), HasSubstr("nil"));
}

TEST_F(ThemeTest, AfterAMergeEveryOutlineOfTheAreasStandsOnce)
{
    choose(starter);
    const auto outline = [&](const std::vector<Ref<AcadLWPolyline>>& boundaries) {
        std::string answers = ">\n";
        for (const auto& boundary : boundaries)
            answers += pick(boundary);
        drop("Lageplan\\Nutzung\\Grünland", answers + ">\n>");
    };
    outline({parcel(100, 0, 40), parcel(110, 10, 10)});
    EXPECT_THAT(areasOn("GIS_Grünland_Rand"), ElementsAre(100, 1600)) << "an island without neighbours";

    // Four parcels around a courtyard, each joined to the others as it comes.
    outline({parcel(0, 0, 12, 4)});
    outline({parcel(8, 4, 4, 8)});
    outline({parcel(0, 8, 8, 4)});
    outline({parcel(0, 4, 4, 4)});
    // The four parcels make a block of 12 by 12, so 144 outside and 4 by 4 = 16 for the courtyard.
    EXPECT_THAT(areasOn("GIS_Grünland_Rand"), ElementsAre(16, 100, 144, 1600));

    // A parcel across the bottom of the courtyard leaves the rest of it open. The block's outer edge lies in
    // the frame, but is no neighbour. An open line on the layer is no area, and stays.
    const auto open = polyline({at(5, 5).plan(), at(7, 5).plan()});
    open->SetLayer("GIS_Grünland_Rand");
    outline({parcel(4, 4, 4, 2)});
    // Half the courtyard is filled, so its outline shrinks from 16 to 8. The 0 is the open line.
    EXPECT_THAT(areasOn("GIS_Grünland_Rand"), ElementsAre(0, 8, 100, 144, 1600));
    EXPECT_TRUE(open->Visible());
}

TEST_F(ThemeTest, FilledOneByOneNineSquaresAreOneAreaInWhateverOrder)
{
    choose(starter);
    const auto fill = [&](std::vector<Ref<AcadLWPolyline>> boundaries) {
        std::string answers = ">\n";
        for (const auto& boundary : boundaries)
            answers += pick(boundary);
        drop("Lageplan\\Nutzung\\Grünland", answers + ">\n>");
    };
    const auto fillSquares = [&](const std::vector<int>& squares) {
        // The number gives column and row: square 5 lies at x = 5 % 3 * 10 = 20 and y = 5 / 3 * 10
        // = 10, and 4 is the middle.
        for (const int square : squares)
            fill({parcel(square % 3 * 10, square / 3 * 10, 10)});
    };
    // Goes round the edge so that each square shares a side with the one before it, and the last
    // closes the ring around the middle.
    const std::vector<int> around{0, 1, 2, 5, 8, 7, 6, 3};
    for (const bool middleFirst : {false, true}) {
        if (middleFirst)
            fillSquares({4});
        fillSquares(around);
        if (!middleFirst)
            fillSquares({4});
        EXPECT_THAT(areasOn("GIS_Grünland_Rand"), ElementsAre(900)) << middleFirst;
        // Clears the layer for the second order, which would otherwise merge with the first block.
        for (const auto& outline : entities({.layer = "GIS_Grünland_Rand"}))
            outline->Delete();
    }

    // The block with an island over the eight leaves the island open, until it is filled too. Filling
    // what is filled already changes nothing.
    fillSquares(around);
    fill({parcel(0, 0, 30), parcel(12, 12, 6)});
    // The new block covers the courtyard of 100, so just its island of 6 by 6 = 36 stays open.
    EXPECT_THAT(areasOn("GIS_Grünland_Rand"), ElementsAre(36, 900));
    fill({parcel(12, 12, 6)});
    fillSquares({4});
    EXPECT_THAT(areasOn("GIS_Grünland_Rand"), ElementsAre(900));

    // A round edge goes around a hole through its arcs alone.
    const auto round = polyline({at(80, 0).plan(), at(120, 0).plan()}, {1, 1});
    // Two vertices with bulge 1 make two half circles, the second of which exists only when the
    // polyline is closed. The radius is 20, so the area is 400 * pi, rounded to 1257.
    round->SetClosed(true);
    fill({round, parcel(95, -5, 10)});
    EXPECT_THAT(areasOn("GIS_Grünland_Rand"), ElementsAre(100, 900, 1257));
    fill({parcel(95, -5, 10)});
    EXPECT_THAT(areasOn("GIS_Grünland_Rand"), ElementsAre(900, 1257));
}

TEST(DrawProperties, ValuesAreReadLeniently)
{
    Recordset rows;
    // Color and Layer each come twice, in different spelling, because names are matched without
    // regard to case. The rows are read in order, so the later Layer wins.
    const std::pair<const char*, Variant> values[] = {
        {"lineweight", "-1"},    {"COLOR", "1,6"}, {"Color", "99999"},         {"LayerColor", Variant()},
        {"Layer", "Alt"},        {"layer", "Neu"}, {"LinetypeScale", " 2.5m"}, {"FollowLineDistA", 7.5},
        {"ObjectTypeID", "2,5"}, {"Visible", "0"}};
    for (const auto& [name, value] : values)
        rows.push_back({{{"DRAWPROP_NAME", name}, {"DP_VALUE", value}}});
    cRixDrawProperty properties;
    properties.FillValueFromRst(rows);
    EXPECT_EQ(properties.Lineweight, 0);
    // "1,6" is read with a decimal comma and rounded to 2. The later "99999" is no usable colour
    // and leaves that value alone.
    EXPECT_EQ(properties.Color, 2);
    // An empty value gives the usual 7 and not 0.
    EXPECT_EQ(properties.LayerColor, 7);
    EXPECT_EQ(properties.LayerName, "Neu");
    // The number at the start counts; the space before it and the unit behind it are ignored.
    EXPECT_EQ(properties.LinetypeScale, 2.5);
    EXPECT_EQ(properties.FollowLineDistA, 7.5);
    // A half goes to the even neighbour, so 2.5 becomes 2 and not 3.
    EXPECT_EQ(properties.ObjectTypeID, 2);
}

} // namespace
} // namespace vexa::test
