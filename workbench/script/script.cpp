/*
 * Plays a written script to the workbench as its user. `load` cuts the text into numbered lines,
 * `run` takes them off the front of one queue, and `perform` turns a step into calls on the
 * workbench or its controls. Prompts raised meanwhile arrive at `ask`, `answerBox` and
 * `chooseFile`, which take their answers from the same queue, so an answer must follow the step
 * that provokes it. When a step opens a modal dialog, the next steps run inside it. `fail` records
 * a failure and empties the queue, and `run` throws it at the end.
 */
#include "workbench/script/script.h"

#include "platform/text.h"
#include "workbench/script/controls.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/disk_files.h"
#include "workbench/system/paths.h"
#include "workbench/window/painter.h"
#include "workbench/window/window.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <fmt/core.h>

namespace vexa::workbench {
namespace {

/// The first word, and what follows the blank after it.
std::pair<std::string, std::string> firstWord(const std::string& text)
{
    const auto blank = text.find_first_of(" \t");
    return {text.substr(0, blank), blank == text.npos ? "" : text.substr(blank + 1)};
}

std::string pathIn(const std::string& text)
{
    if (trim(text).empty())
        throw HostError("the step needs a file");
    checkPath(text);
    return trim(text);
}

void select(Editor& editor, const std::string& picks)
{
    std::vector<Handle> handles;
    for (const std::string& pick : split(picks, " ")) {
        const auto found = pick.empty() ? std::nullopt : parseSelection(editor.drawing(), pick);
        if (!pick.empty() && (!found || found->empty()))
            throw HostError("there is no object at " + pick);
        if (found)
            handles.insert(handles.end(), found->begin(), found->end());
    }
    editor.select(handles);
}

void drop(Editor& editor, const std::string& path)
{
    if (DiskFiles().FileExists(path))
        editor.drop(windowsPath(nativePath(path)));
    else if (path.ends_with(".DROP.dwg")) // a theme travels under the name of a file that does not exist
        editor.drop(path);
    else
        throw HostError("there is no file " + path);
}

void editProperty(Workbench& workbench, const std::string& assignment)
{
    // The first blank with an equals sign divides the two: in "Farbe = 3" it is found at 5, so the
    // name is "Farbe" and the value starts at 7. "Farbe=3" is refused, and a later " =" belongs to
    // the value.
    const auto equals = assignment.find(" =");
    if (equals == assignment.npos)
        throw HostError("the step reads: property NAME = VALUE");
    workbench.palette().edit(workbench.selection(), trim(assignment.substr(0, equals)),
                             trim(assignment.substr(equals + 2)));
}

void print(Workbench& workbench, const std::string& what)
{
    Editor& editor = workbench.editor();
    if (what == "properties") {
        editor.look([&] {
            for (const Palette::Row& row : workbench.palette().rowsFor(workbench.selection()))
                editor.say(row.name + " = " + row.text);
        });
    } else {
        for (const std::string& line : contentsOf(controlNamed(what)))
            editor.say(line);
    }
}

} // namespace

void Script::load(std::string_view text, std::string name)
{
    m_name = std::move(name);
    m_lines.clear();
    m_failure.reset();
    int number = 0;
    // Every line is counted, even the blank ones and those with `#` that are dropped, so that a
    // failure names the line as it stands in the file.
    for (std::string line : linesOf(withoutByteOrderMark(text))) {
        ++number;
        line.erase(0, line.find_first_not_of(" \t"));
        if (!line.empty() && !line.starts_with('#'))
            m_lines.push_back({number, toUtf8(toCharacters(line))});
    }
}

void Script::run(Workbench& workbench)
{
    runSteps(workbench, nullptr);
    if (m_failure)
        throw ScriptError(*std::exchange(m_failure, {}));
}

void Script::runSteps(Workbench& workbench, QWidget* modal)
{
    // The dialog may be deleted while a step still runs; the `QPointer` then turns null, and the
    // loop ends without touching the widget.
    const QPointer<QWidget> dialog(modal);
    while (!m_lines.empty() && (!modal || (dialog && dialog->isVisible()))) {
        // Taken off before it runs, because the step's prompts read the front of the queue and
        // `fail` clears it.
        const Line line = std::move(m_lines.front());
        m_lines.pop_front();
        runStep(workbench, line, modal);
    }
    // With the script at its end or failed, no step is left to close the dialog, and the step that
    // opened it would go on waiting.
    if (dialog && dialog->isVisible())
        dialog->close();
}

void Script::runStep(Workbench& workbench, const Line& line, QWidget* modal)
{
    // A step that opens a modal dialog does not return before that closes; the script goes on inside it.
    QTimer watch;
    // The timer fires in whatever event loop runs, thus also in that of a dialog the step has
    // opened. Comparing with `modal` keeps a step inside a dialog from taking that same dialog for
    // a new one.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* opened = QApplication::activeModalWidget(); opened && opened != modal)
            runSteps(workbench, opened);
    });
    watch.start(0);

    try {
        const auto [step, rest] = firstWord(line.text);
        if (line.text.starts_with('>'))
            throw HostError("nothing asked for this answer");
        if (modal && (step == "new" || step == "open" || step == "command" || step == "drop" ||
                      step == "select" || step == "property"))
            throw HostError("a modal dialog is open");
        perform(workbench, step, rest);
    } catch (const std::exception& error) {
        // Nested steps run from a timer's slot, and Qt does not support exceptions that leave one;
        // hence the failure is kept for `run`.
        fail(line.number, error.what());
    }
    // Within a dialog the step that opened it is still under way, so only an outermost step
    // finishes the action, failed or not.
    if (!modal)
        workbench.finishAction();
}

