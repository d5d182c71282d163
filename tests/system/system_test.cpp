/*
 * Runs the workbench's system layer against real files: path translation, text encodings, atomic
 * replacement, settings, sealed secrets and SQLite transactions. The tests use relative names and
 * compare whole listings of ".", so each relies on starting in an empty working directory, which
 * the fixture's folder stands for. Most write raw bytes, go through the class under test and then
 * look at the bytes or names left on disk. Refusals are expected as HostError.
 */
#include "tests/support/places.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/disk_files.h"
#include "workbench/system/paths.h"
#include "workbench/system/secrets.h"
#include "workbench/system/settings_file.h"
#include "workbench/system/sqlite.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;
using namespace workbench;

// Mode 0600, expected of a replaced file that had it before and of a new key file.
constexpr auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;

class System : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this exists before the body runs and goes
    // after it.
    ScratchFolder folder;
};

TEST_F(System, WindowsPathsFindTheFileThatIsMeant)
{
    // Two names that differ only in case can stand side by side here. Then the exact spelling
    // decides, and ignoring case is the fallback.
    makeFolders("Pläne/Süd");
    for (const char* name : {"Pläne/Süd/Mast.dwg", "Pläne/a.txt", "Pläne/A.TXT"})
        writeFile(name, "");
    EXPECT_EQ(nativePath("PLÄNE\\süd\\\\MAST.DWG"), "Pläne/Süd/Mast.dwg");
    // Parts that exist take their spelling from the disk. "Neu\Datei.asc" does not exist and keeps
    // the caller's, with only the separator changed, and ".." stays in the path.
    EXPECT_EQ(nativePath("pläne/SÜD/../Neu\\Datei.asc"), "Pläne/Süd/../Neu/Datei.asc");
    EXPECT_EQ(nativePath("pläne\\a.txt"), "Pläne/a.txt");
    EXPECT_EQ(nativePath("pläne\\A.TXT"), "Pläne/A.TXT");
    EXPECT_EQ(nativePath("c:\\"), "/");
    // Here the text alone is worked on: "." goes, and "b/.." cancels out.
    EXPECT_EQ(windowsPath("/a/./b/../c d"), "C:\\a\\c d");
    // A relative name is completed from the working directory on the way out, and its case is
    // corrected on the way back.
    EXPECT_EQ(nativePath(windowsPath("pläne")), fs::absolute("Pläne"));

    // The link's target counts from the link's own folder, so it leads back to the parent. It
    // opens as a folder and still must not be listed, or a walk down the tree would run in
    // circles.
    fs::create_directory_symlink("..", "Pläne/zurück");
    EXPECT_THAT(DiskFiles().SubFolders("PLÄNE"), testing::ElementsAre(windowsPath("Pläne/Süd")));
}

TEST_F(System, TextFilesAreWindows1252WithAnyLineEnd)
{
    DiskFiles files;
    // The literal is split after \xFC because the "d" that follows is a hex digit and would become
    // part of the escape. CR LF, LF and a lone CR each end a line, "\n\n" gives an empty one, and
    // the last "d" counts without any line end.
    writeFile("a.txt", "S\xFC"
                       "d\r\n\x80\r\nb\n\nc\rd");
    const auto lines = files.ReadLines("A.TXT");
    EXPECT_THAT(lines, testing::ElementsAre("Süd", "€", "b", "", "c", "d"));
    // Writing under the other case has to reach a.txt itself. Every line gets CR LF, the last one
    // too.
    files.WriteLines("A.TXT", {lines[0], lines[1]});
    EXPECT_EQ(readFile("a.txt"), "S\xFC"
                                 "d\r\n\x80\r\n");
    EXPECT_THROW(files.ReadLines("."), HostError);
    // No file is spelled "A.txt", yet the copy must be refused, since with case ignored that name
    // already means a.txt.
    EXPECT_THROW(files.CopyFile("a.txt", "A.txt", false), HostError);
}

