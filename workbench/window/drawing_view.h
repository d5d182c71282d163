// The drawing in the window: zooming, panning, and pointing at places and objects.
#pragma once

#include "workbench/automation/document.h"
#include "workbench/commands/user.h"
#include "workbench/window/view.h"

#include <QImage>
#include <QWidget>

class QSinglePointEvent;

namespace vexa::workbench {

/// The drag data for a name as the add-in writes it, which need not be that of a file.
constexpr const char* draggedNameType = "application/x-vexa-file-name";

class DrawingView : public QWidget {
public:
    DrawingView();

    /// Catches up with the drawing. It is painted anew only where something has changed.
    void showDrawing(const SharedDrawing& open);
    /// What a click is to answer; without a request, it selects.
    void setRequest(std::optional<Request> request);

    const View& view() const { return m_view; }
    void zoomToExtents();
    /// A view that nobody has set follows the extents. From now on it stays, unless the drawing is empty.
    void settle();

    std::function<void(Answer)> onAnswer;
    std::function<void(std::vector<Handle>, bool remove)> onSelect;
    std::function<void()> onEnter;
    std::function<void(Point3)> onCursor;
    /// With the path as the add-in writes it.
    std::function<void(std::string)> onDrop;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool isOpen() const { return m_open && m_open->content; }
    bool asksFor(Request::Kind kind) const { return m_request && m_request->kind == kind; }
    void followDrawing();
    void setView(const View& view);
    void invalidate();

    void track(const QSinglePointEvent& event);
    void click(bool remove);
    void closeWindow(bool remove);
    void choose(std::vector<Handle> entities, bool remove);

    void paintPicture();
    void paintPointer(QPainter& painter) const;

    SharedDrawing m_open;
    std::pair<std::uint64_t, std::uint64_t> m_seenChanges;
    Extent m_seenWindow;
    View m_view;
    QImage m_picture; ///< null while it is out of date

    std::optional<Request> m_request;
    Point2 m_pixel;
    std::optional<Point3> m_snapped;
    std::optional<Point3> m_corner; ///< the first of a selection window
};

} // namespace vexa::workbench
