/*
 * Drives a real workbench by scripts. The script plays the terminal's user, and the lines of the
 * terminal gather in one transcript, which a successful `run` hands out and empties. `host()`
 * makes the workbench on first demand, and the methods reach the drawing, the add-in and its
 * context through it. The free functions build answer lines and read or write test files.
 */
#include "tests/support/session.h"

#include "host/addin.h"
#include "host/application.h"
#include "platform/text.h"
#include "workbench/system/atomic_file.h"
#include "workbench/window/painter.h"

#include <QApplication>

#include <fmt/core.h>

/// The font library keeps its configuration in a way that the leak checker cannot follow.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig";
}

namespace vexa::test {
namespace {

void provideApplication()
{
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false;qt.*=false");
    // `QApplication` keeps references to the count and the arguments, so they must live as long as
    // it does.
    static int count = 1;
    static char name[] = "vexa";
    static char* arguments[] = {name, nullptr};
    // Qt cannot be shut down among the static objects; it ends with the process.
    new QApplication(count, arguments);
}

} // namespace

// `folder` and `clock` are declared before `setup`, so they exist when it takes the path and the
// address.
Session::Session()
    : setup{.home = folder.path() + "/home", .clock = &clock, .thumbnail = workbench::thumbnailOf}
{
    provideApplication();
    m_terminal.user = &m_script;
    m_terminal.transcript.onLine = [this](const std::string& line) { m_transcript += line + '\n'; };
}

// `m_workbench` is declared last and so goes first, while the terminal, the script and the clock
// still exist.
Session::~Session() = default;

std::string Session::run(std::string_view script)
{
    host();
    m_script.load(script, "test");
    m_script.run(host());
    // Not reached when the script throws; its lines then stay and lead the next transcript that is
    // taken.
    return takeTranscript();
}

std::string Session::failureOf(std::string_view script)
{
    try {
        run(script);
        return {};
    } catch (const workbench::ScriptError& error) {
        return error.what();
    }
}

void Session::answer(std::string_view lines)
{
    host();
    m_script.load(lines, "test");
}

std::string Session::takeTranscript()
{
    m_terminal.transcript.write("\r");
    return std::exchange(m_transcript, {});
}

void Session::quit()
{
    m_workbench.reset();
}

void Session::reopen()
{
    run("save reopened.dxf\nopen reopened.dxf");
}

workbench::Workbench& Session::host()
{
    if (!m_workbench) {
        m_workbench = std::make_unique<workbench::Workbench>(setup, m_terminal);
        m_workbench->newDrawing();
    }
    return *m_workbench;
}

Context& Session::cx()
{
    return host().addin().context();
}

Subsystems& Session::subsystems()
{
    return host().addin().addin().subsystems;
}

Entities Session::entities(const SelectionFilter& filter)
{
    const auto set = doc().SelectionSets().Add("test");
    set->Clear();
    set->SelectAll(filter);
    return set->Items();
}

Ref<AcadLWPolyline> Session::polyline(const std::vector<Point2>& vertices, const std::vector<double>& bulges)
{
    auto added = doc().ModelSpace().AddLightWeightPolyline(vertices);
    drawing().edit(workbench::handleOf(*added), [&](workbench::Entity& entity) {
        // More bulges than vertices throw through `at`; with fewer, the remaining vertices stay as
        // they are.
        for (std::size_t i = 0; i < bulges.size(); ++i)
            std::get<workbench::Polyline>(entity.shape).vertices.at(i).bulge = bulges[i];
    });
    host().finishAction();
    return added;
}

std::string pick(const Ref<AcadEntity>& entity)
{
    return "> #" + entity->Handle() + '\n';
}

std::string show(Point3 position)
{
    // `{}` prints the shortest digits that read back as the same double, so large coordinates lose
    // nothing.
    return fmt::format("> {},{}\n", position.x, position.y);
}

std::string moving(const Entities& entities, Point3 by)
{
    std::string steps = "command MOVE\n";
    for (const auto& entity : entities)
        steps += pick(entity);
    // The empty answer ends the picking. The base point is the origin, so the second point equals
    // the displacement.
    return steps + ">\n" + show({}) + show(by);
}

void writeText(const std::string& path, std::string_view text)
{
    workbench::writeFile(path, toWindows1252(replaceAll(text, "\n", "\r\n")));
}

std::string readText(const std::string& path)
{
    return replaceAll(fromWindows1252(workbench::readFile(path)), "\r\n", "\n");
}

void writeSymbol(const std::string& path, const std::vector<std::string>& tags, double radius)
{
    std::string text =
        fmt::format("0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n{}\n", radius);
    // The empty lines after 1 and 3 are the values of these groups; without them the pairs would
    // shift.
    for (const std::string& tag : tags)
        text += fmt::format("0\nATTDEF\n8\n0\n10\n0.5\n20\n0\n40\n0.01\n1\n\n3\n\n2\n{}\n70\n0\n", tag);
    writeText(path, text + "0\nENDSEC\n0\nEOF\n");
}

} // namespace vexa::test
