// The real program, as a shell sees it.
#include "tests/support/places.h"
#include "workbench/system/atomic_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;
using workbench::readFile;
using workbench::writeFile;

// The macro is a string literal that joins its neighbours. The single quotes keep a path with
// spaces in one piece, and the trailing space lets arguments follow.
const std::string vexa = "'" VEXA_PROGRAM "' ";
// The home is relative and so lies in the scratch folder of the test. This constant must stay
// below the one it is built from, since constants of a file are initialised in order.
const std::string headless = vexa + "--headless --home home ";
const std::string drawLine = "command LINE\n> 0,0\n> 5,5\n>\n";

struct Outcome {
    int status = 0;
    std::string out;
    std::string error;
};

class Program : public testing::Test {
protected:
    static Outcome shell(const std::string& command)
    {
        // The parentheses make the redirections cover the whole command, pipes and lists included.
        // Input comes from /dev/null, so a program that reads it meets the end at once instead of
        // waiting for a terminal.
        const int status = std::system(("(" + command + ") </dev/null >out.txt 2>error.txt").c_str());
        // In a pipe this is the status of the last command. The two files are overwritten by the
        // next call, so their text is read here.
        return {WEXITSTATUS(status), readFile("out.txt"), readFile("error.txt")};
    }

    // The start comes before the option, so it can carry a drawing, more options or a shell prefix
    // such as a limit.
    static Outcome script(const std::string& text, const std::string& start = headless)
    {
        writeFile("steps.txt", text);
        return shell(start + " --script steps.txt");
    }

    static std::vector<std::string> filesIn(const std::string& folder)
    {
        // The order of a directory listing is unspecified, so lists of several names need a
        // comparison that ignores order.
        std::vector<std::string> names;
        for (const auto& file : fs::directory_iterator(folder))
            names.push_back(file.path().filename());
        return names;
    }

    ScratchFolder folder;
};

TEST_F(Program, UsageIsExplainedAndWrongUsageIsStatusTwo)
{
    EXPECT_THAT(shell(vexa + "--help").out, StartsWith("usage: vexa [DRAWING] [--script FILE]"));
    EXPECT_EQ(shell(vexa + "--version").out, "vexa 4.8.0\n");
    // In turn: an unknown option, an option without its value, an empty home and a second drawing.
    for (const char* arguments : {"--bogus", "--script", "--home ''", "a.dxf b.dxf"}) {
        const Outcome outcome = shell(headless + arguments);
        EXPECT_EQ(outcome.status, 2) << arguments;
        EXPECT_THAT(outcome.error, StartsWith("vexa: "));
    }

    // Both display variables are removed and the platform is fixed, so the result is the same on a
    // desktop and on a server. That no home appears shows that the refusal comes before anything
    // is written.
    const Outcome noDisplay =
        shell("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " + vexa + "--home home");
    EXPECT_EQ(noDisplay.status, 2);
    EXPECT_EQ(noDisplay.error,
              "vexa: there is no display; use --headless with --script FILE (see vexa --help)\n");
    EXPECT_FALSE(fs::exists("home"));
}

TEST_F(Program, AScriptFromAPipePrintsTheCommandLineAndSavesOnlyWhenTold)
{
    // Byte order mark, umlauts, CRLF and a blank line at once. A carriage return that was not
    // stripped would end up in the file name of the last line.
    writeFile("steps.txt", "\xEF\xBB\xBF# Übung\r\n\r\ncommand (+ 1 2)\r\nsave Plan Süd.dxf\r\n");
    // Both ends of the program are pipes. The status would be that of the last cat, so only the
    // streams are checked.
    const Outcome outcome = shell("cat steps.txt | " + headless + "--script - | cat");
    EXPECT_EQ(outcome.out, "Befehl: (+ 1 2)\n3\n");
    EXPECT_EQ(outcome.error, "");

    const std::string saved = readFile("Plan Süd.dxf");
    // Opens the drawing and changes it without a save step; the file must keep its bytes.
    EXPECT_EQ(script(drawLine, headless + "'Plan Süd.dxf'").status, 0);
    EXPECT_EQ(readFile("Plan Süd.dxf"), saved);
}

