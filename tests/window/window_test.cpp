/*
 * Drives the real window with mouse and keyboard events and checks the drawing, the selection and
 * the texts shown. Most tests hand a list of steps to `play`, which runs the window's event loop
 * and takes one step each time the program has come to rest. The helpers that return a step only
 * describe it: places, focus and dialogs are looked up when its turn comes, so they fit the state
 * that the steps before it have left. An action and the check of its outcome therefore stand in
 * separate steps wherever the window has to work in between. What must hold after closing is
 * checked once `play` has returned.
 */
#include "tests/support/addin_test.h"
#include "workbench/window/boxes.h"
#include "workbench/window/drawing_view.h"
#include "workbench/window/palette_view.h"
#include "workbench/window/window.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <fmt/core.h>

namespace vexa::test {
namespace {

using namespace workbench;
using testing::Contains;
using testing::Truly;

constexpr Point3 site{3'500'000, 5'500'000};

/// The real window with the 100 m about the site in view. Places are given from the site.
class AtTheWindow : public AddinTest {
protected:
    using Step = std::function<void()>;

    AtTheWindow() { doc().ZoomWindow(site - Point3{50, 50}, site + Point3{50, 50}); }

    // Returns the first child widget that is a `Widget` or derives from it, so it suits kinds of
    // which the window has one, or whose first is the one wanted. The cast works on the C++ type
    // and needs no Q_OBJECT in the class.
    template <class Widget>
    Widget& part()
    {
        for (QWidget* child : host().window().findChildren<QWidget*>())
            if (auto* found = dynamic_cast<Widget*>(child))
                return *found;
        throw std::logic_error("the window has no such part");
    }

    /// Does `first`, takes each step once the program has come to rest, and closes the window at the end.
    void play(std::deque<Step> steps, const Step& first = {})
    {
        // At rest, the event loop is about to wait, and the window has taken up all that it was given, unless
        // a dialog waits for the next step. That for a few rounds of the loop in a row, however long each
        // lasts.
        constexpr int roundsToRest = 8;
        // Each time the loop is about to wait, the timer of zero length wakes it again, which
        // makes one round. A busy round sets the count back to zero, so only eight quiet rounds in
        // a row let a step run.
        int rounds = 0;
        QTimer next;
        next.setSingleShot(true);
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &next,
                         [&] { next.start(0); });
        QObject::connect(&next, &QTimer::timeout, [&] {
            const bool busy =
                host().isYielding() || (host().window().hasWorkLeft() && !QApplication::activeModalWidget());
            rounds = busy ? 0 : rounds + 1;
            if (rounds < roundsToRest)
                return;
            rounds = 0;
            // A step may run an event loop of its own, in which the timer fires as well. With its
            // signals blocked, no further step begins inside the current one. It also follows that
            // a dialog can be answered by a later step only if the step that raised it has
            // returned.
            const QSignalBlocker oneAtATime(next);
            // A step is removed only after it has run, as the function must not be destroyed
            // during its own call. With none left, the window is asked to close. If it then asks
            // about unsaved work, the next rest finds that dialog and discards the changes.
            if (!steps.empty()) {
                steps.front()();
                steps.pop_front();
            } else if (QApplication::activeModalWidget()) {
                press(QMessageBox::Discard)();
            } else {
                host().window().close();
            }
        });
        // Runs on every way out, also when `run` throws, so steps left over are reported in that
        // case too.
        const auto checkAllTaken =
            qScopeGuard([&] { EXPECT_THAT(steps, IsEmpty()) << "the window has closed too early"; });
        host().window().run(first);
    }

    QPoint pixelOf(Point3 place)
    {
        const Point3 pixel = part<DrawingView>().view().toPixels()(site + place);
        return {qRound(pixel.x), qRound(pixel.y)};
    }
    Step click(Point3 place, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        // The pixel is computed when the step runs, so a zoom made by an earlier step is taken
        // into account.
        return [=, this] { QTest::mouseClick(&part<DrawingView>(), button, keys, pixelOf(place)); };
    }
    Step key(Qt::Key code, Qt::KeyboardModifiers keys = {})
    {
        // Goes to whatever has the focus at that moment, such as a cell editor that the step
        // before has opened.
        return [=, this] { QTest::keyClick(host().window().focusWidget(), code, keys); };
    }
    Step type(const char* line)
    {
        return [=, this] {
            QTest::keyClicks(host().window().focusWidget(), line);
            key(Qt::Key_Return)();
        };
    }
    Step press(QMessageBox::StandardButton button)
    {
        return [=, this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failed assertion leaves only this step, and `play` goes on with the next one.
            ASSERT_TRUE(box && box->button(button));
            box->button(button)->click();
            host().window().activateWindow(); // as a window manager would
        };
    }
    // Expects exactly these handles in this order. Without arguments it expects that nothing is
    // selected.
    template <class... Handles>
    Step expectSelected(Handles... handles)
    {
        return [=, this] { EXPECT_THAT(host().editor().pickfirst(), ElementsAre(handles...)); };
    }

