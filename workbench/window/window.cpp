/*
 * Runs the main window and answers the prompts of commands in the role of the user. Input becomes
 * an answer through `give` or a task through `post`, and both wake the prompt that waits in `ask`.
 * Whatever no prompt takes is left to `work`, which `beforeWaiting` schedules, one piece at a
 * time, when the event loop is about to sleep and nothing else runs. That is also when the palette
 * and the drawing are brought up to date. All this depends on `run`, which sets the loop level and
 * connects `beforeWaiting`.
 */
#include "workbench/window/window.h"

#include "platform/text.h"
#include "workbench/commands/scoped_value.h"
#include "workbench/drawing/records.h"
#include "workbench/system/paths.h"
#include "workbench/window/boxes.h"
#include "workbench/window/command_line.h"
#include "workbench/window/drawing_view.h"
#include "workbench/window/palette_view.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <exception>

namespace vexa::workbench {
namespace {

constexpr const char* drawingFilter = "DXF-Zeichnungen|*.dxf|Alle Dateien|*.*";
constexpr std::string_view commandPrompt = "Befehl: ";

/// The first part takes the room that is gained.
QSplitter* splitter(Qt::Orientation orientation, QWidget* first, QWidget* second, const QList<int>& sizes)
{
    auto* both = new QSplitter(orientation);
    both->addWidget(first);
    both->addWidget(second);
    both->setStretchFactor(0, 1);
    both->setChildrenCollapsible(false);
    both->setSizes(sizes);
    return both;
}

Entities selectionOf(const Editor& editor)
{
    return editor.document()->PickfirstSelectionSet()->Items();
}

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

Window::Window(WindowHost& host)
    : m_host(host),
      m_view(new DrawingView),
      m_commandLine(new CommandLine),
      m_palette(new PaletteView),
      m_layer(new QLabel),
      m_coordinates(new QLabel)
{
    // Qt does not take ownership of the translator, so it is a member and lives as long as the
    // window.
    if (m_german.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&m_german);
    arrangeParts();
    connectParts();
    addMenus();
}

void Window::arrangeParts()
{
    constexpr QSize size(1400, 900);
    resize(size);
    const int palette = m_palette->sizeHint().width();
    setCentralWidget(splitter(Qt::Vertical,
                              splitter(Qt::Horizontal, m_view, m_palette, {size.width() - palette, palette}),
                              m_commandLine, {700, 150}));
    m_layer->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(m_coordinates, 1);
    statusBar()->addPermanentWidget(m_layer);
    // A click into the drawing leaves the keyboard with the command line, so that one can go on
    // typing.
    m_view->setFocusProxy(m_commandLine);
    m_commandLine->setFocus();
}

void Window::connectParts()
{
    m_commandLine->onLine = [this](std::string line) { give(std::move(line)); };
    m_view->onAnswer = [this](Answer answer) { give(std::move(answer)); };
    m_view->onEnter = [this] { m_commandLine->submit(); };
    // The task runs after the handler has returned, so it captures copies of the arguments and not
    // references to them.
    m_view->onSelect = [this](const std::vector<Handle>& entities, bool remove) {
        post([=, this] { select(entities, remove); });
    };
    m_view->onDrop = [this](const std::string& path) { post([=, this] { m_host.editor().drop(path); }); };
    m_view->onCursor = [this](Point3 place) {
        m_coordinates->setText(QString("X %1   Y %2").arg(place.x, 0, 'f', 3).arg(place.y, 0, 'f', 3));
    };
    m_palette->onEdit = [this](const std::string& name, const std::string& text) {
        post([=, this] { editProperty(name, text); });
    };
}

void Window::addMenus()
{
    // Every entry added this way cancels a waiting prompt, since its task goes through `post`.
    const auto add = [this](QMenu* menu, const char* text, const char* keys,
                            const std::function<void()>& task) {
        menu->addAction(text, QKeySequence(keys), this, [=, this] { post(task); });
    };
    QMenu* file = menuBar()->addMenu("&Datei");
    add(file, "&Neu", "Ctrl+N", [this] {
        if (mayDropDrawing())
            m_host.newDrawing();
    });
    add(file, "Ö&ffnen …", "Ctrl+O", [this] { openFile(); });
    add(file, "&Speichern", "Ctrl+S", [this] { save(false); });
    add(file, "Speichern &unter …", "Ctrl+Shift+S", [this] { save(true); });
    file->addSeparator();
    // Not posted here, because `closeEvent` posts the question about changes itself.
    file->addAction("&Beenden", QKeySequence("Ctrl+Q"), this, [this] { close(); });

    QMenu* edit = menuBar()->addMenu("&Bearbeiten");
    add(edit, "&Rückgängig", "Ctrl+Z", [this] { m_host.editor().type("U"); });
    add(edit, "&Wiederherstellen", "Ctrl+Y", [this] { m_host.editor().type("REDO"); });

    QMenu* view = menuBar()->addMenu("&Ansicht");
    // Changes only the view, so it runs at once and a waiting prompt goes on waiting.
    view->addAction("Zoom auf die &Grenzen", QKeySequence("Ctrl+G"), this,
                    [this] { m_view->zoomToExtents(); });
    add(view, "Vexa-&Dialog anzeigen", "Ctrl+D", [this] { m_host.showDialog(); });
}

void Window::run(const std::function<void()>& first)
{
    Terminal& terminal = m_host.editor().terminal();
    const ScopedValue<std::function<void()>> listener(terminal.transcript.onChange,
                                                      [this] { keepPainting(); });
    // The level `m_loop` will have once it runs: 1 if `run` is called outside any event loop. A
    // prompt within it then runs at level 2, which `isIdle` tells apart.
    const ScopedValue level(m_loopLevel, loopLevel() + 1);
    // The connection ends with this object, so `beforeWaiting` is no longer called once `run` has
    // returned or thrown.
    const QObject whileRunning;
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &whileRunning,
            [this] { beforeWaiting(); });

