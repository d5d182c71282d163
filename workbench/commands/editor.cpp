/*
 * Takes a line of text apart and runs it: LISP expressions are evaluated and printed, other words
 * are looked up as commands and run between a begin and an end event. Commands take their inputs
 * off the same feed, so whatever they leave becomes the next command name. User actions are framed
 * by `finishAction`, which closes an undo step and notes the revision reached; `look` and `select`
 * use that revision to fold late changes into the step before.
 */
#include "workbench/commands/editor.h"

#include "platform/text.h"
#include "workbench/commands/scoped_value.h"
#include "workbench/dxf/dxf.h"

namespace vexa::workbench {
namespace {

constexpr std::string_view commandPrompt = "Befehl: ";

} // namespace

Editor::Editor(std::unique_ptr<Drawing> content, std::string path, Terminal& terminal)
    : m_open(std::make_shared<OpenDrawing>(OpenDrawing{std::move(content), this, std::move(path)})),
      m_terminal(terminal)
{
    lisp::defineCurveFunctions(m_lisp, drawing());
    defineEditorFunctions(*this);
    defineCommands(*this);
    drawing().onModified = [this](Handle entity) {
        if (m_events)
            m_events->objectModified(entity);
    };
    startHistory();
}

Editor::~Editor()
{
    // Holders of the shared `OpenDrawing` may outlive the editor, but `onModified` captures
    // `this`, so the drawing itself has to go now.
    m_open->content.reset();
}

void Editor::defineCommand(std::string_view name, std::function<void()> command)
{
    m_commands[toUpper(name)] = std::move(command);
}

void Editor::type(std::string_view line)
{
    // Closes what is still pending, such as the changes of a line that threw, so that it does not
    // merge with this line's step.
    finishAction();
    const std::string text = trim(line) + '\r';
    run({text});
    finishAction();
}

void Editor::select(const std::vector<Handle>& entities)
{
    finishAction();
    setPickfirst(entities);
    // What the add-in does now completes an edit made in the palette.
    drawing().extendLastStep();
    m_finishedRevision = drawing().revision();
}

void Editor::drop(const std::string& path)
{
    finishAction();
    notify([&](EditorEvents& events) { events.fileDropped(path); });
    finishAction();
}

void Editor::saveAs(const std::string& path)
{
    // An edit made in the palette is not complete before the add-in has heard of the selection again.
    if (isQuiescent())
        select(pickfirst());
    // Path and saved revision change only after writing; if that throws, the drawing still counts
    // as modified under its old path.
    writeDxf(drawing(), path);
    m_open->path = path;
    m_savedRevision = drawing().revision();
}

void Editor::finishAction()
{
    // While a command runs, a prompt waits or an undo mark is open, changes keep gathering for one
    // later step.
    if (m_undoMarks > 0 || !isQuiescent())
        return;
    drawing().closeStep();
    m_finishedRevision = drawing().revision();
}

void Editor::look(const std::function<void()>& reading)
{
    // Must be compared before `reading`, which may raise the revision itself. With changes already
    // pending, the repair simply joins their step.
    const bool betweenActions = drawing().revision() == m_finishedRevision;
    reading();
    if (betweenActions) {
        drawing().extendLastStep();
        m_finishedRevision = drawing().revision();
    }
}

void Editor::run(Feed feed)
{
    m_prompts.withFeed(std::move(feed), [&](Feed& input) {
        while (!input.empty()) {
            // `takeFed` hands out queued values before text, so the text decides only once no
            // values are left.
            const bool isExpression = input.values.empty() && startsExpression(input.text);
            if (isExpression)
                echo(input.text.substr(0, input.text.find('\r')));
            const lisp::Value value = m_prompts.takeFed(false);
            if (isExpression && m_prompts.echoes())
                say(lisp::printed(value));
            else if (!isExpression && !lisp::isNil(value) && !lisp::toText(value).empty())
                runCommand(lisp::toText(value));
        }
    });
}

void Editor::setPickfirst(const std::vector<Handle>& entities)
{
    m_open->pickfirst.clear();
    for (const Handle entity : entities)
        m_open->pickfirst.add(entity);
    ++m_open->viewChanges;
    notify([](EditorEvents& events) { events.selectionChanged(); });
}

void Editor::startHistory()
{
    drawing().clearHistory();
    m_savedRevision = drawing().revision();
}

void Editor::sendCommand(std::string_view text)
{
    try {
        // Closes no undo step, unlike `type`: the changes belong to the action under way.
        run({text});
    } catch (const HostError& error) {
        say(std::string("Fehler: ") + error.what());
    }
}

std::vector<Handle> Editor::selectOnScreen(const EntityTest& wanted)
{
    return m_prompts.selection(wanted).value_or(std::vector<Handle>());
}

void Editor::echo(std::string_view input)
{
    if (!m_prompts.echoes())
        return;
    // The add-in ends its messages with the prompt.
    Transcript& transcript = m_terminal.transcript;
    if (transcript.openLine() != commandPrompt)
        transcript.write('\r' + std::string(commandPrompt));
    transcript.write(std::string(input) + '\n');
}

void Editor::runCommand(std::string_view typedName)
{
    echo(typedName);
    // "_.line" becomes "LINE". For a name of nothing but "_" and "." the search gives `npos`,
    // which `min` clamps so that `substr` does not throw.
    const std::string name =
        toUpper(typedName.substr(std::min(typedName.find_first_not_of("_."), typedName.size())));
    // Handled before the table, so a command defined as U or REDO is never reached.
    if (name == "U" || name == "REDO")
        return travel(name == "U");
    const auto command = m_commands.find(name);
    if (command == m_commands.end())
        throw HostError("Unbekannter Befehl \"" + std::string(typedName) + '"');
    runAsCommand(name, command->second);
}

void Editor::runAsCommand(const std::string& name, const std::function<void()>& work)
{
    const auto announceEnd = [&] { notify([&](EditorEvents& events) { events.commandEnded(name); }); };
    notify([&](EditorEvents& events) { events.commandBegins(name); });
    try {
        // Gone before the end is announced, on success and on failure, so a `commandEnded` handler
        // no longer counts this command as running.
        const ScopedValue running(m_runningCommands, m_runningCommands + 1);
        work();
    } catch (...) {
        announceEnd();
        throw;
    }
    announceEnd();
}

void Editor::travel(bool back)
{
    runAsCommand(back ? "UNDO" : "REDO", [&] {
        if (!(back ? drawing().undo() : drawing().redo()))
            say(back ? "Es gibt nichts rückgängig zu machen." : "Es gibt nichts wiederherzustellen.");
    });
    drawing().closeAftermath();
}

void Editor::notify(const std::function<void(EditorEvents&)>& event)
{
    // A handler's prompts must not take what was typed ahead for something else.
    if (m_events)
        m_prompts.withFeed({}, [&](Feed&) { event(*m_events); });
}

} // namespace vexa::workbench
