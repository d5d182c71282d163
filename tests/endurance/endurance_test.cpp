/*
 * Runs the add-in as a whole, once under random use and once with file writes that are cut off.
 * Both fixtures begin with takeTheTour(), which empties the current folder and rebuilds the
 * example's plan there, so the tests belong in a scratch folder and use relative paths throughout.
 * RandomUse takes its steps from a RandomUser and compares the drawing's state before and after
 * each. InterruptedWriting lowers the process's limit on file size before the save or export, then
 * checks that the earlier file still has its old text.
 */
#include "foundation/scopes.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "terrain_profiles/profiles/settings.h"
#include "tests/endurance/random_user.h"
#include "tests/support/addin_test.h"
#include "tests/support/dxf_check.h"
#include "workbench/dxf/dxf.h"
#include "workbench/system/atomic_file.h"

#include <QApplication>
#include <QWidget>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;
using workbench::Handle;
using workbench::readFile;

// Only an unset variable gives the usual value. std::stoi reads the leading number of a set one
// and throws where there is none, as with an empty text.
int fromEnvironment(const char* name, int usual)
{
    const char* text = std::getenv(name);
    return text ? std::stoi(text) : usual;
}

bool startsWithAny(std::string_view text, std::initializer_list<std::string_view> starts)
{
    return std::ranges::any_of(starts, [&](std::string_view start) { return text.starts_with(start); });
}

/// The dialog for cross sections takes the main dialog's place.
bool isDialogShown()
{
    return std::ranges::any_of(QApplication::topLevelWidgets(), [](const QWidget* window) {
        return window->isVisible() &&
               (window->objectName() == "F_Main" || window->objectName() == "F_Profil");
    });
}

class Endurance : public AddinTest {
protected:
    /// Starts afresh, on the example's finished plan.
    void takeTheTour()
    {
        quit();
        for (const fs::path& entry : fs::directory_iterator("."))
            fs::remove_all(entry);
        fs::create_directory("out");
        fs::copy(sourceFile("examples"), "examples");
        setup.themes = true;
        const std::string tour = readFile("examples/tour.script");
        // The line break in the pattern limits the replacement to the start of a line:
        // "\nscreenshot a" becomes "\n# a", and the word elsewhere in a line stays.
        run(replaceAll(replaceAll(tour, "build/release/share/vexa", "home"), "\nscreenshot", "\n#"));
    }
};

class RandomUse : public Endurance {
protected:
    void work(unsigned seed, int steps)
    {
        constexpr std::size_t largestPlan = 10'000;
        takeTheTour();
        // Made only after the tour, because from here on the random user answers the prompts that
        // the tour's script has to answer itself. It goes at the end of work(), before the next
        // plan's tour.
        RandomUser user(*this, seed);
        // Stops at the first failed expectation, since later steps would only run on a state that
        // is already wrong.
        for (int i = 0; i < steps && !HasFailure(); ++i) {
            const std::string step = user.nextStep();
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << i << ": " << step);
            if (std::getenv("VEXA_RANDOM_TRACE"))
                std::cerr << step << '\n';
            take(step);
            // Model space may hold 10,000 objects; with one more, the tour's plan is opened in its
            // place. That goes through take() too, and so is checked like a step of the user's.
            if (drawing().count(drawing().modelSpace()) > largestPlan)
                take("open out/plan.dxf");
            clock.Wait(std::chrono::seconds(1));
        }
        run("save zufall.dxf");
        EXPECT_EQ(dxfFaults("zufall.dxf"), "") << "seed " << seed;
    }