    m_sincePainting.start();
    refresh();
    show();
    std::exception_ptr failure;
    if (first) {
        // Events are processed before and during `first`, and none of them may start a queued task
        // meanwhile.
        const ScopedValue working(m_working, true);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            first();
        } catch (const std::exception& error) {
            failure = std::current_exception();
            terminal.transcript.writeLine(error.what());
        }
    }
    // Set only now, so whatever `first` asks does not go to this window as the terminal's user.
    const ScopedValue<User*> user(terminal.user, this);
    m_loop.exec();
    hide();
    if (failure)
        std::rethrow_exception(failure);
}

void Window::activate()
{
    activateWindow();
    m_commandLine->setFocus();
}

QImage Window::picture()
{
    refresh();
    // A label whose text has just grown is widened only by the layout, which waits for the event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return grab().toImage();
}

void Window::post(std::function<void()> task)
{
    // Answers meant for the cancelled prompt are dropped, or the next command would take them for
    // its own. `m_cancelling` stays set until `work` starts the next piece, so further prompts of
    // the old command do not wait either.
    m_tasks.push_back(std::move(task));
    m_answers.clear();
    m_cancelling = true;
    if (m_question)
        m_question->loop.quit();
}

void Window::refresh()
{
    refreshPalette();
    refreshDrawing();
}

Answer Window::ask(const Request& request)
{
    // Only the first request for a selection gets what was selected beforehand. The exchange
    // empties it, so a second one really asks.
    if (request.kind == Request::Kind::Selection && !m_preselected.empty())
        return std::exchange(m_preselected, {});

    QEventLoop loop;
    // The prompt is copied, since the transcript's open line may change while the question waits.
    Question question{request, m_host.editor().terminal().transcript.openLine(), loop};
    {
        // The add-in's dialog stays usable, and may ask something in its turn.
        const ScopedValue waiting(m_question, &question);
        const WithoutHourglass pointer;
        // Answers that came in before the question are used without waiting. The loop may also end
        // with neither an answer nor a cancellation, and then the question is put again.
        while (m_answers.empty() && !m_cancelling) {
            showQuestion();
            activate();
            loop.exec();
        }
    }
    // `m_question` no longer points to this question, so the view goes back to an outer one or to
    // none.
    showQuestion();
    if (m_cancelling)
        return Escape();
    Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

BoxAnswer Window::answerBox(std::string_view text, std::string_view title, BoxButtons buttons)
{
    return showBox(*this, text, title, buttons);
}

std::optional<std::string> Window::chooseFile(const FileRequest& request)
{
    return showFileDialog(*this, request);
}

void Window::dragFile(const std::string& path)
{
    auto* file = new QMimeData;
    // The window's own type carries the path as it was given, while the URL needs the native form.
    file->setData(draggedNameType, QByteArray::fromStdString(path));
    file->setUrls({QUrl::fromLocalFile(QString::fromStdString(nativePath(path)))});
    auto* drag = new QDrag(this);
    drag->setMimeData(file);
    drag->exec(Qt::CopyAction);
}

void Window::closeEvent(QCloseEvent* event)
{
    // Qt never closes the window itself. The task ends `m_loop`, and `run` then hides the window,
    // so a "Cancel" in the box simply leaves everything as it was.
    event->ignore();
    post([this] {
        if (mayDropDrawing())
            m_loop.quit();
    });
}

void Window::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return QMainWindow::keyPressEvent(event);
    // What is half typed is thrown away first, so that it cannot be submitted after the Escape.
    m_commandLine->discard();
    m_commandLine->setFocus();
    give(Escape());
}

