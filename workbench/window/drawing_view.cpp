/*
 * Shows a drawing and turns mouse events into answers, selections and changes of the view. The
 * drawing is painted into m_picture, which is kept until invalidate drops it; the selection
 * window, the rubber band and the snap mark are painted over it at each paint event, so moving the
 * mouse stays cheap. Handlers call track to update m_pixel and m_snapped before they use them.
 * From there click and closeWindow lead to choose, which reports to onAnswer or onSelect. A view
 * set here is also written to the shared drawing, while an empty one there means that the extents
 * are followed.
 */
#include "workbench/window/drawing_view.h"

#include "workbench/drawing/picking.h"
#include "workbench/system/paths.h"
#include "workbench/window/colors.h"
#include "workbench/window/painter.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <utility>

namespace vexa::workbench {
namespace {

/// In pixels.
constexpr int pickReach = 5;
constexpr int snapReach = 10;

QCursor pickBox()
{
    // 13 pixels a side. The outline covers pixels 1 to 11, so its middle is pixel 6, which QCursor
    // takes as the hot spot by default.
    QPixmap box(2 * pickReach + 3, 2 * pickReach + 3);
    box.fill(Qt::transparent);
    QPainter(&box).drawRect(1, 1, 2 * pickReach, 2 * pickReach);
    return QCursor(box);
}

std::vector<std::string> filesIn(const QMimeData& data)
{
    // A dragged name takes precedence over URLs and is passed on unconverted. URLs that are not
    // local files are skipped, and an empty result makes dragEnterEvent refuse the drag.
    if (data.hasFormat(draggedNameType))
        return {data.data(draggedNameType).toStdString()};
    std::vector<std::string> files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files.push_back(windowsPath(url.toLocalFile().toStdString()));
    return files;
}

} // namespace

DrawingView::DrawingView()
{
    setAcceptDrops(true);
    // Without tracking, moves arrive only while a button is held, and neither snapping nor a
    // selection window between its two clicks could follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Right clicks must arrive as mouse presses, since they stand for Enter.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // paintEvent covers the whole widget with m_picture, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setMinimumSize(200, 150);
}

void DrawingView::showDrawing(const SharedDrawing& open)
{
    const std::pair changes(open->drawing().revision(), open->viewChanges);
    if (open == m_open && changes == m_seenChanges)
        return;
    // A stored view that differs from m_seenWindow was set from elsewhere and is taken over. If it
    // equals the one seen last, the edit changed just the content, and the view stays where it is.
    const bool reframed = open != m_open || open->view.empty() || open->view != m_seenWindow;
    m_open = open;
    m_seenChanges = changes;
    if (reframed)
        followDrawing();
    invalidate();
}

void DrawingView::setRequest(std::optional<Request> request)
{
    // Selected objects are highlighted within m_picture, so it is out of date both when the old
    // request had some and when the new one has. Other requests change just what is painted over
    // it.
    if (m_request && !m_request->selected.empty())
        invalidate();
    m_request = std::move(request);
    if (m_request && !m_request->selected.empty())
        invalidate();
    m_corner.reset();
    m_snapped.reset();
    setCursor(asksFor(Request::Kind::Object) || asksFor(Request::Kind::Selection) ? pickBox()
                                                                                  : Qt::CrossCursor);
    update();
}

void DrawingView::zoomToExtents()
{
    if (isOpen())
        setView(View::showing(shownExtent(m_open->drawing()), width(), height()));
}

void DrawingView::settle()
{
    // Storing the unchanged view is what makes it count as set.
    if (isOpen() && m_open->view.empty() && !m_open->drawing().extent().empty())
        setView(m_view);
}

void DrawingView::followDrawing()
{
    m_corner.reset();
    // The shared view is read but not written: if it is empty, it stays so, and the extents are
    // followed again next time.
    m_seenWindow = m_open->view;
    m_view = View::showing(m_seenWindow.empty() ? shownExtent(m_open->drawing()) : m_seenWindow, width(),
                           height());
}

void DrawingView::setView(const View& view)
{
    if (std::exchange(m_view, view) != view)
        invalidate();
    // Stored even if the view is the same, which settle and click rely on. m_seenWindow changes
    // along with it, so that showDrawing does not take this for a change from elsewhere.
    if (isOpen())
        m_open->view = m_seenWindow = view.window();
}

void DrawingView::invalidate()
{
    m_picture = {};
    update();
}

// m_view still has the old size here, so its window matches the stored one if setView wrote it. A
// window set from elsewhere was fitted to the widget's shape and usually differs.
void DrawingView::resizeEvent(QResizeEvent*)
{
    // What the user has set keeps its scale; the extents, or what the add-in has asked for, stay in view.
    if (isOpen() && m_open->view == m_view.window())
        setView({m_view.center, m_view.scale, width(), height()});
    else if (isOpen())
        followDrawing();
    invalidate();
}

void DrawingView::wheelEvent(QWheelEvent* event)
{
    constexpr double notch = 120;
    // Updates m_pixel first, because the zoom is made about it. Two notches enlarge by 1.3 * 1.3 =
    // 1.69.
    track(*event);
    setView(m_view.zoomed(std::pow(1.3, event->angleDelta().y() / notch), m_pixel));
}

void DrawingView::mousePressEvent(QMouseEvent* event)
{
    track(*event);
    // The right button first drops a selection window that has been begun; it counts as Enter if
    // there is none.
    if (event->button() == Qt::LeftButton && isOpen())
        click(event->modifiers() & Qt::ShiftModifier);
    else if (event->button() == Qt::RightButton && !std::exchange(m_corner, {}))
        onEnter();
}

void DrawingView::mouseMoveEvent(QMouseEvent* event)
{
    // Must come before track: m_pixel still holds the previous position, and the difference is the
    // step to pan by.
    if (event->buttons() & Qt::MiddleButton)
        setView(m_view.panned({event->position().x() - m_pixel.x, event->position().y() - m_pixel.y}));
    track(*event);
}

/// A selection window is made with two clicks, or by dragging.
void DrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    // Up to 10 pixels from the corner this was a click, and the window waits for the second one.
    // If that click has just closed it, m_corner is empty and the release does nothing.
    track(*event);
    if (event->button() == Qt::LeftButton && m_corner && isOpen() &&
        planDistance(*m_corner, m_view.toWorld(m_pixel)) * m_view.scale > snapReach)
        closeWindow(event->modifiers() & Qt::ShiftModifier);
}