private:
    // Takes one step and checks what it leaves behind. A step may well fail, as random input often
    // makes no sense; its failure text matters only for a save, but the checks on the state hold
    // either way.
    void take(const std::string& step)
    {
        const auto before = drawingState();
        // Read before the step: what the step creates gets handles from this one on.
        const Handle firstNew = drawing().handleSeed();
        const std::string failure = failureOf(step);

        EXPECT_TRUE(ObjectEvents_IsEnabled(cx()));
        EXPECT_TRUE(host().editor().isQuiescent());
        EXPECT_FALSE(cx().SavedActiveLayer);
        EXPECT_TRUE(isDialogShown());
        auto after = drawingState();
        // A point import makes current the layer it has to make, but keeps the rest.
        if (step.starts_with("click CMD_AsciiImport"))
            after.front() = before.front();
        // These steps may change the state, being about layers, another drawing, or a return to an
        // earlier state. The texts are compared as beginnings, so "open" covers both files that
        // are opened.
        if (!startsWithAny(step, {"open", "command LAYER", "command U", "command REDO"})) {
            EXPECT_EQ(after, before);
        }
        // The first handle was taken from the drawing before the step, so it says nothing about
        // one just opened. The other three are meant to draw lines or points.
        if (!startsWithAny(step, {"open", "command LINE", "click CMD_AcadCreatePoints",
                                  "click CMD_DrawSchnittLinien"})) {
            EXPECT_THAT(constructionAidsFrom(firstNew), IsEmpty());
        }
        if (step.starts_with("save")) {
            // ASSERT leaves take() on a failed save, so that no file from an earlier step is read
            // and compared in its place.
            ASSERT_EQ(failure, "");
            const auto saved = workbench::readDxf("zufall.dxf");
            EXPECT_EQ(saved->count(saved->modelSpace()), drawing().count(drawing().modelSpace()));
        }
    }

    /// What the add-in may change only while it works.
    std::vector<std::string> drawingState()
    {
        const auto system = doc().ActiveUCS();
        // The active layer has to stay first, because take() reaches it through front().
        std::vector<std::string> state = {doc().ActiveLayer()->Name(), doc().ActiveDimStyle()->Name(),
                                          system ? system->Name() : ""};
        // Settings of the drawing program that a command may switch for its own use and has to put
        // back, even when it is cancelled.
        for (const char* variable : {"EXPERT", "CMDECHO", "OSMODE", "AUNITS", "ATTDIA", "ATTREQ", "FILEDIA"})
            state.push_back(textOf(doc().GetVariable(variable)));
        return state;
    }

    /// The lines and points from that handle on that do not say what they are part of.
    std::vector<Handle> constructionAidsFrom(Handle first)
    {
        std::vector<Handle> aids;
        // Goes through the whole range of handles, from the first up to but without the seed: 50
        // to 53 looks at 50, 51 and 52. A handle may have no entity, hence the test for null; the
        // owner test leaves out what lies inside blocks.
        for (Handle handle = first; handle < drawing().handleSeed(); ++handle) {
            const workbench::Entity* entity = drawing().find(handle);
            if (entity && entity->owner == drawing().modelSpace() && entity->xdata.empty() &&
                (entity->as<workbench::Line>() || entity->tagsOf("POINT")))
                aids.push_back(handle);
        }
        return aids;
    }
};

// For a long run, set VEXA_RANDOM_STEPS and VEXA_RANDOM_SEED; VEXA_RANDOM_TRACE prints each step before it is
// taken. Each plan has a seed of its own, so that a fault is repeated without the plans before it.
TEST_F(RandomUse, BreaksNothing)
{
    constexpr int stepsPerPlan = 1000;
    int seed = fromEnvironment("VEXA_RANDOM_SEED", 1);
    // Divides the steps among plans: 2500 steps from seed 1 give seeds 1, 2 and 3 with 1000, 1000
    // and 500 steps. The last subtraction may go below zero, which ends the loop as well.
    for (int left = fromEnvironment("VEXA_RANDOM_STEPS", 500); left > 0 && !HasFailure();
         left -= stepsPerPlan)
        work(seed++, std::min(left, stepsPerPlan));
}

/// The parameter is what writes "ablage/alt.txt".
class InterruptedWriting : public Endurance, public testing::WithParamInterface<const char*> {
protected:
    // In bytes, and for each file by itself, not for all together. The earlier text fits into it;
    // what the steps write must be longer, or nothing is interrupted.
    static constexpr rlim_t freeSpace = 200;