void Window::give(Answer answer)
{
    // Without a question the answer stays queued until `work` hands it to `command`.
    m_answers.push_back(std::move(answer));
    if (m_question)
        m_question->loop.quit();
}

void Window::showQuestion()
{
    m_view->setRequest(m_question ? std::optional(m_question->request) : std::nullopt);
}

bool Window::isIdle() const
{
    // A prompt or a modal box runs its own event loop at a deeper level, so the first test fails
    // while one is open.
    return loopLevel() == m_loopLevel && !m_working && !m_host.isYielding() && m_host.editor().isQuiescent();
}

/// Whatever the add-in's dialog has done shows here, too, without its having to say so.
void Window::beforeWaiting()
{
    // While a command waits or works, only the drawing is refreshed; the palette would call into
    // the add-in.
    if (!isIdle())
        return refreshDrawing();
    // The timer lets `work` run from the event loop proper and not from within the dispatcher's
    // signal. What is left in the queues is scheduled the next time the loop is about to wait.
    if (!m_tasks.empty() || !m_answers.empty())
        return QTimer::singleShot(0, this, [this] { work(); });

    // Comes before the refresh, so that whatever it changes is shown in the same pass.
    m_host.finishAction();
    Transcript& transcript = m_host.editor().terminal().transcript;
    if (!transcript.openLine().empty() && transcript.openLine() != commandPrompt)
        transcript.write("\r");
    refresh();
    m_view->settle();
}

void Window::work()
{
    // Things may have changed since the timer was set, so this is tested again.
    if (!isIdle())
        return;
    const ScopedValue working(m_working, true);
    // The cancelled command has unwound by now. Without the reset, the next one could not ask
    // anything.
    m_cancelling = false;
    try {
        // `post` clears the answers, so any that are queued beside a task came after it and have
        // to wait for it.
        if (!m_tasks.empty()) {
            // Taken out of the queue before it runs, since the task may post others or throw.
            const auto task = std::move(m_tasks.front());
            m_tasks.pop_front();
            task();
        } else if (!m_answers.empty()) {
            const Answer input = std::move(m_answers.front());
            m_answers.pop_front();
            command(input);
        }
    } catch (const std::exception& error) {
        // Exceptions must not pass through Qt's event loop, so they end here.
        showBox(*this, error.what(), "Vexa", BoxButtons::Ok);
    }
}

/// During long work, for at most a tenth of the time.
void Window::keepPainting()
{
    // If the last painting took 50 ms, the next one waits 450 ms, which makes 50 of 500. Quick
    // paintings still keep 100 ms apart.
    if (m_sincePainting.elapsed() < std::max<qint64>(100, 9 * m_paintingTime))
        return;
    m_sincePainting.start();
    const ScopedValue working(m_working, true);
    refreshDrawing();
    // Keys and clicks stay queued in Qt, so the running command is not disturbed by them.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_paintingTime = m_sincePainting.restart();
}

void Window::refreshDrawing()
{
    Editor& editor = m_host.editor();
    m_view->showDrawing(editor.open());
    m_commandLine->showTranscript(editor.terminal().transcript,
                                  m_question ? m_question->prompt : commandPrompt);
    m_layer->setText(QString::fromStdString("Layer: " + currentLayer(editor.drawing())));
    setWindowTitle(QString::fromStdString(drawingName() + (editor.isModified() ? "*" : "") + " – Vexa"));
}

