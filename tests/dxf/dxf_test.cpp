/*
 * Reads DXF text into drawings, saves them and checks what comes back, both for sound files and
 * for damaged ones. Most plans are written as short code=value| tags, which dxfText or BareDrawing
 * turn into a file; savedTags brings the output back to that form so that parts of it can be
 * searched for. Many tests save, read again and save once more, and a stable result shows that
 * nothing shifts between rounds. dxfFaults adds a check from outside the reader and writer, and
 * refusalOf turns a rejected file into its message.
 */
#include "tests/support/addin_test.h"
#include "tests/support/bare_drawing.h"
#include "tests/support/dxf_check.h"
#include "workbench/drawing/copying.h"
#include "workbench/drawing/dictionaries.h"
#include "workbench/drawing/picking.h"
#include "workbench/drawing/records.h"
#include "workbench/system/atomic_file.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <random>

namespace vexa::test {
namespace {

using namespace workbench;

// Collects the output in memory, so tests can compare whole saves without a file.
std::string saved(const Drawing& drawing)
{
    std::string bytes;
    printDxf(drawing, [&](std::string_view part) { bytes += part; });
    return bytes;
}

/// In the form of `dxfText`.
std::string savedTags(const Drawing& drawing)
{
    std::string tags;
    bool isCode = true;
    // Lines alternate between code and value, and exchange flips the flag while giving its former
    // state. Just the codes are trimmed, as spaces in a value belong to it.
    for (const std::string& line : split(saved(drawing), "\n"))
        tags += std::exchange(isCode, !isCode) ? trim(line) + '=' : line + '|';
    return tags;
}

// The version and the code page together decide how the bytes of later texts are read.
std::string header(const std::string& version, const std::string& codePage)
{
    return dxfSection("HEADER", "9=$ACADVER|1=" + version + "|9=$DWGCODEPAGE|3=" + codePage + '|');
}

// An empty result means that the file was accepted. Just HostError is caught, so any other
// exception fails the test that calls this.
std::string refusalOf(const std::string& bytes)
{
    try {
        parseDxf(bytes, "plan.dxf");
        return {};
    } catch (const HostError& error) {
        return error.what();
    }
}

// Five entities stand on their own: INSERT, POLYLINE, ARC, DIMENSION and POINT. ATTRIB, VERTEX and
// SEQEND belong to the one before them. Tests look up these handles and replace tags such as 5=B2|
// by their exact text, so a change here has to be followed there.
const std::string smallPlan =
    pointBlock() +
    dxfSection("ENTITIES",
               "0=INSERT|5=A0|8=Punkte|66=1|2=Punkt|10=1|20=2|1001=APP|1010=1|1020=2|1030=3|"
               "0=ATTRIB|5=A1|40=1|1=17|2=NR|0=SEQEND|5=A2|"
               "0=POLYLINE|5=B0|66=1|70=1|40=2|41=2|0=VERTEX|5=B1|8=Anders|10=0|20=0|42=1|"
               "0=VERTEX|5=B2|10=4|20=0|40=0|41=0|0=SEQEND|5=B3|0=ARC|5=C0|40=2|50=10|51=80|"
               "0=DIMENSION|5=D0|2=Punkt|10=0|20=1|70=1|13=0|23=0|14=5|24=0|0=POINT|5=E0|10=1|20=1|");

// Tests write bare names such as plan.dxf, and one counts the entries of the current folder, so
// the scratch folder has to be the working directory while a test runs.
struct Dxf : testing::Test {
    ScratchFolder folder;
};

// The parameter is the name of a sample without folder and ending; it also serves as the name of
// the test case.
struct Sample : Dxf, testing::WithParamInterface<std::string> {};

TEST_P(Sample, SurvivesOpeningAndSaving)
{
    // A sample that is not at hand skips the case instead of failing it.
    const auto path = sampleFile("dxf/" + GetParam() + ".dxf");
    if (!path)
        GTEST_SKIP() << withoutSamples();
    const auto drawing = readDxf(*path);
    writeDxf(*drawing, "saved.dxf");
    // The file just written is read and saved again, and the bytes must match. The first save may
    // differ from the sample, but a second must change nothing.
    EXPECT_TRUE(saved(*readDxf("saved.dxf")) == readFile("saved.dxf")) << "a second save differs";

    // ezdxf cannot read this one, whose layer has escapes in its name.
    if (GetParam() == "ezdxf_ascii_r12") {
        EXPECT_TRUE(drawing->record(Table::Layer, "ΛΑΓΕΡÄÜÖ"));
        return;
    }
    EXPECT_EQ(dxfFaults("saved.dxf", *path), "");

    // Entities copied into another drawing must bring along what they refer to, or the outside
    // check would find faults in its file.
    BareDrawing target;
    importEntities(target.drawing, *drawing);
    writeDxf(target.drawing, "imported.dxf");
    EXPECT_EQ(dxfFaults("imported.dxf"), "");
}

INSTANTIATE_TEST_SUITE_P(Dxf, Sample,
                         testing::Values("acadsharp_r12", "attribute", "ezdxf_ascii_r12", "ezdxf_groups",
                                         "ezdxf_hatches_1", "netdxf_sample"),
                         [](const auto& sample) { return sample.param; });

// Compares reading from disk with parsing the same bytes in memory. 5000 texts of at least 200
// letters make more than a million bytes, and one text of over three million follows.
TEST_F(Dxf, AFileReadInPiecesGivesWhatItsBytesGive)
{
    // Lines cross the edges of the pieces, and the last is longer than a piece.
    std::string entities;
    for (int i = 0; i < 5'000; ++i) {
        std::string text;
        while (text.size() < 200)
            text += std::to_string(i) + ' ';
        entities +=
            "0=TEXT|5=" + handleText(0x100 + i) + "|10=" + std::to_string(i) + "|40=1|1=" + text + '|';
    }
    std::string longText;
    for (int i = 0; longText.size() < 3 << 20; ++i)
        longText += std::to_string(i);
    // Handle A0 lies below 0x100, where the handles of the loop begin, so it clashes with none of
    // them.
    entities += "0=TEXT|5=A0|40=1|1=" + longText + '|';
    const std::string bytes = dxfText(dxfSection("ENTITIES", entities) + "0=EOF|");
    writeFile("plan.dxf", bytes);
    EXPECT_TRUE(saved(*readDxf("plan.dxf")) == saved(*parseDxf(bytes, "plan.dxf")));
}

TEST_F(Dxf, LinesOfEveryLengthAndEndingAreReadWhole)
{
    // Texts of 0 to 150 letters put the line ends at every place of a window of bytes, and beyond it.
    const auto letters = [](int count) {
        std::string text;
        for (int k = 0; k < count; ++k)
            text += static_cast<char>('a' + (count + k) % 26);
        return text;
    };
    const auto plan = [&](const std::string& ending, bool aligned) {
        const auto tag = [&](const std::string& code, const std::string& value) {
            // Pads the code to three places, "0" to "  0". No code here has more than two digits;
            // one of more than three would make the unsigned difference wrap around.
            return std::string(aligned ? 3 - code.size() : 0, ' ') + code + ending + value + ending;
        };
        std::string bytes = tag("0", "SECTION") + tag("2", "ENTITIES");
        // The first text is empty, so a blank line has to be taken as a value and not skipped.
        for (int i = 0; i <= 150; ++i)
            bytes +=
                tag("0", "TEXT") + tag("5", handleText(0x100 + i)) + tag("40", "1") + tag("1", letters(i));
        return bytes + tag("0", "ENDSEC") + tag("0", "EOF");
    };
    // Two line endings, each with and without padded codes, shift the line ends against each
    // other. Each of the four files is read from disk and from memory.
    for (const auto& [ending, aligned] :
         {std::pair("\n", false), {"\r\n", false}, {"\n", true}, {"\r\n", true}}) {
        writeFile("plan.dxf", plan(ending, aligned));
        for (const auto& drawing : {readDxf("plan.dxf"), parseDxf(plan(ending, aligned), "plan.dxf")}) {
            for (int i = 0; i <= 150; ++i) {
                const Entity* entity = drawing->find(0x100 + i);
                ASSERT_TRUE(entity && entity->as<Text>()) << i;
                EXPECT_EQ(entity->as<Text>()->text, letters(i));
            }
        }
    }
}

TEST_F(Dxf, AFileWithoutTablesIsCompletedToR2004)
{
    writeFile("old.dxf", dxfText(smallPlan + "0=EOF|"));
    // The reader has to supply what the old file lacks, since the writer gives out a file with the
    // version of R2004 and the check wants it complete.
    writeDxf(*readDxf("old.dxf"), "new.dxf");
    EXPECT_EQ(dxfFaults("new.dxf", "old.dxf"), "");
    EXPECT_THAT(savedTags(*readDxf("new.dxf")), HasSubstr("9=$ACADVER|1=AC1018|"));
}

// Tests the checker itself: a sound plan gets five faults, one per replacement, and each must be
// named. Without this, an empty result from dxfFaults in the other tests would prove little.
TEST_F(Dxf, TheOutsideCheckSeesWhatTheAuditMisses)
{
    BareDrawing plan(smallPlan);
    plan.doc->Groups().Add("Gruppe")->AppendItems({plan.doc->HandleToObject("E0")});
    writeDxf(plan.drawing, "sound.dxf");
    std::string tags = savedTags(plan.drawing);
    // In order: an application renamed where it is registered but not where it is used, a handle
    // given twice, a subclass marker taken out, a group member that leads nowhere, and a changed
    // attribute text. The last shows just by comparison with the sound file.
    for (const auto& [from, to] : {std::pair("|2=APP|", "|2=ANDERE|"),
                                   {"5=B2|", "5=B1|"},
                                   {"100=AcDbPoint|", ""},
                                   {"340=E0|", "340=FFF|"},
                                   {"1=17|", "1=18|"}})
        tags = replaceAll(tags, from, to);
    writeFile("faulty.dxf", dxfText(tags.substr(0, tags.size() - 1)));
    EXPECT_THAT(dxfFaults("faulty.dxf", "sound.dxf"),
                testing::AllOf(HasSubstr("APP, which is not registered"),
                               HasSubstr("#B1 has no handle of its own"), HasSubstr("#E0 lacks a subclass"),
                               HasSubstr("#FFF, which does not exist"),
                               HasSubstr("#A1 has lost [(1, '17')]")));
}

TEST_F(Dxf, WhatIsNotModelledIsCarriedThroughAnEdit)
{
    // Tags of a type that the drawing does not know, with a number beyond 32 bits, a leading zero
    // and empty braces. They must come out letter by letter and in this order.
    const std::string stranger = "100=AcDbFremd|90=7|160=12345678901|310=0AFF|1001=FREMD|1002={|1002=}|";
    const std::string section = dxfSection("ACDSDATA", "70=2|0=ACDSSCHEMA|90=0|");
    const BareDrawing plan(
        header("AC1032", "ANSI_1252") +
        dxfSection("ENTITIES", "0=FREMD|5=A0|100=AcDbEntity|8=0|" + stranger +
                                   "0=LINE|5=A1|100=AcDbEntity|440=33554559|100=AcDbLine|39=2.5|") +
        dxfSection("OBJECTS", "0=DICTIONARY|5=C|100=AcDbDictionary|3=X|350=D|"
                              "0=FREMD|5=D|330=C|" +
                                  stranger) +
        section);
    // Both entities are edited, so their output cannot be a mere copy of what was read. The colour
    // has to go before the foreign tags.
    plan.doc->HandleToObject("A0")->SetColor(1);
    plan.doc->HandleToObject("A1")->Move({}, {1, 1});
    // The line gives no start, so it begins at 0 and the move by 1 yields 10=1.0. Its tags 440 and
    // 39 must stay with it.
    EXPECT_THAT(savedTags(plan.drawing),
                testing::AllOf(HasSubstr("1=AC1032|"), HasSubstr("62=1|" + stranger),
                               HasSubstr("330=C|" + stranger), HasSubstr("440=33554559|100=AcDbLine|10=1.0|"),
                               HasSubstr("39=2.5|"), HasSubstr(section)));
}

// Older files keep a viewport's view in extra data and name an arrow by its block. Both have to
// become proper tags: the view's centre and height, and a handle to the arrow's block.
TEST_F(Dxf, R12ViewsAndArrowsAreRaised)
{
    // The reals 250, 6 and 4.5 are what the test later looks for as height 45 and centre 12 and
    // 22. The extra data itself must be gone by then.
    std::string view = "1001=ACAD|1000=MVIEW|1002={|1070=16|1010=0|1020=0|1030=0|1010=0|1020=0|1030=1|"
                       "1040=0|1040=250|1040=6|1040=4.5|";
    for (int i = 0; i < 19; ++i)
        view += "1070=0|";
    const BareDrawing plan(dxfSection("TABLES", "0=TABLE|2=DIMSTYLE|0=DIMSTYLE|2=Alt|5=DOT|6=|0=ENDTAB|") +
                           dxfSection("BLOCKS", "0=BLOCK|2=_DOT|0=ENDBLK|") +
                           dxfSection("ENTITIES", "0=VIEWPORT|67=1|" + view + "1002={|1002=}|1002=}|"));
    // The style says DOT while the block is called _DOT, so the name has to be matched with the
    // underscore added.
    EXPECT_EQ(handleAt(plan.drawing.tags(Table::DimStyle, "Alt"), 342),
              plan.drawing.record(Table::Block, "_DOT")->handle);
    EXPECT_THAT(savedTags(plan.drawing),
                testing::AllOf(HasSubstr("12=6.0|22=4.5|"), HasSubstr("45=250.0|"), Not(HasSubstr("MVIEW"))));
}

TEST_F(Dxf, RealsKeepEveryBit)
{
    std::mt19937_64 random(1);
    BareDrawing plan;
    // 0.1 + 0.2 needs 17 digits, and 5e-324 is the smallest double above zero, where precision is
    // lowest.
    XData numbers = {{xcode::application, "APP"}, {xcode::real, 0.1 + 0.2}, {xcode::real, 5e-324}};
    std::uniform_real_distribution<double> share(-1, 1);
    // Adds 601 numbers of either sign over 600 powers of ten. They are compared for equality, so a
    // single lost bit fails the test.
    for (int exponent = -300; exponent <= 300; ++exponent)
        numbers.push_back({xcode::real, share(random) * std::pow(10, exponent)});
    const auto line =
        plan.space.AddLine({33'000'000 + 1.0 / 3, std::nextafter(5'500'000.0, 0), -1e-4 / 3}, {});
    line->SetXData(numbers);
    const auto again = parseDxf(saved(plan.drawing), "");
    EXPECT_EQ(again->find(handleOf(*line))->xdata, numbers);
    EXPECT_EQ(again->find(handleOf(*line))->as<Line>()->start, line->StartPoint());
}

TEST_F(Dxf, RealsTakeTheFewestDigitsThatBringThemBack)
{
    // The cases lie on both sides of each change of form: 1e-4 is written out while the next
    // double below takes an exponent, and so does 1e15 but not the number just under it. Whole
    // numbers keep a .0, and a negative zero keeps its sign.
    const std::pair<double, const char*> cases[] = {{0.1 + 0.2, "0.30000000000000004"},
                                                    {1e-4, "0.0001"},
                                                    {std::nextafter(1e-4, 0), "9.999999999999999e-05"},
                                                    {-0.0, "-0.0"},
                                                    {-0.5, "-0.5"},
                                                    {0.0125, "0.0125"},
                                                    {0.0012300000000000002, "0.0012300000000000002"},
                                                    {5'500'000, "5500000.0"},
                                                    {33'000'010.001, "33000010.001"},
                                                    {999'999'999'999'999.9, "999999999999999.9"},
                                                    {1e15, "1e+15"}};
    BareDrawing plan;
    XData numbers = {{xcode::application, "APP"}};
    for (const auto& [number, text] : cases)
        numbers.push_back({xcode::real, number});
    plan.space.AddLine({}, {})->SetXData(numbers);
    const std::string tags = savedTags(plan.drawing);
    // The bars on both sides make the whole value match, so a number with further digits does not
    // pass.
    for (const auto& [number, text] : cases)
        EXPECT_THAT(tags, HasSubstr("|1040=" + std::string(text) + '|')) << number;
}

TEST_F(Dxf, TextsFollowTheCodePageAndTheVersion)
{
    // Each case gives the header, the bytes in the file, the text they stand for and the bytes of
    // the next save. C4 80 is also valid UTF-8, yet the older version must go by its code page. In
    // 95 5C the second byte is a backslash, but it belongs to the letter and opens no escape. Two
    // halves of a surrogate pair join into one character, while an escape that is too short stays
    // as it is. Without a header, both UTF-8 and a single byte must give Ä.
    const struct {
        std::string header, bytes, text, savedBytes;
    } cases[] = {
        {header("AC1015", "ANSI_1252"), "\xC4\x80", "Ä€", "\xC4\x80"},
        {header("AC1015", "ansi_1251"), "\xC4\\U+00C4", "ДÄ", "\xC4\\U+00C4"},
        // A byte that the code page lacks is read by itself, and saved as it came.
        {header("AC1015", "ANSI_1251"), "\xD1\xEB\xEE\xE9\x98\xC4", "Слой\uF798Д",
         "\xD1\xEB\xEE\xE9\x98\xC4"},
        {header("AC1015", "ANSI_1257"), "\x8A\xC0\x98", "\uF78AĄ\uF798", "\x8A\xC0\x98"},
        // A character that the page lacks is no such byte, though Windows-1252 has it there.
        {header("AC1015", "ANSI_1251"), "\\U+02DC", "˜", "\\U+02DC"},
        {header("AC1018", "ANSI_932"), "\x95\x5C", "表", "\x95\x5C"},
        {header("AC1009", "DOS850"), "\x8E", "Ä", "\xC4"},
        {header("AC1018", "ANSI_1252"), "\\U+D83D\\U+DE00\\U+12", "😀\\U+12", "\\U+D83D\\U+DE00\\U+12"},
        {header("AC1024", "ANSI_1251"), "Ä\\U+03C0", "Äπ", "Äπ"},
        {"", "Ä", "Ä", "\xC4"},
        {"", "\xC4", "Ä", "\xC4"}};
    for (const auto& [head, bytes, text, savedBytes] : cases) {
        // Puts the same bytes into the name of the current layer. An empty header has no ENDSEC to
        // replace, so that layer stays "0".
        const BareDrawing plan(replaceAll(head, "0=ENDSEC", "9=$CLAYER|8=" + bytes + "|0=ENDSEC") +
                               dxfSection("ENTITIES", "0=TEXT|5=A0|1=" + bytes + '|'));
        EXPECT_EQ(plan.drawing.find(0xA0)->as<Text>()->text, text);
        EXPECT_EQ(currentLayer(plan.drawing), head.empty() ? "0" : text);
        EXPECT_THAT(savedTags(plan.drawing), HasSubstr("|1=" + savedBytes + '|'));
        // The saved bytes have to lead back to the same text, whichever page or version the save
        // went out with.
        EXPECT_EQ(parseDxf(saved(plan.drawing), "")->find(0xA0)->as<Text>()->text, text);
    }
}

TEST_F(Dxf, TheCodePageHoldsForTextsBeforeIt)
{
    // The layer name comes ahead of the code page, so its bytes cannot be turned into text as soon
    // as they are read: C4 is Д in this page but Ä in Windows-1252.
    const BareDrawing plan(
        dxfSection("HEADER", "9=$CLAYER|8=\xC4|9=$ACADVER|1=AC1015|9=$DWGCODEPAGE|3=ANSI_1251|") +
        dxfSection("ENTITIES", "0=TEXT|5=A0|1=\xC4|"));
    EXPECT_EQ(currentLayer(plan.drawing), "Д");
    EXPECT_EQ(plan.drawing.find(0xA0)->as<Text>()->text, "Д");
}

TEST_F(Dxf, RepeatedHandlesAndLineBreaksDoNotSpoilTheFile)
{
    // A vertex takes the handle of the block reference and the point that of the SEQEND, so
    // handles clash across entities and their parts.
    BareDrawing plan(replaceAll(replaceAll(smallPlan, "5=B2|", "5=A0|"), "5=E0|", "5=A2|"));
    as<AcadAttributeReference>(plan.doc->HandleToObject("A1"))->SetTextString("a\r\n0\nEOF");
    writeDxf(plan.drawing, "plan.dxf");
    EXPECT_EQ(dxfFaults("plan.dxf"), "");
    const auto again = readDxf("plan.dxf");
    // All five entities of the plan must still be there; a repeated handle may cost none of them.
    EXPECT_EQ(again->count(again->modelSpace()), 5u);
}

TEST_F(Dxf, HandlesOfSixteenDigitsStayWithWhatNamesThem)
{
    // One handle lies where the records without one in the file are kept.
    const Handle first = 0xFEDCBA9876543210;
    const Handle second = 0x4000000000000001;
    BareDrawing plan(dxfSection("ENTITIES",
                                "0=LINE|5=FEDCBA9876543210|8=0|10=0|20=0|11=1|21=0|1001=APP|"
                                "1005=4000000000000001|0=LINE|5=4000000000000001|8=0|10=0|20=1|11=1|"
                                "21=1|"));
    ASSERT_TRUE(plan.drawing.find(first) && plan.drawing.find(second));
    // The group and the extra data under code 1005 both name entities by handle. Both kinds of
    // reference must still hold after a save.
    plan.doc->Groups().Add("Zaun")->AppendItems(
        {plan.doc->HandleToObject("FEDCBA9876543210"), plan.doc->HandleToObject("4000000000000001")});

    writeDxf(plan.drawing, "plan.dxf");
    const auto again = readDxf("plan.dxf");
    ASSERT_TRUE(again->find(first) && again->find(second));
    EXPECT_EQ(again->find(second)->as<Line>()->start, (Point3{0, 1, 0}));
    EXPECT_EQ(textAt(again->find(first)->xdata, 1005), "4000000000000001");
    const Record* group = again->records(Table::Group).at(0);
    std::vector<Handle> members;
    for (const Entity* member : membersOf(*again, *group))
        members.push_back(member->handle);
    // The members are compared in order, as the group has to keep the one it was given.
    EXPECT_THAT(members, testing::ElementsAre(first, second));
    EXPECT_TRUE(saved(*again) == readFile("plan.dxf")) << "a second save differs";
}

TEST_F(Dxf, AHandleAndTheReferencesToItAreWrittenAlike)
{
    // The same handles appear in small letters and with leading zeros: a0 and 00A0, 030. They must
    // be matched by value, and the save must spell a handle and its references the same way.
    BareDrawing plan(dxfSection("ENTITIES", "0=LINE|5=a0|8=0|10=0|20=0|11=1|21=0|1001=APP|1005=030|") +
                     dxfSection("OBJECTS", "0=DICTIONARY|5=C|100=AcDbDictionary|3=MARKE|350=030|"
                                           "0=XRECORD|5=030|330=C|100=AcDbXrecord|340=00A0|1=Wert|"));
    writeDxf(plan.drawing, "plan.dxf");
    EXPECT_EQ(dxfFaults("plan.dxf"), "");
    const auto again = readDxf("plan.dxf");
    // Reaches the record through the dictionary's entry, so that reference is tested along with
    // the two below.
    const Record* mark = lookUp(*again, &rootDictionary(*again), "MARKE");
    ASSERT_TRUE(mark);
    EXPECT_EQ(textAt(mark->tags, 1), "Wert");
    EXPECT_EQ(again->find(handleAt(mark->tags, 340)), again->find(0xA0));
    EXPECT_EQ(textAt(again->find(0xA0)->xdata, 1005), handleText(mark->handle));
    EXPECT_TRUE(saved(*again) == readFile("plan.dxf")) << "a second save differs";
}

TEST_F(Dxf, HandlesPastFifteenDigitsKeepTheirEntitiesThroughAReopen)
{
    // The seed leaves just two handles of fifteen digits, ending in E and F, so entities added
    // later need sixteen.
    BareDrawing plan(dxfSection("HEADER", "9=$HANDSEED|5=FFFFFFFFFFFFFFE|") +
                     dxfSection("ENTITIES", "0=LINE|5=FFFFFFFFFFFFFFD|8=0|10=0|20=0|11=1|21=0|"));
    std::vector<Handle> lines = {0xFFFFFFFFFFFFFFD};
    for (const double y : {1, 2, 3})
        lines.push_back(parseHandle(plan.space.AddLine({0, y}, {1, y})->Handle()));
    // The records that the drawing was completed with have taken the last handles of fifteen digits.
    EXPECT_GT(lines[1], 0xFFFFFFFFFFFFFFFu);

    writeDxf(plan.drawing, "plan.dxf");
    const auto again = readDxf("plan.dxf");
    // The next handle has to lie past the highest one in use, or an entity added after reopening
    // could take a handle that is in use.
    EXPECT_EQ(again->handleSeed(), lines.back() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(again->find(lines[i]));
        // Line i was drawn at height i, so this shows that each handle still leads to its own
        // line.
        EXPECT_EQ(again->find(lines[i])->as<Line>()->start.y, double(i));
    }
    EXPECT_TRUE(saved(*again) == readFile("plan.dxf")) << "a second save differs";
}

TEST_F(Dxf, AnIntegerCodeKeepsWhatItHolds)
{
    // 9007199254740993 is 2^53 + 1, which a double would round to an even number. The fraction and
    // the twenty digits do not fit their integer code either, and still must be kept as written.
    const std::string numbers = "1070=4.5|1071=9007199254740993|1070=99999999999999999999|1071=-2147483648|";
    const std::string record = "100=AcDbXrecord|90=9007199254740993|91=1e3|";
    BareDrawing plan(dxfSection("ENTITIES", "0=LINE|5=A0|8=0|10=0|20=0|11=1|21=0|1001=APP|" + numbers) +
                     dxfSection("OBJECTS", "0=XRECORD|5=B0|330=0|" + record));
    // The move makes sure that the entity is changed before it is saved.
    plan.doc->HandleToObject("A0")->Move({}, {1, 1});
    const std::string tags = savedTags(plan.drawing);
    EXPECT_THAT(tags, HasSubstr("|1001=APP|" + numbers));
    EXPECT_THAT(tags, HasSubstr("|" + record));
    EXPECT_TRUE(saved(*parseDxf(saved(plan.drawing), "plan.dxf")) == saved(plan.drawing));
    EXPECT_THAT(refusalOf(dxfText("0=SECTION|2=ENTITIES|0=LINE|1001=APP|1070=vier|")),
                HasSubstr("plan.dxf:10: Zum Gruppencode 1070 fehlt eine Zahl"));
}

TEST_F(Dxf, BadInputIsNamedWithItsLine)
{
    const std::string opening = "0=SECTION|2=ENTITIES|0=LINE|";
    const auto block = [](const std::string& name, const std::string& inner) {
        return "0=BLOCK|2=" + name + "|0=INSERT|2=" + inner + "|0=INSERT|2=" + inner + "|0=ENDBLK|";
    };
    // Each of the 40 blocks inserts the next one twice, which would unfold to 2^40 copies. The
    // depth has to be refused before anything tries to draw them.
    std::string doubling;
    for (int i = 0; i < 40; ++i)
        doubling += block(std::to_string(i), std::to_string(i + 1));

    // The length is given for the text with zero bytes, as the string would otherwise end at the
    // first of them. The blocks A and B refer to each other, once in a small letter, so the search
    // for a cycle must ignore case.
    const std::pair<std::string, const char*> cases[] = {
        {"", "plan.dxf:1: Die Datei ist leer"},
        {"Guten Tag|", "plan.dxf:1: Das ist keine DXF-Datei"},
        {std::string("AC1018\0\0", 8), "als ASCII-DXF"},
        {"AutoCAD Binary DXF\r\n\x1A", "als ASCII-DXF"},
        {opening + "10=1,5|", "plan.dxf:8: Zum Gruppencode 10 fehlt eine Zahl"},
        {opening + "10=nan|", "plan.dxf:8: Zum Gruppencode 10 fehlt eine Zahl"},
        {opening + "zehn=1|", "plan.dxf:7: Hier fehlt ein Gruppencode"},
        {opening + "0=EOF|", "plan.dxf:8: Hier fehlt ENDSEC"},
        {dxfSection("BLOCKS", block("A", "B") + block("B", "a")) + "0=EOF|", "enthält sich selbst"},
        {dxfSection("BLOCKS", doubling) + "0=EOF|", "zu tief verschachtelt"}};
    for (const auto& [tags, message] : cases)
        EXPECT_THAT(refusalOf(dxfText(tags)), HasSubstr(message));

    const std::string whole = dxfText(smallPlan + "0=EOF");
    // Cuts the file after each byte. Every shorter piece has to be refused with a message that
    // names the file and a line, never with a crash or a half-read drawing.
    for (std::size_t size = 0; size < whole.size(); ++size)
        ASSERT_THAT(refusalOf(whole.substr(0, size)), testing::StartsWith("plan.dxf:")) << size;
}

// Spoils six lines in each of 200 rounds. A refusal is fine; a file that is accepted must stand up
// to picking, and its save must be readable again.
TEST_F(Dxf, ADamagedFileIsRefusedOrFullyUsable)
{
    const auto lines = split(saved(BareDrawing(smallPlan).drawing), "\n");
    const std::string oddities[] = {"", "0", "-1", "1e308", "2147483647", "*Model_Space"};
    std::mt19937 random(1);
    for (int round = 0; round < 200; ++round) {
        auto damaged = lines;
        for (int i = 0; i < 6; ++i) {
            const std::size_t line = random() % (lines.size() - 1);
            const std::size_t other = random() % (lines.size() / 2) * 2 + line % 2;
            damaged[line] = random() % 2 ? oddities[random() % std::size(oddities)] : lines[other];
        }
        std::unique_ptr<Drawing> drawing;
        if (attempt([&] { drawing = parseDxf(join(damaged, "\n"), "plan.dxf"); })) {
            workbench::pick(*drawing, {1, 1}, 10);
            EXPECT_EQ(refusalOf(saved(*drawing)), "") << round;
        }
    }
}

TEST_F(Dxf, AFailedSaveLeavesThePreviousFile)
{
    writeFile("plan.dxf", "vorher");
    const BareDrawing plan(smallPlan);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Lowers just the soft limit. The hard one stays, as a process without special rights could
    // not raise it again.
    const rlimit tight{1000, usual.rlim_max};
    // Going over the limit sends this signal, which would end the process. Ignored, it lets the
    // write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    // The failure comes back as false, so the usual limit is restored before anything else is
    // written or checked.
    const bool written = attempt([&] { writeDxf(plan.drawing, "plan.dxf"); });
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(written) << "on a full disk";
    // A second way to fail: the drawing itself holds a radius that cannot be saved. This too must
    // leave the old file alone.
    plan.drawing.add(newEntity(plan.drawing, Circle{.radius = Extent::endless}));
    EXPECT_THROW(writeDxf(plan.drawing, "plan.dxf"), HostError);
    EXPECT_EQ(readFile("plan.dxf"), "vorher");
    // Just plan.dxf may be left, so neither failed save has left a partial file beside it.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(".")), 1);
}

} // namespace
} // namespace vexa::test