void DrawingView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so it is passed on as one; otherwise the
    // second of two quick clicks would be lost.
    if (event->button() == Qt::MiddleButton)
        zoomToExtents();
    else
        mousePressEvent(event);
}

void DrawingView::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(!filesIn(*event->mimeData()).empty());
}

void DrawingView::dropEvent(QDropEvent* event)
{
    // A file manager that was told of a move would delete the file.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    for (const std::string& file : filesIn(*event->mimeData()))
        onDrop(file);
}

void DrawingView::track(const QSinglePointEvent& event)
{
    m_pixel = {event.position().x(), event.position().y()};
    const Point3 place = m_view.toWorld(m_pixel);
    const bool snaps = isOpen() && asksFor(Request::Kind::Point) && !(event.modifiers() & Qt::ShiftModifier);
    // Converts the reach to drawing units: at 2 pixels per unit, 10 pixels are 5 units.
    m_snapped = snaps ? snapPoint(m_open->drawing(), place, snapReach / m_view.scale) : std::nullopt;
    onCursor(m_snapped.value_or(place));
    update();
}

void DrawingView::click(bool remove)
{
    const Point3 place = m_view.toWorld(m_pixel);
    if (asksFor(Request::Kind::Point)) {
        // Marks the view as set before the answer can change the drawing. A view that still
        // followed the extents could otherwise shift between two points.
        setView(m_view);
        return onAnswer(m_snapped.value_or(place));
    }
    if (asksFor(Request::Kind::Number) || asksFor(Request::Kind::Text))
        return;
    if (m_corner)
        return closeWindow(remove);

    // A miss answers a request for an object with an empty list; otherwise it begins a selection
    // window.
    if (const Entity* entity = pick(m_open->drawing(), place, pickReach / m_view.scale))
        choose({entity->handle}, remove);
    else if (asksFor(Request::Kind::Object))
        choose({}, remove);
    else
        m_corner = place;
}