    Handle line(Point3 from, Point3 to)
    {
        return handleOf(*doc().ModelSpace().AddLine(site + from, site + to));
    }
    // The entity added last to model space must be a polyline, otherwise `std::get` throws. Model
    // space must not be empty.
    std::vector<Point3> verticesOfLast()
    {
        std::vector<Point3> points;
        for (const Vertex& vertex :
             std::get<Polyline>(drawing().entities(drawing().modelSpace()).back()->shape).vertices)
            points.push_back(vertex.point - site);
        return points;
    }
};

TEST_F(AtTheWindow, APolylineIsDrawnPickedMovedAndUndone)
{
    // Tolerance for a point given by the mouse alone, which is only as exact as a pixel. Points
    // that are snapped to or typed are held to 1e-9 instead.
    constexpr double pixel = 0.2;
    const Point3 surveyed{-20.123, -10.456};
    line({-40, -40}, surveyed);
    std::vector<Point3> drawn;

    // The first click misses the line's end by 0.6 m each way and must still yield the surveyed
    // point exactly. The typed point is absolute and lies at {30, 20} from the site.
    play({type("pline"), click(surveyed + Point3{0.6, 0.6}), click({0, 20}), type("3500030,5500020"),
          click({}, Qt::RightButton),
          [&] {
              drawn = verticesOfLast();
              EXPECT_THAT(drawn,
                          ElementsAre(near(surveyed, 1e-9), near({0, 20}, pixel), near({30, 20}, 1e-9)));
          },
          click({15, 20}), type("move"), key(Qt::Key_Return), click({30.5, 20.5}), click({-40, -40}),
          [&] {
              // Both clicks of the move snap: from the vertex {30, 20} to the line's start at
              // {-40, -40}, which is a shift of {-70, -60}.
              EXPECT_THAT(verticesOfLast().front(), near(surveyed + Point3{-70, -60}));
          },
          key(Qt::Key_Z, Qt::ControlModifier), [&] { EXPECT_EQ(verticesOfLast(), drawn); },
          key(Qt::Key_Z, Qt::ControlModifier)});

    // The first undo took back the move and the second the whole polyline, so the line is left.
    EXPECT_THAT(entities(), SizeIs(1));
    EXPECT_THAT(part<QPlainTextEdit>().toPlainText().toStdString(),
                HasSubstr("Basispunkt: 3500030.000,5500020.000"));
}

TEST_F(AtTheWindow, AFileDialogStartsWhereTheFileOfItsFieldLies)
{
    const QString file = QDir::current().absoluteFilePath("home/addin/Themen.mdb");
    // The field may hold a file or just a folder, and both must lead to the same folder.
    for (const QString& start : {file, QFileInfo(file).path()}) {
        QString shown;
        QTimer untilShown; // the dialog is looked at once it is there
        QObject::connect(&untilShown, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                untilShown.stop();
                shown = dialog->directory().path();
                dialog->reject();
            }
        });
        // Has to be started before the call below, which doesn't return until the dialog is
        // closed. The timer repeats, so it keeps looking until the dialog is there, then reads the
        // folder and dismisses it.
        untilShown.start(0);
        showFileDialog(host().window(), {.folder = start.toStdString(), .fileName = "Neu.mdb"});
        EXPECT_EQ(shown.toStdString(), QFileInfo(file).path().toStdString());
    }
}