void Script::perform(Workbench& workbench, const std::string& step, const std::string& rest)
{
    // The `min` is for a rest that is blank, where the search gives `npos` and `substr` would
    // throw. For "set  Name  a" the control is "Name" and the argument " a", which `set` passes on
    // with its blank.
    const auto [control, argument] =
        firstWord(rest.substr(std::min(rest.find_first_not_of(" \t"), rest.size())));
    if (step == "new" && !trim(rest).empty())
        throw HostError("nothing may follow \"new\"");
    else if (step == "new")
        workbench.newDrawing();
    else if (step == "open")
        workbench.open(pathIn(rest));
    else if (step == "save")
        workbench.editor().saveAs(pathIn(rest));
    else if (step == "set")
        setControl(usableControl(control), argument);
    else if (step == "click")
        clickControl(usableControl(trim(rest)));
    else if (step == "check")
        checkItem(usableControl(control), trim(argument));
    else if (step == "drag")
        drag(workbench, control, trim(argument));
    else if (step == "drop")
        drop(workbench.editor(), pathIn(rest));
    else if (step == "command")
        workbench.editor().type(rest);
    else if (step == "select")
        select(workbench.editor(), rest);
    else if (step == "property")
        editProperty(workbench, rest);
    else if (step == "print")
        print(workbench, trim(rest));
    else if (step == "screenshot")
        screenshot(workbench, control, pathIn(argument));
    else
        throw HostError("unknown step \"" + step + '"'); // the rest could be a password
}

void Script::drag(Workbench& workbench, const std::string& control, const std::string& item)
{
    // Emptied first, so that a path left from an earlier drag is not dropped again; `dragFile`
    // fills it anew.
    m_dragged.reset();
    dragControl(usableControl(control), item);
    if (!m_dragged)
        throw HostError(control + " has nothing to drag");
    // The copy outlives the member, which a `drag` step in a dialog opened by this drop would
    // reset.
    workbench.editor().drop(std::string(*m_dragged));
}

void Script::screenshot(Workbench& workbench, const std::string& what, const std::string& path) const
{
    const QImage picture = what == "drawing"  ? planPicture(workbench.editor().drawing())
                           : what == "window" ? workbench.window().picture()
                                              : pictureOf(controlNamed(what));
    QBuffer png;
    if (!picture.save(&png, "PNG"))
        throw HostError(what + " gives no picture");
    writeFile(path, png.data().toStdString());
}

std::optional<Script::Line> Script::nextAnswer() const
{
    if (m_lines.empty() || !m_lines.front().text.starts_with('>'))
        return {};
    return Line{m_lines.front().number, trim(m_lines.front().text.substr(1))};
}

std::optional<Script::Line> Script::takeAnswer()
{
    const auto answer = nextAnswer();
    if (!answer)
        return {};
    m_lines.pop_front();
    return answer->text == "^C" ? std::nullopt : answer;
}

Answer Script::ask(const Request&)
{
    const auto answer = takeAnswer();
    return answer ? Answer(answer->text) : Escape();
}

BoxAnswer Script::answerBox(std::string_view, std::string_view, BoxButtons buttons)
{
    if (buttons == BoxButtons::Ok) {
        // It needs no answer, but a script may press its button.
        if (const auto answer = nextAnswer(); answer && equalsIgnoreCase(answer->text, "OK"))
            m_lines.pop_front();
        return BoxAnswer::Ok;
    }

    const bool yesOrNo = buttons == BoxButtons::YesNo;
    const std::string_view agreeing = yesOrNo ? "Ja" : "OK";
    const std::string_view declining = yesOrNo ? "Nein" : "Abbrechen";
    const auto answer = takeAnswer();
    // A bare ">" agrees. In a box with Ja and Nein, "> ja" gives `Yes`, while "> Nein", "> ^C" or
    // no answer give `No`.
    if (answer && (answer->text.empty() || equalsIgnoreCase(answer->text, agreeing)))
        return yesOrNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    if (answer && !equalsIgnoreCase(answer->text, declining))
        fail(answer->number, fmt::format("the box has the buttons {} and {}", agreeing, declining));
    return yesOrNo ? BoxAnswer::No : BoxAnswer::Cancel;
}

std::optional<std::string> Script::chooseFile(const FileRequest& request)
{
    const auto answer = takeAnswer();
    if (!answer)
        return {};
    try {
        checkPath(answer->text);
    } catch (const HostError& error) {
        fail(answer->number, error.what());
        return {};
    }
    // A bare ">" accepts the proposed name, which is then used without the test for existence.
    const std::string path = answer->text.empty() ? request.fileName : nativePath(answer->text);
    if (request.mustExist && !answer->text.empty() && !DiskFiles().FileExists(path))
        fail(answer->number, "there is no file " + path);
    return path.empty() || m_failure ? std::nullopt : std::optional(path);
}

void Script::fail(int line, const std::string& what)
{
    // The first failure is kept, since others may follow while nested steps unwind. Without lines,
    // each nested `runSteps` ends and closes its dialog.
    if (!m_failure)
        m_failure = fmt::format("{}:{}: {}", m_name, line, what);
    m_lines.clear();
}

} // namespace vexa::workbench