    /// What the steps say where a write beyond the free space raises a signal, and then fails.
    std::string writeToFullDisk(sighandler_t onOverflow)
    {
        takeTheTour();
        fs::create_directory("ablage");
        writeText("ablage/alt.txt", "Stand von gestern");
        run("set TXT_AsciiImport_FileName ablage/alt.txt");
        const Entities all = entities();
        const auto profile = std::ranges::find_if(all, [](const auto& e) { return Profile_IsProfile(e); });
        // Without a profile in the plan the index equals the size, and at() throws instead of
        // letting the steps run on the wrong object.
        const std::string steps = replaceAll(GetParam(), "PROFILE", pick(all.at(profile - all.begin())));

        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        // Set up before the limit is lowered, so that the usual one returns on an exception too.
        // The tour and the earlier file come before that, as the limit would hit them as well.
        const AtScopeEnd restore([&] { setrlimit(RLIMIT_FSIZE, &usual); });
        // Only the soft limit is lowered. A hard limit once lowered could not be raised again
        // without privileges.
        const rlimit tight{freeSpace, usual.rlim_max};
        std::signal(SIGXFSZ, onOverflow);
        setrlimit(RLIMIT_FSIZE, &tight);
        try {
            return run(steps);
        } catch (const workbench::ScriptError& error) {
            return error.what();
        }
    }

    static std::vector<std::uintmax_t> sizesOfUnfinishedFiles()
    {
        std::vector<std::uintmax_t> sizes;
        for (const auto& entry : fs::directory_iterator("ablage"))
            if (entry.path().filename() != "alt.txt")
                sizes.push_back(entry.file_size());
        return sizes;
    }
};

// With the signal ignored, the write itself fails with an error, and the program lives on to
// report it and to clear up.
TEST_P(InterruptedWriting, AFullDiskIsReportedAndLeavesTheEarlierFile)
{
    EXPECT_THAT(writeToFullDisk(SIG_IGN), testing::ContainsRegex("Fehler beim|nicht geschrieben"));
    EXPECT_EQ(readText("ablage/alt.txt"), "Stand von gestern");
    EXPECT_THAT(sizesOfUnfinishedFiles(), IsEmpty());
}

TEST_P(InterruptedWriting, AKilledProgramLeavesTheEarlierFile)
{
    // A mere fork would wait for Qt's threads. The program starts anew, with its scratch folder inside ours.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The usual folder is captured here, before the next line changes TMPDIR; the two lines cannot
    // be swapped.
    const AtScopeEnd restore([usual = fs::temp_directory_path()] { setenv("TMPDIR", usual.c_str(), 1); });
    setenv("TMPDIR", folder.path().c_str(), 1);
    // SIGKILL cannot be caught, so the child ends in the middle of writing, without destructors or
    // any clearing up.
    ASSERT_EXIT(writeToFullDisk([](int) { std::raise(SIGKILL); }), testing::KilledBySignal(SIGKILL), "");

    // Finds the killed child's folder by its "ablage" and moves into it, so that the relative
    // paths below mean the child's files.
    for (const fs::path& entry : fs::directory_iterator(folder.path()))
        if (fs::exists(entry / "ablage"))
            fs::current_path(entry);
    EXPECT_EQ(readText("ablage/alt.txt"), "Stand von gestern");
    workbench::writeFile("ablage/alt.txt", "Stand von heute");
    EXPECT_THAT(sizesOfUnfinishedFiles(), IsEmpty()) << "the next save leaves nothing of the killed one";
}

// PROFILE is a placeholder that writeToFullDisk() replaces, since the profile can be picked only
// once the tour has drawn it.
INSTANTIATE_TEST_SUITE_P(
    SaveAndExports, InterruptedWriting,
    testing::Values("save ablage/alt.txt", "click CMD_AsciiExport\n> Ja\n> all\n>",
                    "click CMD_AcadProfil_CreationTools(9)\nPROFILE>\n> ablage/alt.txt"));

} // namespace
} // namespace vexa::test