TEST_F(System, TextFilesInUtf8AreReadByCharacters)
{
    // The UTF-8 byte order mark. It must not turn up in the first line, whichever encoding is
    // found.
    const std::string mark = "\xEF\xBB\xBF";
    // A file counts as UTF-8 if all of it is valid and it has the mark or a character beyond
    // ASCII; plain "Plan" stays Windows-1252. "\xC3" is a sequence cut short and "\xED\xA0\x80" an
    // encoded surrogate, both invalid. Octal escapes end after three digits, so a following "b" or
    // "e" is not drawn in as it would be after \x.
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
        TextEncoding encoding;
    } cases[] = {
        // The source is UTF-8, and so are its literals.
        {mark + "Größe\r\n€", {"Größe", "€"}, TextEncoding::Utf8},
        {"Größe\nŁódź", {"Größe", "Łódź"}, TextEncoding::Utf8},
        {mark + "Plan", {"Plan"}, TextEncoding::Utf8},
        // One byte that is no UTF-8 makes the whole file Windows-1252, and its mark is no text either.
        {"Größe\n\334berflur", {"GrÃ¶ÃŸe", "Überflur"}, TextEncoding::Windows1252},
        {mark + "Stra\337e\nGröße", {"Straße", "GrÃ¶ÃŸe"}, TextEncoding::Windows1252},
        {"\xC3", {"Ã"}, TextEncoding::Windows1252},
        {"\xED\xA0\x80", {"í\u00A0€"}, TextEncoding::Windows1252},
        {"Plan", {"Plan"}, TextEncoding::Windows1252},
    };
    DiskFiles files;
    for (const auto& [bytes, lines, encoding] : cases) {
        writeFile("a.txt", bytes);
        const TextFile read = files.ReadText("a.txt");
        EXPECT_EQ(read.lines, lines) << bytes;
        EXPECT_EQ(read.encoding, encoding) << bytes;
        EXPECT_EQ(files.ReadLines("a.txt"), lines) << bytes;
    }

    // What was read as UTF-8 is written so again where asked, and in Windows-1252 otherwise.
    files.WriteText("a.txt", {"Łódź", "Größe"}, TextEncoding::Utf8);
    // Written without a mark. The file is still recognised when read again, because its characters
    // go beyond ASCII.
    EXPECT_EQ(readFile("a.txt"), "Łódź\r\nGröße\r\n");
    files.WriteLines("a.txt", {"Größe"});
    EXPECT_EQ(readFile("a.txt"), "Gr\366\337e\r\n");
}

TEST_F(System, AReplacedFileKeepsItsPermissionsAndItsLinks)
{
    writeFile("plan.dxf", "alt", 0600);
    fs::create_symlink("plan.dxf", "link.dxf");
    // The temporary object is destroyed at the end of this statement without a commit, so what it
    // wrote must vanish and the old text stay.
    AtomicFile("link.dxf").write("abgebrochen");
    EXPECT_EQ(readFile("plan.dxf"), "alt");

    writeFile("link.dxf", "neu");
    EXPECT_EQ(readFile("plan.dxf"), "neu");
    EXPECT_EQ(fs::status("plan.dxf").permissions(), ownerOnly);
    // Just the plan and its link: neither the dropped write nor the finished one may leave a
    // temporary behind.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 2);

    // The link now points at nothing. Saving through it has to create its target again and not
    // fail.
    fs::remove("plan.dxf");
    writeFile("link.dxf", "wieder da");
    EXPECT_EQ(readFile("plan.dxf"), "wieder da");
    EXPECT_THROW(writeFile(".", ""), HostError);
}

TEST_F(System, ASaveRemovesWhatKilledSavesLeftAndNothingElse)
{
    // What a killed save of ours leaves holds no lock; one in progress holds its lock.
    const std::string abandoned = temporaryName("plan.dxf");
    const std::string inProgress = temporaryName("plan.dxf");
    const std::string linked = temporaryName("plan.dxf");
    const std::string pointing = temporaryName("plan.dxf");
    std::string misnamed = temporaryName("plan.dxf");
    // Changes the last character to one that surely differs, so that the name looks right but its
    // check does not fit.
    misnamed.back() = misnamed.back() == '0' ? '1' : '0';
    // Each name lacks one sign of an abandoned save: it is locked, has a second hard link, is a
    // symbolic link, fails its check, follows another pattern or belongs to another file.
    // "plan.dxf" must stay first, because writing it already clears leftovers, and the unlocked
    // temporaries below it would go too.
    const std::vector<std::string> kept = {"plan.dxf",
                                           inProgress,
                                           linked,
                                           "sicherung.dxf",
                                           pointing,
                                           misnamed,
                                           "plan.dxf.alt",
                                           "plan.dxf.20241231.tmp",
                                           "plan.dxf.0badf00d.tmp",
                                           "plan.dxf." + abandoned.substr(abandoned.size() - 8) + ".tmp",
                                           temporaryName("nebenan.dxf")};
    // The two names left out are made as links just below.
    for (const std::string& name : kept)
        if (name != "sicherung.dxf" && name != pointing)
            writeFile(name, "halb");
    fs::create_hard_link(linked, "sicherung.dxf");
    fs::create_symlink("plan.dxf.alt", pointing);
    writeFile(abandoned, "von einem abgebrochenen Speichern");
    // The lock belongs to this open descriptor, so it must stay open until both saves are done. A
    // lock taken through another descriptor conflicts with it even within one process, which lets
    // the test play both programs.
    const int writer = open(inProgress.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);

    // A second save of the same file runs while this one is open. It must leave this one's
    // temporary alone, or the commit would have nothing to put in place. The later commit wins,
    // hence "erster".
    AtomicFile first("plan.dxf");
    first.write("erster");
    writeFile("plan.dxf", "zweiter");
    first.commit();
    close(writer);
    EXPECT_EQ(readFile("plan.dxf"), "erster");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("."))
        left.push_back(entry.path().filename());
    EXPECT_THAT(left, testing::UnorderedElementsAreArray(kept));
}