TEST_F(AtTheWindow, AWindowTakesWhatIsInsideAndFromTheRightWhatItCrosses)
{
    const Handle inside = line({-5, 0}, {5, 0});
    const Handle crossed = line({0, 5}, {0, 40});

    // Drawn from left to right, the window takes only the line wholly inside. From right to left
    // it also takes the one that leaves it at the top. The click with Shift at {3, 0} touches the
    // first line alone and takes it out of the selection.
    play({click({-10, -10}), click({10, 10}), expectSelected(inside), key(Qt::Key_Escape), expectSelected(),
          click({10, 10}), click({-10, -10}), expectSelected(inside, crossed),
          click({3, 0}, Qt::LeftButton, Qt::ShiftModifier), expectSelected(crossed)});
}

TEST_F(AtTheWindow, TheWheelZoomsAboutThePointerAndTheAddinSeesTheView)
{
    QPoint before;
    play({[&] {
              before = pixelOf({30, 20});
              // An angle of 600 is five notches of 120 each.
              QWheelEvent wheel(before, {}, {}, {0, 600}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                false);
              QApplication::sendEvent(&part<DrawingView>(), &wheel);
          },
          [&] {
              // The place that was under the pointer may move by a few pixels, but no more.
              EXPECT_LE((pixelOf({30, 20}) - before).manhattanLength(), 4);
          }});

    const Box shown = doc().ActiveViewport();
    // The view was 100 m high, so the zoom must have more than halved it, and the document must
    // report the new view.
    EXPECT_LT(shown.max.y - shown.min.y, 50);
}

TEST_F(AtTheWindow, ThePaletteEditsTheSelectionAndShowsWhatIsRefused)
{
    const Handle picked = line({-5, 0}, {5, 0});
    const auto colorRow = [&] { return part<QTreeWidget>().findItems("Farbe", Qt::MatchRecursive).at(0); };
    const Step openEditor = [&] {
        auto& rows = part<QTreeWidget>();
        const QRect row = rows.visualItemRect(colorRow());
        // The rectangle of a row is in the coordinates of the viewport, so the click has to go
        // there and not to the tree. Ten pixels from the right edge it meets the value, not the
        // name.
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, {row.right() - 10, row.center().y()});
    };

    // The refused entry leaves the 3 in place and adds nothing to undo: the single undo at the end
    // leads straight back to the colour by layer.
    play({click({0, 0}), openEditor, type("3"), [&] { EXPECT_EQ(drawing().find(picked)->color, 3); },
          openEditor, type("rot"), press(QMessageBox::Ok), [&] { EXPECT_EQ(colorRow()->text(1), "3"); },
          key(Qt::Key_Z, Qt::ControlModifier)});

    EXPECT_EQ(drawing().find(picked)->color, acByLayer);
}

