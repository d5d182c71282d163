#include "workbench/window/palette_view.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <map>

namespace vexa::workbench {
namespace {

enum Column { nameColumn, valueColumn };
constexpr int choicesRole = Qt::UserRole;
/// What the delegate adds to the size of a cell.
constexpr QSize cellPadding(8, 6);
/// The longest names and values of the add-in's rows, in characters: a setting of a profile, a layer's name.
constexpr int nameCharacters = 40;
constexpr int valueCharacters = 22;

/// Edits a value in a field or a list. It only reports the edit: the palette shows what becomes of it.
class ValueDelegate : public QStyledItemDelegate {
public:
    explicit ValueDelegate(PaletteView& palette) : QStyledItemDelegate(&palette), m_palette(palette) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + cellPadding;
    }

    /// A long name keeps its end, where the rows that rebuild their object have their mark.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == nameColumn)
            option->textElideMode = Qt::ElideMiddle;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        if (index.column() != valueColumn)
            return nullptr;
        const QStringList choices = index.data(choicesRole).toStringList();
        if (choices.empty())
            return new QLineEdit(parent);

        auto* list = new QComboBox(parent);
        list->addItems(choices);
        connect(list, &QComboBox::textActivated, this,
                [this, row = QPersistentModelIndex(index)](const QString& text) { report(row, text); });
        return list;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentIndex(list->findText(index.data().toString()));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* field = qobject_cast<QLineEdit*>(editor); field && field->isModified()) {
            field->setModified(false);
            report(index, field->text());
        }
    }

private:
    void report(const QModelIndex& index, const QString& text) const
    {
        if (index.isValid() && text != index.data().toString())
            m_palette.onEdit(index.siblingAtColumn(nameColumn).data().toString().toStdString(),
                             text.toStdString());
    }

    PaletteView& m_palette;
};

QTreeWidgetItem* addCategory(QTreeWidget& tree, const std::string& name)
{
    auto* item = new QTreeWidgetItem(&tree, {QString::fromStdString(name)});
    QFont bold = tree.font();
    bold.setBold(true);
    item->setFont(nameColumn, bold);
    item->setBackground(nameColumn, tree.palette().window());
    item->setFlags(Qt::ItemIsEnabled);
    item->setFirstColumnSpanned(true);
    item->setExpanded(true);
    return item;
}

void addRow(QTreeWidgetItem& category, const Palette::Row& row)
{
    auto* item =
        new QTreeWidgetItem(&category, {QString::fromStdString(row.name), QString::fromStdString(row.text)});
    // What does not fit is cut short, but can still be read.
    for (const int column : {nameColumn, valueColumn})
        item->setToolTip(column, item->text(column));
    QStringList choices;
    for (const std::string& choice : row.choices)
        choices << QString::fromStdString(choice);
    item->setData(valueColumn, choicesRole, choices);
    item->setWhatsThis(nameColumn, QString::fromStdString(row.description));
    if (row.readOnly)
        item->setForeground(valueColumn, QColor(Qt::darkGray));
    else
        item->setFlags(item->flags() | Qt::ItemIsEditable);
}

} // namespace

PaletteView::PaletteView() : m_heading(new QLabel), m_rows(new QTreeWidget), m_description(new QLabel)
{
    m_rows->setColumnCount(2);
    m_rows->setHeaderLabels({"Eigenschaft", "Wert"});
    m_rows->header()->setSectionResizeMode(nameColumn, QHeaderView::Interactive);
    m_rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows->viewport()->installEventFilter(this);
    m_rows->setRootIsDecorated(false);
    m_rows->setIndentation(8);
    m_rows->setItemDelegate(new ValueDelegate(*this));
    m_rows->setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(m_rows, &QTreeWidget::currentItemChanged, this, [this](const QTreeWidgetItem* item) {
        m_description->setText(item ? item->whatsThis(nameColumn) : QString());
    });

    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignTop);
    m_description->setMinimumHeight(3 * fontMetrics().lineSpacing());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 4, 4, 0);
    column->addWidget(m_heading);
    column->addWidget(m_rows, 1);
    column->addWidget(m_description);
    showRows(0, {});
}

void PaletteView::showRows(std::size_t selected, const std::vector<Palette::Row>& rows)
{
    m_heading->setText("<b>Eigenschaften</b> – " + (selected == 0   ? QString("keine Auswahl")
                                                    : selected == 1 ? QString("1 Objekt")
                                                                    : QString("%1 Objekte").arg(selected)));
    m_rows->clear();
    m_description->clear();
    std::map<std::string, QTreeWidgetItem*> categories;
    for (const Palette::Row& row : rows) {
        QTreeWidgetItem*& category = categories[row.category];
        if (!category)
            category = addCategory(*m_rows, row.category);
        addRow(*category, row);
    }
    fitColumns();
}

QSize PaletteView::sizeHint() const
{
    // Both columns with their margins, beside a scroll bar for the rows of a point with many attributes.
    const int textMargins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_rows) + 1);
    const int columns = m_rows->fontMetrics().averageCharWidth() * (nameCharacters + valueCharacters) +
                        m_rows->indentation() + 2 * (textMargins + cellPadding.width());
    const QMargins margins = layout()->contentsMargins();
    return {columns + margins.left() + margins.right() + 2 * m_rows->frameWidth() +
                m_rows->verticalScrollBar()->sizeHint().width(),
            QWidget::sizeHint().height()};
}

bool PaletteView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void PaletteView::fitColumns()
{
    // The values get what they need, up to half of the width, the names what they need of the rest, and the
    // values what is left over. Neither reaches beyond the width, where it would be cut off unmarked.
    const int width = m_rows->viewport()->width();
    for (const int column : {nameColumn, valueColumn})
        m_rows->resizeColumnToContents(column);
    const int values = std::min(m_rows->columnWidth(valueColumn), width / 2);
    const int names = std::min(m_rows->columnWidth(nameColumn), width - values);
    m_rows->setColumnWidth(nameColumn, names);
    m_rows->setColumnWidth(valueColumn, width - names);
}

} // namespace vexa::workbench