TEST_F(System, TheTemporaryOfALongNameFitsBesideItAndIsStillKnownByItsCheck)
{
    // 116 umlauts of two bytes make 232. A temporary's dot, mark and 16 closing characters take
    // 23, and 232 + 23 is just the 255 bytes that a file name may have.
    std::string umlauts;
    for (int i = 0; i < 116; ++i)
        umlauts += "ä";
    // The first two share the part of their names that fits into a temporary's, the third cuts an umlaut.
    const std::string plan = umlauts + "ä.dxf";
    const std::string beside = umlauts + "xy.dxf";
    for (const std::string& name : {plan, beside, "a" + umlauts + "ä.dxf", std::string(255, 'x')}) {
        const std::string temporary = temporaryName(name);
        EXPECT_LE(temporary.size(), 255u) << name;
        const std::string mark = ".vexa-";
        // Works back from the temporary's length to how much of the name was kept: 232 bytes for
        // the first two, 231 for the third, where byte 232 would split an "ä".
        const std::size_t stem = temporary.size() - 1 - mark.size() - 16;
        EXPECT_EQ(temporary.substr(0, 1 + stem + mark.size()), "." + name.substr(0, stem) + mark) << name;
        // A byte of the form 10xxxxxx continues a UTF-8 character, so the first byte left out must
        // not be one.
        EXPECT_NE(static_cast<unsigned char>(name[stem]) & 0xC0, 0x80) << name;
    }

    const std::string abandoned = temporaryName(plan);
    std::string misnamed = temporaryName(plan);
    misnamed.back() = misnamed.back() == '0' ? '1' : '0';
    // The temporary of the other file begins exactly like one of the plan's. Only its check tells
    // them apart, and it has to survive the save.
    const std::vector<std::string> kept = {plan, misnamed, temporaryName(beside)};
    for (const std::string& name : {abandoned, misnamed, kept.back()})
        writeFile(name, "halb");
    writeFile(plan, "neu");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("."))
        left.push_back(entry.path().filename());
    EXPECT_THAT(left, testing::UnorderedElementsAreArray(kept));
}

TEST_F(System, SettingsKeepAnyTextAndThoseOfAnotherRunningProgram)
{
    // Holds what could upset an INI file: brackets, "=", a line end, "%" sequences and a zero
    // byte. The length is given because the text would otherwise end at that zero.
    const std::string awkward(" [a]=b\r\n%0A ü\0%00", 18);
    SettingsFile first("settings.ini");
    // Opened before the first has saved, so it does not know that entry. Its flush must add to
    // what is on disk by then and not replace it.
    SettingsFile second("settings.ini");
    first.SaveSetting({"VEXA16", "4", "F_Main\\TXT(1)"}, awkward);
    first.flush();
    second.SaveSetting({"VEXA16", "4", "Form_X"}, "15");
    second.flush();

    const SettingsFile again("settings.ini");
    EXPECT_EQ(again.damage(), std::nullopt);
    // Names are found whatever their case, and the value comes back byte for byte.
    EXPECT_EQ(again.GetSetting({"vexa16", "4", "f_main\\txt(1)"}), awkward);
    EXPECT_EQ(again.GetSetting({"VEXA16", "4", "Form_X"}), "15");
    EXPECT_EQ(again.GetSetting({"VEXA16", "3", "Form_X"}), std::nullopt);
}