TEST_F(AtTheWindow, ThePaletteShowsLongNamesAndTheirValuesSideBySide)
{
    // Three survey points along a road, and the profile of the road through them.
    std::string surveyed;
    // Gives points numbered 70, 100 and 130, each 1 m north of the axis drawn below.
    for (const double x : {-30.0, 0.0, 30.0})
        surveyed += fmt::format("{:<10}{:14.4f}{:14.4f}{:10.4f}  {:<12}  {:<30} \n", x + 100, site.x + x,
                                site.y + 1, 412.3456, "GEL", "");
    writeText("ein.asc", surveyed);
    run("set TXT_AsciiImport_FileName ein.asc\nclick CMD_AsciiImport");
    const Handle point = handleOf(*entities({.type = "INSERT"}).at(0));
    const auto axis = doc().ModelSpace().AddLine(site - Point3{40, 0}, site + Point3{40, 0});
    run("click CMD_AcadProfil_CreationTools(1)\n" + pick(axis) + "> A\n> 3\n" + show(site - Point3{0, 60}));
    const Handle profile = handleOf(*entities({.application = "VexaProfile"}).at(0));

    const auto select = [&](Handle picked) { return [=, this] { host().editor().select({picked}); }; };
    // Where Qt shortens a text: where it and the margins about it are wider than its cell.
    const auto needed = [&](const QTreeWidgetItem& item, int column) {
        auto& tree = part<QTreeWidget>();
        const int margins =
            2 * (tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1) +
            (column == 0 ? tree.indentation() : 0);
        return tree.fontMetrics().horizontalAdvance(item.text(column)) + margins;
    };
    const auto fitsIn = [&](const QTreeWidgetItem& item, int column) {
        return needed(item, column) <= part<QTreeWidget>().columnWidth(column);
    };
    const auto inFull = [&](std::size_t rows) {
        const auto items = part<QTreeWidget>().findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
        // Makes sure that the palette has been filled, since the loop below would pass over an
        // empty one without checking anything.
        ASSERT_GE(items.size(), rows);
        for (const QTreeWidgetItem* item : items) {
            if (item->childCount() > 0)
                continue;
            EXPECT_TRUE(fitsIn(*item, 0)) << item->text(0).toStdString();
            EXPECT_TRUE(fitsIn(*item, 1)) << item->text(1).toStdString();
        }
    };
    // Narrowed, the names give way to the values up to half of the width, and the whole of both is in the
    // tooltip.
    const Step narrow = [&] {
        dynamic_cast<QSplitter&>(*part<PaletteView>().parentWidget()).setSizes({1200, 200});
    };
    const Step narrowed = [&] {
        auto& tree = part<QTreeWidget>();
        const auto items = tree.findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
        // At least one name must no longer fit, otherwise the palette isn't narrow enough for the
        // checks below to mean anything.
        ASSERT_THAT(items, Contains(Truly([&](const QTreeWidgetItem* item) { return !fitsIn(*item, 0); })));
        for (const QTreeWidgetItem* item : items) {
            if (item->childCount() > 0)
                continue;
            // Only values that need at most half of the width are promised in full. Longer ones
            // may be shortened too, and then the tooltip has to show them.
            if (needed(*item, 1) <= tree.viewport()->width() / 2) {
                EXPECT_TRUE(fitsIn(*item, 1)) << item->text(1).toStdString();
            }
            EXPECT_EQ(item->toolTip(0).toStdString(), item->text(0).toStdString());
            EXPECT_EQ(item->toolTip(1).toStdString(), item->text(1).toStdString());
        }
        // Both columns together stay within the view, so nothing has to be scrolled sideways.
        EXPECT_LE(tree.columnWidth(0) + tree.columnWidth(1), tree.viewport()->width());
    };

    // Selecting and narrowing are steps of their own, so that the palette has caught up before it
    // is measured.
    play({select(point), [&] { inFull(16); }, select(profile), [&] { inFull(20); }, narrow, narrowed});
}

TEST_F(AtTheWindow, AFailingScriptLeavesTheWindowOpenWithTheLinesMessage)
{
    const std::string message = "test:4: unknown step \"zeichne\"";
    const Step script = [&] {
        // The unknown step is the fourth line, as the message says. The line drawn by the first
        // three stays, and the fifth is not reached.
        run(fmt::format("command LINE {},{}\n> {},{}\n>\nzeichne\ncommand LINE", site.x, site.y, site.x + 9,
                        site.y + 9));
    };
    const auto history = [&] { return part<QPlainTextEdit>().toPlainText().toStdString(); };

    // The script's error comes out of `play` only after the window has been closed, so the user
    // can go on drawing until then.
    EXPECT_THROW(play({[&] {
                           EXPECT_TRUE(host().window().isVisible());
                           EXPECT_THAT(history(), testing::EndsWith(message));
                           EXPECT_THAT(entities(), SizeIs(1)) << "the lines before it have been done";
                       },
                       type("line"), click({20, 0}), click({29, 9}), key(Qt::Key_Return),
                       [&] { EXPECT_THAT(entities(), SizeIs(2)) << "the window is the user's"; }},
                      script),
                 ScriptError);
    EXPECT_THAT(history(), HasSubstr(message + "\nBefehl: line"));
}

TEST_F(AtTheWindow, APromptIsCancelledAndUnsavedWorkAskedAboutBeforeTheDrawingGoes)
{
    // Gives the drawing a file, which the answer Save at the end writes to and the last run opens
    // again.
    run("save plan.dxf");
    const Step close = [&] { host().window().close(); };

    // Both Ctrl+N and closing come while the line command still waits for a point. Cancel keeps
    // the drawing with its first line, and Save writes both lines before the window goes.
    play({type("line"), click({0, 0}), click({9, 9}), key(Qt::Key_N, Qt::ControlModifier),
          [&] { EXPECT_TRUE(host().editor().isQuiescent()); }, press(QMessageBox::Cancel),
          [&] { EXPECT_THAT(entities(), SizeIs(1)); }, type("line"), click({20, 0}), click({29, 9}), close,
          press(QMessageBox::Save)});

    EXPECT_THAT(run("new\nopen plan.dxf"), HasSubstr("*Abbruch*"));
    EXPECT_THAT(entities(), SizeIs(2));
}