TEST_F(Program, AFailingLineIsNamedAndEndsTheScript)
{
    const Outcome outcome = script("command (+ 1 2)\n\n# nichts\nclick CMD_Nirgends\nsave plan.dxf");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.error, "steps.txt:4: there is no control CMD_Nirgends\n");
    EXPECT_THAT(outcome.out, HasSubstr("3\n"));
    EXPECT_FALSE(fs::exists("plan.dxf"));
}

TEST_F(Program, WhatCannotBeOpenedIsNamedWithStatusOne)
{
    // The length is given because the text contains NUL bytes, at which a plain literal would be
    // cut off after AC1018: 6 characters, 5 zeros and the final 1 make 12.
    writeFile("binär.dwg", std::string("AC1018\0\0\0\0\0\1", 12));
    writeFile("halb.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nzwölf\n");
    // A plain file, below which no home folder can be created.
    writeFile("datei", "");
    for (const auto& [arguments, message] : {std::pair{"fehlt.dxf", "fehlt.dxf: "},
                                             {"binär.dwg", "ASCII"},
                                             {"halb.dxf", "halb.dxf:8: "},
                                             {"--script fehlt.txt", "fehlt.txt: "},
                                             {"--home datei/home", "datei/home: "}}) {
        const Outcome outcome = shell(headless + arguments);
        EXPECT_EQ(outcome.status, 1) << arguments;
        EXPECT_THAT(outcome.error, HasSubstr(message));
    }
}

TEST_F(Program, ASaveThatRunsOutOfSpaceKeepsThePreviousFile)
{
    fs::create_directory("pläne");
    ASSERT_EQ(script("save pläne/plan.dxf").status, 0);
    const std::string before = readFile("pläne/plan.dxf");

    // The limit on file size stands in for a full disk. Exceeding it raises SIGXFSZ, which ends a
    // process by default, so status 1 with a message also shows that the program outlives the
    // signal.
    const Outcome outcome = script(drawLine + "save pläne/plan.dxf", "ulimit -f 2; " + headless);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.error, StartsWith("steps.txt:5: pläne/plan.dxf: "));
    EXPECT_EQ(readFile("pläne/plan.dxf"), before);
    // A temporary file left beside the plan would show up here.
    EXPECT_THAT(filesIn("pläne"), testing::ElementsAre("plan.dxf"));
}

TEST_F(Program, ADrawingOfTheLongestNamesIsSavedAndPictured)
{
    // 238 bytes, where the file system takes 255 a name.
    std::string name;
    // Two bytes each in UTF-8 make 234, and the ending adds 4. That leaves 17 bytes for whatever a
    // save adds to the name of a temporary file. The second save below also covers replacing a
    // file that exists.
    for (int i = 0; i < 117; ++i)
        name += "ä";
    const Outcome outcome = script(drawLine + "save " + name + ".dxf\nscreenshot drawing " + name +
                                   ".png\nsave " + name + ".dxf");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.error, "");
    EXPECT_THAT(filesIn("."), testing::UnorderedElementsAre(name + ".dxf", name + ".png", "home", "steps.txt",
                                                            "out.txt", "error.txt"));
}

TEST_F(Program, TheAddinFolderIsCopiedWholeAndOnceAndThenIsTheUsers)
{
    // Without --home the program works below XDG_DATA_HOME, in the folder vexa.
    const std::string start = "XDG_DATA_HOME=$PWD/daten " + vexa + "--headless";
    // The limit breaks off the copying, and no partial folder may remain, or the next start could
    // take it for a complete one.
    EXPECT_EQ(shell("ulimit -f 1; " + start).status, 1);
    EXPECT_THAT(filesIn("daten/vexa"), testing::IsEmpty());

    EXPECT_EQ(script("set TXT_Config_DezimalPlacesHeight 3", start).status, 0);
    // The byte E4 is the ä of the old code page, so the file was copied without conversion.
    EXPECT_THAT(readFile("daten/vexa/addin/Funktionen.VUF"),
                HasSubstr("Gel\xE4nde-, S = sonstige Funktion\r\n"));
    // A file that the user deletes must not come back: the next start still knows the setting 3
    // but lists no functions from the file.
    fs::remove("daten/vexa/addin/Funktionen.VUF");
    EXPECT_EQ(script("print TXT_Config_DezimalPlacesHeight\nprint COMB_Ind_Function(0)", start).out,
              "3\n--- keine Funktion ---\n");
}

