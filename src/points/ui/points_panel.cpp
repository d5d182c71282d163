/*
 * Fills the block picker from the catalogue and ties the panel's buttons to the point tools. A
 * chosen group fills the list of codes, and a chosen code sets `m_shownFile`, the drawing that
 * dragging and double-clicking then use. The groups have to be filled before the codes, which
 * depend on the current group. Tools that need the drawing are started through `onDrawingCommand`
 * or check themselves whether the host is busy.
 */
#include "points/ui/points_panel.h"

#include "foundation/command_line.h"
#include "foundation/ui/controls.h"
#include "points/insertion.h"
#include "points/readability.h"
#include "points/tools.h"
#include "ui_points_panel.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace vexa {
namespace {

/// Paints a button with as much of its caption's end as there is room for.
class EndOfCaption : public QObject {
public:
    // The button becomes the parent and deletes the filter with itself, so the plain `new` in the
    // panel's constructor needs no owner.
    explicit EndOfCaption(QPushButton* button) : QObject(button) { button->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Other events go on to the button. For a paint event the result is true, or the button
        // would paint its full caption over this one.
        if (event->type() != QEvent::Paint)
            return false;
        auto* button = static_cast<QPushButton*>(watched);
        QStyleOptionButton option;
        option.initFrom(button);
        // Cutting on the left keeps the end of a path, which is the file name. 16 pixels of the
        // width stay free of text.
        option.text = button->fontMetrics().elidedText(button->text(), Qt::ElideLeft, button->width() - 16);
        QStylePainter(button).drawControl(QStyle::CE_PushButton, option);
        return true;
    }
};

} // namespace

PointsPanel::PointsPanel(Points& points) : m_points(points), m_ui(std::make_unique<Ui::PointsPanel>())
{
    m_ui->setupUi(this);
    new EndOfCaption(m_ui->CMD_DWGThumbNail_FileName);
    connectPicker();
    connectTools();
}

// Defined where `Ui::PointsPanel` is complete, as the `unique_ptr` needs it for deleting.
PointsPanel::~PointsPanel() = default;

void PointsPanel::COMB_AcadBlockCodeGroups_INIT()
{
    m_ui->COMB_AcadBlockCodeGroups->clear();
    for (const Type2BlockGroups& group : m_points.BlockGroups)
        m_ui->COMB_AcadBlockCodeGroups->addItem(toQt(group.GroupName));
}

void PointsPanel::COMB_AcadBlockCodes_INIT()
{
    m_ui->COMB_AcadBlockCodes->clear();
    // A group that is not found, as with an empty list of groups, leaves the codes empty.
    if (const Type2BlockGroups* group =
            m_points.BlockGroups.find(fromQt(m_ui->COMB_AcadBlockCodeGroups->currentText())))
        for (const std::string& code : group->BlockNameList)
            m_ui->COMB_AcadBlockCodes->addItem(toQt(code));
}

void PointsPanel::connectPicker()
{
    Context& cx = m_points.cx;
    onSelect(cx, m_ui->COMB_AcadBlockCodeGroups, [this] { COMB_AcadBlockCodes_INIT(); });
    onSelect(cx, m_ui->COMB_AcadBlockCodes, [this] { showChosenBlock(); });
    for (QWidget* source : std::initializer_list<QWidget*>{
             m_ui->DWGThumbNail, m_ui->PIC_DWGThumbNail_FileName, m_ui->CMD_DWGThumbNail_FileName}) {
        onLeftButtonDown(cx, source, [this, &cx] {
            // Nothing can be dragged until a block has been shown.
            if (!m_shownFile.empty())
                cx.system.desktop.DragFile(m_shownFile);
        });
    }
    onDoubleClick(cx, m_ui->PIC_DWGThumbNail_FileName, [this, &cx] {
        if (!Acad_IsBusy(cx))
            Block_InsertFile(m_points, m_shownFile);
    });
}

void PointsPanel::connectTools()
{
    // The handlers run after this function has returned. Their captures name the `Points` and
    // `Context` that these references are bound to, not anything local, so both objects must
    // outlive the panel's use.
    Points& points = m_points;
    Context& cx = points.cx;
    onClick(cx, m_ui->CMD_AcadCreatePoints, [&] {
        const Hourglass hourglass(cx);
        // Both guards last until the handler ends, so they also cover the message with the count.
        const DialogHidden hidden(cx);
        createTerrainPoints(points);
    });
    onDrawingCommand(cx, m_ui->CMD_AcadDraw_PlinePointToPoint_0,
                     [&] { Lines_DrawByPointNumbers(points, LineKind::Flat); });
    onDrawingCommand(cx, m_ui->CMD_AcadDraw_PlinePointToPoint_1,
                     [&] { Lines_DrawByPointNumbers(points, LineKind::Spatial); });
    onDrawingCommand(cx, m_ui->CMD_AcadPointsZtoHeight, [&] { setElevationsFromHeights(points); });
    onDrawingCommand(cx, m_ui->CMD_AcadRenumberPoints, [&] { renumberPoints(points); });
    onDrawingCommand(cx, m_ui->CMD_Point_InterpolateHeight, [&] { interpolateHeights(points); });
    onClick(cx, m_ui->CMD_Point_Textlesbar, [&] { makeTextsReadable(points); });
    onClick(cx, m_ui->CMD_AcadDrawOrder, [&] {
        if (Acad_IsBusy(cx))
            return;
        bringBlocksToFront(cx);
        cx.form().FormBackGround();
    });
}

void PointsPanel::showChosenBlock()
{
    // An unknown code, or the empty text of a cleared list, leaves the former file and preview in
    // place.
    const Type2Block* block = m_points.BlockCatalogue.find(fromQt(m_ui->COMB_AcadBlockCodes->currentText()));
    if (!block)
        return;
    m_shownFile = block->BlockFullName;
    m_ui->CMD_DWGThumbNail_FileName->setText(toQt(block->DrawingFile));

    QLabel& preview = *m_ui->PIC_DWGThumbNail_FileName;
    const QSize size = preview.minimumSize();
    // Cleared first, so that a drawing without a thumbnail does not keep the picture of the one
    // before.
    preview.clear();
    // The `QImage` only refers to the pixels of `picture`, which ends with this statement. The
    // copy gives the pixmap data of its own.
    if (const auto picture = m_points.cx.system.desktop.Thumbnail(m_shownFile, size.width(), size.height()))
        preview.setPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(picture->pixels.data()),
                                                    picture->width, picture->height, QImage::Format_ARGB32)
                                                 .copy()));
}

} // namespace vexa