TEST_F(AtTheWindow, TheDialogIsServedWhileAPromptWaitsAndFindsTheHostBusy)
{
    // The two lines are added in separate steps, so each is undone on its own and Ctrl+Z takes
    // back only the second. The cancelled command before them had just one point and leaves
    // nothing.
    play({type("line"), click({0, 0}), [&] { EXPECT_FALSE(cx().AcadApp->GetAcadState()->IsQuiescent()); },
          key(Qt::Key_Escape), [&] { EXPECT_TRUE(cx().AcadApp->GetAcadState()->IsQuiescent()); },
          [&] {
              line({0, 0}, {1, 1});
          },
          [&] {
              line({0, 0}, {2, 2});
          },
          key(Qt::Key_Z, Qt::ControlModifier)});

    EXPECT_THAT(entities(), SizeIs(1)) << "what each handler does is one undo step";
}

TEST_F(AtTheWindow, ADropIsPassedOnOnceTheDragHasEnded)
{
    struct Drops : EditorEvents {
        void objectModified(Handle) override {}
        void commandBegins(std::string_view) override {}
        void commandEnded(std::string_view) override {}
        void selectionChanged() override {}
        void fileDropped(const std::string& path) override { paths.push_back(path); }
        std::vector<std::string> paths;
    } drops;
    host().editor().listen(&drops);
    const auto dropOnView = [&](const QMimeData& data) {
        // With Shift held, Qt proposes to move. The view must answer with a copy all the same, as
        // the source of a move may remove what it has given away.
        QDragEnterEvent enter({9, 9}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::ShiftModifier);
        QDropEvent drop({9, 9}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&part<DrawingView>(), &enter);
        QApplication::sendEvent(&part<DrawingView>(), &drop);
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    };
    QMimeData name;
    name.setData(draggedNameType, "Thema.DROP.dwg");
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile("/pläne/Baum.dwg")});

    play({[&] {
              dropOnView(name);
              dropOnView(file);
              // The drag's own loop runs until it has nothing left to do.
              QEventLoop drag;
              QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                               &drag, &QEventLoop::quit);
              // Stands for the loop that a real drag runs. The names must still be held back when
              // it ends, and they arrive in the order of the drops once the step has returned.
              drag.exec();
              EXPECT_THAT(drops.paths, IsEmpty());
          },
          [&] {
              EXPECT_THAT(drops.paths, ElementsAre("Thema.DROP.dwg", testing::EndsWith("\\pläne\\Baum.dwg")));
          }});
    // The listener lives on this test's stack, so the editor must let go of it before the test
    // ends.
    host().editor().listen(nullptr);
}

TEST_F(AtTheWindow, ScriptsPhotographItWithoutItsBeingShown)
{
    line({-40, 0}, {40, 0});
    run("screenshot window fenster.png");

    const QImage picture("fenster.png");
    ASSERT_EQ(picture.size(), host().window().size());
    const QPoint middle = part<DrawingView>().mapTo(&host().window(), pixelOf({}));
    // The line runs along the border between two rows of pixels or close to it, so the darker of
    // the two counts.
    EXPECT_LT(std::min(qGray(picture.pixel(middle)), qGray(picture.pixel(middle - QPoint(0, 1)))), 200);
}

TEST_F(AtTheWindow, AScriptPhotographsItAsItLooksOnceAtRest)
{
    // A longer text in the status bar, taken at once: its label must have grown for it by then.
    const Step longerLayer = [&] {
        doc().SetActiveLayer(*doc().Layers().Add("Grenzpunkte_und_Gebäude"));
        run("screenshot window fenster.png");
    };
    const Step compare = [&] {
        const QRect bar = host().window().statusBar()->geometry();
        const auto strip = [&](const QImage& picture) {
            // The file and the grabbed picture may differ in format, so both are brought to the
            // same one and only their colours are compared.
            return picture.copy(bar).convertToFormat(QImage::Format_RGB32);
        };
        EXPECT_TRUE(strip(QImage("fenster.png")) == strip(host().window().grab().toImage()));
    };

    // The picture is taken in the same step that changes the layer, before the window has come to
    // rest. The comparison waits for the next step, when the status bar has its final layout.
    play({longerLayer, compare});
}

} // namespace
} // namespace vexa::test