TEST_F(Program, ACopyOfTheAddinFolderThatAKilledProgramLeftGoesAndNothingElseOfTheUsers)
{
    std::vector<std::string> ended; // processes
    // Each shell prints its own process number and has ended by the time it is read. Going through
    // stoi drops the line break.
    for (int i = 0; i < 4; ++i)
        ended.push_back(std::to_string(std::stoi(shell("sh -c 'echo $$'").out)));
    const std::string mark = "/.vexa-unfinished";
    const auto copy = [&](const std::string& name, bool marked) {
        fs::create_directories("home/" + name + "/Symbols");
        writeFile("home/" + name + "/Symbols/Baum.dwg", "Baum");
        if (marked)
            writeFile("home/" + name + mark, "");
        return name;
    };
    const std::string abandoned = copy("addin." + ended[0] + ".tmp", true);
    // Each entry departs from the abandoned copy in one respect, such as a living process, a
    // missing mark, a capital letter, a leading zero or a longer ending. Index 7 is locked below,
    // and the last one becomes a link, so both positions matter.
    std::vector<std::string> kept = {
        copy("addin." + std::to_string(getpid()) + ".tmp", true), // of a program that still runs
        copy("addin." + ended[1] + ".tmp", false),                // the user's own
        copy("Addin." + ended[0] + ".tmp", true),
        copy("addin." + ended[0] + ".tmp.alt", true),
        copy("addin.0" + ended[0] + ".tmp", true),
        copy("addin." + ended[0] + "x.tmp", true),
        copy("addin..tmp", true),
        copy("addin." + ended[2] + ".tmp", true),
        "addin." + ended[3] + ".tmp",
    };
    // A program that is still copying holds a lock, whatever its number.
    const int lock = open(("home/" + kept[7] + mark).c_str(), O_RDONLY);
    // The lock belongs to the open descriptor, which therefore stays open until the program has
    // ended.
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    fs::create_directory("meins");
    writeFile("meins" + mark, "");
    // The target is relative to the folder of the link, so it means the marked folder beside home.
    // Clearing up must neither remove the link nor reach through it.
    fs::create_directory_symlink("../meins", "home/" + kept.back());

    const Outcome outcome = shell(headless);
    close(lock);
    EXPECT_EQ(outcome.status, 0) << outcome.error;
    EXPECT_TRUE(fs::exists("home/addin/Symbols"));
    EXPECT_FALSE(fs::exists("home/addin" + mark));
    EXPECT_FALSE(fs::exists("home/" + abandoned));
    // Either file proves survival, because the link leads only to a mark and the unmarked copy has
    // only the symbol.
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists("home/" + name + mark) || fs::exists("home/" + name + "/Symbols/Baum.dwg"))
            << name;
    EXPECT_TRUE(fs::exists("meins" + mark));
}

TEST_F(Program, OptionsSwitchTheTerrainOffAndTheThemesOn)
{
    const std::string faces = "click CMD_DGMSurface(1)";
    EXPECT_EQ(script(faces).status, 0);
    EXPECT_THAT(script(faces, headless + "--no-terrain").error, HasSubstr("is disabled"));

    // A page that is switched on is refused for another reason.
    for (const std::string page : {"click pageThemes", "new\nclick configThemes"}) {
        EXPECT_THAT(script(page).error, HasSubstr("is disabled"));
        EXPECT_THAT(script(page, headless + "--themes").error, HasSubstr("is no button"));
    }
}

