// The workbench's window, and the user who sits before it.
#pragma once

#include "workbench/window/window_host.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QTranslator>

class QLabel;

namespace vexa::workbench {

class CommandLine;
class DrawingView;
class PaletteView;

/// No event handler does any work itself. It leaves an answer for the prompt that waits, or a task, which
/// cancels that prompt and runs once the stack has unwound. So nothing is destroyed under a running command.
class Window : public QMainWindow, public User {
public:
    explicit Window(WindowHost& host);

    /// Shows the window, does that first, and then serves as the user until it is closed. Where that first
    /// fails, its message stays on the command line, and it is thrown again once the window has closed.
    void run(const std::function<void()>& first = {});
    /// Brings it to the front, ready for typing.
    void activate();
    QImage picture();
    /// Whether a task or an answer is still waiting to be taken up.
    bool hasWorkLeft() const { return !m_tasks.empty() || !m_answers.empty(); }

    Answer ask(const Request& request) override;
    BoxAnswer answerBox(std::string_view text, std::string_view title, BoxButtons buttons) override;
    std::optional<std::string> chooseFile(const FileRequest& request) override;
    void dragFile(const std::string& path) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Question {
        const Request& request;
        std::string prompt;
        QEventLoop& loop;
    };

    void arrangeParts();
    void connectParts();
    void addMenus();

    void post(std::function<void()> task);
    void give(Answer answer);
    void showQuestion();
    bool isIdle() const;
    void beforeWaiting();
    void work();
    void keepPainting();
    void refresh();
    void refreshDrawing();
    void refreshPalette();

    void command(const Answer& input);
    void select(const std::vector<Handle>& entities, bool remove);
    void editProperty(const std::string& name, const std::string& text);
    void openFile();
    bool save(bool askForName);
    bool mayDropDrawing();
    std::string drawingName() const;

    WindowHost& m_host;
    QTranslator m_german;
    DrawingView* m_view;
    CommandLine* m_commandLine;
    PaletteView* m_palette;
    QLabel* m_layer;
    QLabel* m_coordinates;

    QEventLoop m_loop;
    int m_loopLevel = 0; ///< of `m_loop`, while it runs
    std::deque<std::function<void()>> m_tasks;
    std::deque<Answer> m_answers;
    Question* m_question = nullptr;
    bool m_working = false;
    bool m_cancelling = false;

    std::string m_lastCommand;
    std::vector<Handle> m_preselected;
    /// What the palette was last filled for.
    std::optional<std::pair<std::uint64_t, std::vector<Handle>>> m_paletteState;
    QElapsedTimer m_sincePainting;
    qint64 m_paintingTime = 0;
};

} // namespace vexa::workbench