TEST_F(System, ADamagedSettingsFileIsSetAsideAndNothingOfItCounts)
{
    // The third line has no "=" and spoils the file. The entry above it is well formed but must
    // not count either.
    const std::string damaged = "[VEXA16\\4]\nForm_X=15\nkein Eintrag\n";
    writeFile("settings.ini", damaged);
    SettingsFile settings("settings.ini");
    EXPECT_THAT(settings.damage(), testing::Optional(testing::StartsWith("settings.ini:3: ")));
    EXPECT_EQ(settings.GetSetting({"VEXA16", "4", "Form_X"}), std::nullopt);

    settings.SaveSetting({"VEXA16", "4", "Form_Y"}, "30");
    settings.flush();
    EXPECT_EQ(readFile("settings.ini"), "[VEXA16\\4]\nForm_Y=30\n");
    EXPECT_EQ(readFile("settings.ini.bak"), damaged);

    // One that was set aside before is never overwritten.
    for (const int number : {1, 2, 3}) {
        // The number makes each damaged file different, so that one put under the wrong name or
        // over another would show.
        writeFile("settings.ini", damaged + std::to_string(number));
        const std::string aside = fmt::format("settings.ini.bak.{}", number);
        EXPECT_THAT(SettingsFile("settings.ini").damage(), testing::Optional(testing::EndsWith(aside + ".")));
    }
    EXPECT_EQ(readFile("settings.ini.bak"), damaged);
    for (const int number : {1, 2, 3})
        EXPECT_EQ(readFile(fmt::format("settings.ini.bak.{}", number)), damaged + std::to_string(number));

    // Where there is no room beside, the file stays as it is.
    for (int number = 4; number < 100; ++number)
        writeFile(fmt::format("settings.ini.bak.{}", number), "");
    writeFile("settings.ini", damaged);
    SettingsFile stuck("settings.ini");
    EXPECT_THAT(stuck.damage(),
                testing::Optional(testing::HasSubstr(
                    "Es gelten die Vorgaben, und Änderungen werden nicht gespeichert: die Datei bleibt, wie "
                    "sie ist, da sie sich nicht beiseitelegen lässt (settings.ini.bak bis "
                    "settings.ini.bak.99 gibt es schon).")));
    // Saving still raises no error, but the damaged file must stay as it is, since no copy of it
    // exists elsewhere.
    stuck.SaveSetting({"VEXA16", "4", "Form_Y"}, "30");
    stuck.flush();
    EXPECT_EQ(readFile("settings.ini"), damaged);
}

TEST_F(System, ASecretOpensOnlyWithTheUsersKey)
{
    KeyFileProtection mine("mine.key");
    KeyFileProtection other("other.key");
    std::string sealed = mine.Protect("Kennwört");
    // Sealing the same text twice gives different results, so equal secrets cannot be told by
    // comparing them.
    EXPECT_NE(sealed, mine.Protect("Kennwört"));
    // A new object opens the secret, so the key comes from the file and not from the object that
    // sealed it.
    EXPECT_EQ(KeyFileProtection("mine.key").Unprotect(sealed), "Kennwört");
    EXPECT_EQ(fs::status("mine.key").permissions(), ownerOnly);

    // Sealing something first makes sure that this one has a key of its own, so that the next line
    // meets a wrong key and not an absent one.
    other.Protect("");
    EXPECT_THROW(other.Unprotect(sealed), HostError);
    // Swaps in a letter that surely differs. An altered text must be refused, not opened as
    // something else.
    sealed[40] = sealed[40] == 'A' ? 'B' : 'A';
    for (const std::string& damaged : {sealed, std::string("QUJD"), std::string("?")})
        EXPECT_THROW(mine.Unprotect(damaged), HostError);

    writeFile("mine.key", "kurz");
    EXPECT_THAT([&] { mine.Protect(""); },
                testing::ThrowsMessage<HostError>(testing::StartsWith("mine.key: ")));
}

TEST_F(System, AFailedTransactionLeavesNothing)
{
    SqliteFile file("a.sqlite", SqliteFile::Access::Create);
    // Created outside the transaction, so the table outlives the rollback and can be queried
    // below.
    file.run("CREATE TABLE t (a UNIQUE)");
    const auto insertTwice = [&] {
        for (int i = 0; i < 2; ++i)
            file.run("INSERT INTO t VALUES (?)", {"x"});
    };
    // The first insert succeeds and the second breaks UNIQUE. The error must reach the caller, and
    // the first row must be gone as well.
    EXPECT_THROW(file.transaction(insertTwice), HostError);
    EXPECT_THAT(file.run("SELECT a FROM t"), testing::IsEmpty());
}

} // namespace
} // namespace vexa::test