TEST_F(Program, TheInstalledProgramFindsItsStarterData)
{
    // Started through a link outside the installation, the program must look for its data beside
    // the real file, not beside the link.
    ASSERT_EQ(shell("cmake --install '" VEXA_BUILD "' --prefix $PWD/opt && ln -s opt/bin/vexa link").status,
              0);
    // Added before the first start with this home, so the entry can only come from the installed
    // folder.
    writeFile("opt/share/vexa/addin/Zusatz.VUF", "S;Installiert");
    EXPECT_EQ(script("print COMB_Ind_Function(3)", "./link --headless --home home").out, "Installiert\n");
}

TEST_F(Program, AnOrdinaryUserWorksWithAWriteProtectedInstallation)
{
    // The capital X grants execution only for folders and for files that are already executable.
    // The scratch folder is opened to all because another user may write to it below.
    ASSERT_EQ(
        shell("cmake --install '" VEXA_BUILD "' --prefix $PWD/opt && chmod -R a+rX,a-w opt && chmod 777 .")
            .status,
        0);
    // Permissions do not hold root back, so under root the program runs with an unprivileged
    // number.
    const std::string user = getuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string start =
        user + "env -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME=$PWD opt/bin/vexa --headless";

    const Outcome outcome = script(drawLine + "screenshot F_Main bild.png\nsave plan.dxf", start);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.error, "");
    // The copy must be writable although its source is not: one file is appended to, then the
    // whole folder is removed.
    EXPECT_EQ(shell(user + "sh -c 'cd .local/share/vexa/addin && echo >>Vexa30.dwt && rm -r ../addin'").error,
              "");

    const std::string saved = readFile("plan.dxf");
    // The folder stays writable, so replacing the file by a rename would succeed in spite of its
    // mode. The save has to respect the protection itself.
    fs::permissions("plan.dxf", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_THAT(script("save plan.dxf", start).error, StartsWith("steps.txt:1: plan.dxf: "));
    EXPECT_EQ(readFile("plan.dxf"), saved);

    // Deleting entries needs write permission on their folder, hence the chmod first.
    shell("chmod -R u+w opt && rm -r opt/share");
    EXPECT_THAT(shell(start + " --home anderswo").error, HasSubstr("opt/share/vexa/addin: Die Startdaten"));
}

TEST_F(Program, AnOutsideReaderFindsTheChosenScaleOnModelSpace)
{
    // The second file comes from a drawing that was read back, so the scale must survive loading
    // as well as saving.
    ASSERT_EQ(script("set COMB_DWGProperties_MassStab 500\nsave a.dxf\nopen a.dxf\nsave b.dxf").status, 0);
    writeFile("scale.py", R"(import ezdxf
for name in "a.dxf", "b.dxf":
    tags = ezdxf.readfile(name).modelspace().block_record.get_xdata("VexaDWG")
    print([tag.code for tag in tags], tags[0].value)
)");
    const Outcome outcome = shell("/usr/bin/python3 scale.py");
    // Group code 1040 marks a real number and 1000 a string, so the scale has to come first.
    EXPECT_EQ(outcome.out, "[1040, 1000] 500.0\n[1040, 1000] 500.0\n") << outcome.error;
}

TEST_F(Program, AScriptMayBeANamedPipeAndBoxesAreOnStandardOutput)
{
    writeFile("steps.txt", "set TXT_Config_TextLesbarFunction\nclick CMD_Point_Textlesbar\ncommand (car");
    // Opened by its path, a pipe has no size to ask for and cannot be rewound. Messages name that
    // path.
    const Outcome outcome = shell("cat steps.txt | " + headless + "--script /dev/stdin");
    EXPECT_EQ(outcome.out,
              "[Vexa16 - Hinweis] Bitte Konfigurationsdatei für 'TextLesbar' angeben\nBefehl: (car\n");
    EXPECT_THAT(outcome.error, StartsWith("/dev/stdin:3: Unvollständiger Ausdruck"));
    EXPECT_EQ(outcome.status, 1);
}

} // namespace
} // namespace vexa::test