void Window::refreshPalette()
{
    Editor& editor = m_host.editor();
    const auto handles = editor.pickfirst();
    // With nothing selected the revision counts as 0, so changes to the drawing do not refill an
    // empty palette.
    const std::pair state(handles.empty() ? 0 : editor.drawing().revision(), handles);
    // The state is stored before the rows are fetched. Should the add-in fail, it is not asked
    // again for the same state each time the loop waits.
    if (std::exchange(m_paletteState, state) == state)
        return;
    try {
        editor.look(
            [&] { m_palette->showRows(handles.size(), m_host.palette().rowsFor(selectionOf(editor))); });
    } catch (const std::exception& error) {
        m_palette->showRows(handles.size(), {});
        editor.say(std::string("Fehler: ") + error.what());
    }
}

/// What is typed while nothing asks. Enter alone repeats the last command.
void Window::command(const Answer& input)
{
    Editor& editor = m_host.editor();
    const auto* typed = std::get_if<std::string>(&input);
    if (std::holds_alternative<Escape>(input)) {
        showQuestion();
        editor.select({});
    }
    // A picked point is no text and gives an empty line, which does nothing. An Escape ends here,
    // too, after clearing the selection.
    const std::string line = !typed ? "" : trim(*typed).empty() ? m_lastCommand : trim(*typed);
    if (line.empty())
        return;

    // A command takes over what is selected; a LISP expression may want to look at it.
    const bool isCommand = !line.starts_with('(');
    // The handles are kept here for `ask` before the selection is cleared. What the command does
    // not use is gone when it ends.
    const ScopedValue preselected(m_preselected, isCommand ? editor.pickfirst() : std::vector<Handle>());
    if (!m_preselected.empty())
        editor.select({});
    if (isCommand)
        m_lastCommand = line.substr(0, line.find(' '));
    // Host errors belong on the command line; others go on to `work`, which shows them in a box.
    try {
        editor.type(line);
    } catch (const HostError& error) {
        editor.say(std::string("Fehler: ") + error.what());
    }
}

void Window::select(const std::vector<Handle>& entities, bool remove)
{
    // Starts from what is selected when the task runs, not from what was selected at the click.
    auto selection = m_host.editor().pickfirst();
    if (remove) {
        const std::set removed(entities.begin(), entities.end());
        std::erase_if(selection, [&](Handle entity) { return removed.contains(entity); });
    } else {
        selection.insert(selection.end(), entities.begin(), entities.end());
    }
    m_host.editor().select(selection);
}

void Window::editProperty(const std::string& name, const std::string& text)
{
    // Forces the palette to be filled again even if the edit changes nothing or throws, so that it
    // shows the value in force and not the typed text.
    m_paletteState.reset();
    m_commandLine->setFocus();
    m_host.palette().edit(selectionOf(m_host.editor()), name, text);
}

void Window::openFile()
{
    if (!mayDropDrawing())
        return;
    if (const auto path =
            chooseFile({.title = "Zeichnung öffnen", .filter = drawingFilter, .mustExist = true}))
        m_host.open(*path);
}

bool Window::save(bool askForName)
{
    std::optional path = m_host.editor().open()->path;
    if (askForName || path->empty())
        path = chooseFile({.mode = FileRequest::Mode::Save,
                           .title = "Zeichnung speichern",
                           .filter = drawingFilter,
                           .fileName = *path});
    // A cancelled dialog leaves no path. The result is then false, and `mayDropDrawing` keeps the
    // drawing.
    if (path)
        m_host.editor().saveAs(*path);
    return path.has_value();
}

bool Window::mayDropDrawing()
{
    // An unmodified drawing counts as "No", there being nothing to save. After a "Yes" the drawing
    // may go only if `save` got a path and did not throw.
    const BoxAnswer answer =
        m_host.editor().isModified() ? askAboutChanges(*this, drawingName()) : BoxAnswer::No;
    return answer == BoxAnswer::No || (answer == BoxAnswer::Yes && save(false));
}

std::string Window::drawingName() const
{
    const std::string& path = m_host.editor().open()->path;
    // "plans/a.dxf" gives "a.dxf". Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0,
    // so the whole path is the name.
    return path.empty() ? "Neue Zeichnung" : path.substr(path.rfind('/') + 1);
}

} // namespace vexa::workbench
