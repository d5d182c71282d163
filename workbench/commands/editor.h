// One open drawing with its command line and its LISP.
#pragma once

#include "workbench/commands/prompts.h"

namespace vexa::workbench {

/// What a macro project can listen to.
class EditorEvents {
public:
    virtual ~EditorEvents() = default;
    virtual void objectModified(Handle entity) = 0;
    virtual void commandBegins(std::string_view name) = 0;
    virtual void commandEnded(std::string_view name) = 0;
    virtual void selectionChanged() = 0;
    virtual void fileDropped(const std::string& path) = 0;
};

class Editor : DocumentHost {
public:
    /// The path is that of the drawing's file, if it has one.
    Editor(std::unique_ptr<Drawing> drawing, std::string path, Terminal& terminal);
    ~Editor() override;

    Drawing& drawing() const { return m_open->drawing(); }
    const SharedDrawing& open() const { return m_open; }
    const Ref<AcadDocument>& document() const { return m_document; }
    Prompts& prompts() { return m_prompts; }
    lisp::Interpreter& lisp() { return m_lisp; }
    Terminal& terminal() { return m_terminal; }
    void say(std::string_view line) { m_terminal.transcript.writeLine(line); }

    void listen(EditorEvents* events) { m_events = events; }
    void defineCommand(std::string_view name, std::function<void()> command);

    // What the user does. Each throws `HostError` where it fails.

    /// A command or a LISP expression.
    void type(std::string_view line);
    void select(const std::vector<Handle>& entities);
    void drop(const std::string& path);
    void saveAs(const std::string& path);
    /// What has changed since the user last did something becomes one undo step.
    void finishAction();
    /// The add-in may repair an object while the palette reads it. That is no undo step of its own.
    void look(const std::function<void()>& reading);

    /// Runs commands whose names and inputs are typed ahead.
    void run(Feed feed);
    /// Selects without ending the user's action.
    void setPickfirst(const std::vector<Handle>& entities);
    std::vector<Handle> pickfirst() const { return m_open->pickfirst.living(drawing()); }

    bool isQuiescent() const { return m_runningCommands == 0 && !m_prompts.isWaiting(); }
    bool isModified() const { return drawing().revision() != m_savedRevision; }
    /// The drawing as it is now is where its history starts.
    void startHistory();

private:
    AcadUtility& utility() override { return *m_utility; }
    void sendCommand(std::string_view text) override;
    std::vector<Handle> selectOnScreen(const EntityTest& wanted) override;
    void openUndoMark() override { ++m_undoMarks; }
    void closeUndoMark() override { m_undoMarks = std::max(m_undoMarks - 1, 0); }

    void echo(std::string_view input);
    void runCommand(std::string_view typedName);
    void runAsCommand(const std::string& name, const std::function<void()>& work);
    void travel(bool back);
    void notify(const std::function<void(EditorEvents&)>& event);

    SharedDrawing m_open;
    Terminal& m_terminal;
    lisp::Interpreter m_lisp;
    Prompts m_prompts{m_open, m_terminal, m_lisp};
    Ref<AcadUtility> m_utility = makeUtility(m_open, m_prompts, m_terminal.transcript);
    Ref<AcadDocument> m_document = makeDocument(m_open);
    std::map<std::string, std::function<void()>> m_commands;
    EditorEvents* m_events = nullptr;
    int m_runningCommands = 0;
    int m_undoMarks = 0;
    std::uint64_t m_savedRevision = 0;
    std::uint64_t m_finishedRevision = 0;
};

/// The workbench's few commands, and the LISP functions that reach the command line and the selection.
void defineCommands(Editor& editor);
void defineEditorFunctions(Editor& editor);

/// The entities of a LISP selection set; nil has none.
std::vector<Handle> pickedIn(const lisp::Value& set);

} // namespace vexa::workbench