void DrawingView::closeWindow(bool remove)
{
    // The callers have checked that m_corner is set. It is cleared before the result is reported,
    // so the window is over by then.
    const Point3 first = *std::exchange(m_corner, {});
    const Point3 second = m_view.toWorld(m_pixel);
    std::vector<Handle> entities;
    for (const Entity* entity : inWindow(m_open->drawing(), Extent::of(first, second),
                                         second.x < first.x ? WindowMode::Crossing : WindowMode::Inside))
        entities.push_back(entity->handle);
    choose(std::move(entities), remove);
}

void DrawingView::choose(std::vector<Handle> entities, bool remove)
{
    // Removal is meant for selecting without a request. While one is pending, a choice made with
    // Shift gives no answer.
    if (!m_request)
        onSelect(std::move(entities), remove);
    else if (!remove)
        onAnswer(std::move(entities));
}

void DrawingView::paintEvent(QPaintEvent*)
{
    // The ratio changes when the window moves to a screen with another scaling; the old picture
    // would then look blurred or too coarse.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != devicePixelRatio())
        paintPicture();
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
    paintPointer(painter);
}

void DrawingView::paintPicture()
{
    // A widget of 800 by 600 at a ratio of 1.5 gets 1200 by 900 pixels; with the ratio set on the
    // image, painting still uses widget coordinates.
    m_picture = QImage(size() * devicePixelRatio(), QImage::Format_RGB32);
    m_picture.setDevicePixelRatio(devicePixelRatio());
    if (!isOpen())
        return m_picture.fill(paperColor);

    std::set<Handle> highlighted = m_open->highlighted;
    for (const Handle entity : m_open->pickfirst.living(m_open->drawing()))
        highlighted.insert(entity);
    if (m_request)
        highlighted.insert(m_request->selected.begin(), m_request->selected.end());
    paintDrawing(m_picture, m_open->drawing(), m_view, Detail::Interactive, highlighted);
}

void DrawingView::paintPointer(QPainter& painter) const
{
    const Point3 pointer = m_snapped ? m_view.toPixels()(*m_snapped) : Point3{m_pixel.x, m_pixel.y};
    const QPointF cursor(pointer.x, pointer.y);
    // What lies far outside the view is brought closer, in the same direction.
    const auto pixelOf = [&](Point3 place) {
        // A place 300,000 pixels away is divided by 3 and lands at 100,000; up to that distance
        // the divisor is 1.
        const Point3 away = m_view.toPixels()(place) - pointer;
        return cursor + QPointF(away.x, away.y) / std::max(norm(away) / 1e5, 1.0);
    };

    if (m_corner) {
        // Must agree with the test in closeWindow, so that the outline announces the mode which
        // the second click will use: leftwards is crossing.
        const bool crossing = cursor.x() < pixelOf(*m_corner).x();
        const QColor color = crossing ? QColor(0x2f9e44) : QColor(highlightColor);
        painter.setPen(QPen(color, 1, crossing ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(QColor(color.red(), color.green(), color.blue(), 30));
        painter.drawRect(QRectF(pixelOf(*m_corner), cursor).normalized());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_request && m_request->base) {
        painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        painter.drawLine(cursor, pixelOf(*m_request->base));
    }
    if (m_snapped) {
        painter.setPen(QPen(QColor(0xd9480f), 2));
        painter.drawRect(QRectF(cursor - QPointF(6, 6), QSizeF(12, 12)));
    }
}

} // namespace vexa::workbench
