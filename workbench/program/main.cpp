// The program `vexa`.

#include "workbench/script/script.h"
#include "workbench/system/atomic_file.h"
#include "workbench/window/painter.h"
#include "workbench/window/window.h"

#include <QApplication>
#include <QScopeGuard>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace vexa::workbench {
namespace {

// The exit status for errors other than a wrong command line or a missing display, which give 2.
constexpr int failed = 1;
constexpr int wrongUsage = 2;

constexpr std::string_view usage =
    R"(usage: vexa [DRAWING] [--script FILE] [--headless] [--home DIR] [--no-terrain] [--themes]

  DRAWING        a DXF file; without one, a new drawing from the starter template
  --script FILE  run this script (- is standard input)
  --headless     needs no display; ends when the script ends; saves only on "save"
  --home DIR     the user's own files; default $XDG_DATA_HOME/vexa
  --no-terrain   behave as a host without the terrain package
  --themes       enable the two theme pages, which the add-in leaves switched off
  --help         show this text
  --version      show the version
)";

// A type of its own, so that main can tell a wrong command line from other errors, point to --help
// and return the other status.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    std::optional<std::string> drawing;
    std::optional<std::string> script;
    bool headless = false;
    bool help = false;
    bool version = false;
    Setup setup;
};

std::string environment(const char* name)
{
    return qEnvironmentVariable(name).toStdString();
}

// With XDG_DATA_HOME at /data this is /data/vexa. Unset and empty count the same and lead to
// .local/share/vexa below HOME.
std::string defaultHome()
{
    const std::string data = environment("XDG_DATA_HOME");
    return (data.empty() ? environment("HOME") + "/.local/share" : data) + "/vexa";
}

// Takes the words from the front until none is left. An option given twice keeps its last value,
// while a second drawing is refused.
Options parseOptions(std::deque<std::string> words)
{
    Options options{.setup = {.home = defaultHome(), .thumbnail = thumbnailOf}};
    // Takes the next word whatever it looks like, so "--script -" works and "--script --headless"
    // names a file called --headless. An empty word counts as missing.
    const auto take = [&](const std::string& after) {
        if (words.empty() || words.front().empty())
            throw UsageError(after + " needs a value");
        std::string word = std::move(words.front());
        words.pop_front();
        return word;
    };
    while (!words.empty()) {
        const std::string word = take("DRAWING");
        if (word == "--script")
            options.script = take(word);
        else if (word == "--home")
            options.setup.home = take(word);
        else if (word == "--headless")
            options.headless = true;
        else if (word == "--no-terrain")
            options.setup.terrain = false;
        else if (word == "--themes")
            options.setup.themes = true;
        else if (word == "--help")
            options.help = true;
        else if (word == "--version")
            options.version = true;
        else if (word.starts_with('-') || options.drawing)
            throw UsageError("unexpected argument " + word);
        else
            options.drawing = word;
    }
    return options;
}

// Standard input and named pipes are read as streams until the other side closes them; other paths
// go to readFile.
std::string readScript(const std::string& path)
{
    const auto toItsEnd = [](std::istream& in) {
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    if (path == "-")
        return toItsEnd(std::cin);
    // The error code keeps is_fifo from throwing. A path that does not exist, or a pipe that
    // cannot be opened, falls through to readFile.
    if (std::error_code error; std::filesystem::is_fifo(path, error))
        if (std::ifstream pipe(path); pipe)
            return toItsEnd(pipe);
    return readFile(path);
}

int runWorkbench(const Options& options)
{
    // Declared before the terminal that points to it, and both before the workbench, so they are
    // destroyed after it.
    Script script;
    Terminal terminal{.user = &script};
    // endl flushes every line, so whoever reads the output through a pipe sees it while the
    // program is still running.
    terminal.transcript.onLine = [](const std::string& line) { std::cout << line << std::endl; };
    // What stands on the last line is printed on every way out.
    const auto finishLine = qScopeGuard([&] { terminal.transcript.write("\r"); });
    // Read before the workbench is built, so a script that cannot be read ends the program before
    // a window appears.
    if (options.script)
        script.load(readScript(*options.script), *options.script);

    Workbench workbench(options.setup, terminal);
    // The window comes first, so that the add-in's dialog lies on top of it.
    if (!options.headless)
        workbench.window().show();
    // The window becomes the terminal's user only when there is no script. With one, the script
    // stays the user even though the window is shown.
    if (!options.headless && !options.script)
        terminal.user = &workbench.window();
    if (options.drawing)
        workbench.open(*options.drawing);
    else
        workbench.newDrawing();
    // Without a display the script runs right here and the program ends with it. Otherwise it is
    // handed to the window's run as a callback.
    if (options.headless)
        script.run(workbench);
    else
        workbench.window().run([&] { script.run(workbench); });
    return 0;
}

/// Qt would abort where it finds no display.
void whileQtStarts(QtMsgType type, const QMessageLogContext&, const QString&)
{
    // Messages below a fatal one are dropped while the application object is being built.
    if (type != QtFatalMsg)
        return;
    std::cerr << "vexa: there is no display; use --headless with --script FILE (see vexa --help)\n";
    // Leaves at once, without destructors or exit handlers. Returning from the handler would let
    // Qt go on to abort.
    std::_Exit(wrongUsage);
}

/// Standard error is for what went wrong, not for Qt's remarks.
void onceQtRuns(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::cerr << message.toStdString() << '\n';
}

int runProgram(int argc, char** argv)
{
    // Parsed without the program's name and before Qt starts, so --help, --version and usage
    // errors need no display.
    const Options options = parseOptions({argv + 1, argv + argc});
    if (options.help || options.version) {
        std::cout << (options.help ? usage : "vexa " VEXA_VERSION "\n");
        return 0;
    }

    // Must be set before the QApplication is constructed, as that is when Qt chooses its platform.
    if (options.headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A file that grows beyond its limit is a failed write, not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);

    // Qt is told of the program's name only, so it does not interpret the options. QApplication
    // keeps a reference to this count, which therefore has to live as long as it does.
    int qtArguments = 1;
    qInstallMessageHandler(whileQtStarts);
    const QApplication application(qtArguments, argv);
    // From here on a fatal message is no longer taken for a missing display but printed as it is.
    qInstallMessageHandler(onceQtRuns);
    // Closing the last window does not end the event loop; that takes an explicit quit.
    QApplication::setQuitOnLastWindowClosed(false);
    return runWorkbench(options);
}

} // namespace
} // namespace vexa::workbench

int main(int argc, char** argv)
{
    using namespace vexa::workbench;
    // UsageError is itself a std::exception, so its handler has to stand first or it would never
    // be reached.
    try {
        return runProgram(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << "vexa: " << error.what() << " (see vexa --help)\n";
        return wrongUsage;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return failed;
    }
}
