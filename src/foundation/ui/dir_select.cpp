/*
 * Lets the user pick a folder by walking a list, where the rows from the drive down to the open
 * folder come first and its subfolders follow. GetDir builds the dialog, runs it and returns a
 * path. Choosing a drive or activating a row calls DirName, which rebuilds the list, and each row
 * carries its full path and depth as item data. The current row is the only record of the choice,
 * and selectedFolder reads it back.
 */
#include "foundation/ui/dir_select.h"

#include "foundation/files.h"
#include "foundation/ui/controls.h"
#include "platform/text.h"
#include "ui_dir_select.h"

#include <QStyledItemDelegate>

namespace vexa {
namespace {

constexpr std::string_view defaultDrive = "C:";
constexpr int pathRole = Qt::UserRole;
constexpr int depthRole = Qt::UserRole + 1;

/// The drive, and then the folders on the way down.
std::vector<std::string> stepsOf(std::string_view folder)
{
    // Either slash separates, and empty steps are dropped, so "c:/Work//Plans" becomes "C:",
    // "Work", "Plans".
    auto steps = split(replaceAll(folder, "/", "\\"), "\\");
    std::erase(steps, "");
    // An empty string or one without a drive gets the default drive in front, so the result never
    // is empty and front() is valid.
    if (steps.empty() || !steps.front().ends_with(':'))
        steps.emplace(steps.begin(), defaultDrive);
    steps.front() = toUpper(steps.front());
    return steps;
}

std::string inFolder(const std::string& folder, std::string_view name)
{
    // "C:" with an empty name gives "C:\", and "C:\" with "Work" gives "C:\Work", without a
    // doubled separator.
    return folder + (folder.ends_with('\\') ? "" : "\\") + std::string(name);
}

class IndentedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& row) const override
    {
        QStyleOptionViewItem indented = option;
        // Only the left edge moves: a row of depth 2 starts 28 pixels further in and still ends at
        // the same right edge.
        indented.rect.adjust(14 * row.data(depthRole).toInt(), 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, row);
    }
};

} // namespace

std::string F_DirSelect::GetDir(Context& cx, QWidget* parent, std::string_view startFolder)
{
    const std::string start = KVT_FS_FolderExists(cx, startFolder) ? std::string(startFolder)
                                                                   : inFolder(std::string(defaultDrive), "");
    F_DirSelect chooser(cx, parent, start);
    return chooser.exec() == Accepted ? chooser.selectedFolder() : start;
}

F_DirSelect::F_DirSelect(Context& cx, QWidget* parent, std::string_view folder) : QDialog(parent), m_cx(cx)
{
    Ui::F_DirSelect ui;
    ui.setupUi(this);
    m_folders = ui.Dir1;
    m_folders->setItemDelegate(new IndentedRows(this));

    for (std::string drive = "A:"; drive[0] <= 'Z'; ++drive[0])
        if (KVT_FS_FolderExists(cx, inFolder(drive, "")))
            ui.Drive1->addItem(toQt(drive));
    // Set before the handler is connected, so the first listing comes from the DirName call below,
    // with the whole folder and not just its drive.
    ui.Drive1->setCurrentText(toQt(stepsOf(folder).front()));
    DirName(folder);

    onSelect(cx, ui.Drive1, [this, drives = ui.Drive1] { DirName(fromQt(drives->currentText())); });
    connect(m_folders, &QListWidget::activated, this,
            [this] { runHandler(m_cx, [this] { DirName(selectedFolder()); }); });
    onClick(cx, ui.CMD_OK, [this] { accept(); });
    onClick(cx, ui.CMD_Cancel, [this] { reject(); });
}

void F_DirSelect::DirName(std::string_view folder)
{
    m_folders->clear();
    std::string path;
    for (const std::string& step : stepsOf(folder)) {
        path = path.empty() ? inFolder(step, "") : inFolder(path, step);
        // The row count doubles as the depth: "C:\" is row 0 and shows its whole path, "Work" is
        // row 1 and shows only its name.
        addRow(path, m_folders->count() == 0 ? path : step, m_folders->count(), true);
    }

    // For "C:\Work" this is 2: the subfolders all get depth 2, and row 1, the open folder, becomes
    // current, so that OK returns it.
    const int depth = m_folders->count();
    for (const std::string& subFolder : m_cx.system.files.SubFolders(path))
        addRow(inFolder(path, fileNameOf(subFolder)), fileNameOf(subFolder), depth, false);
    m_folders->setCurrentRow(depth - 1);
}

void F_DirSelect::addRow(std::string_view path, std::string_view name, int depth, bool open)
{
    const QIcon icon(open ? ":/icons/folder_open.svg" : ":/icons/folder.svg");
    // The list passed as parent appends the row and owns it; clear() deletes it.
    auto* row = new QListWidgetItem(icon, toQt(name), m_folders);
    row->setData(pathRole, toQt(path));
    row->setData(depthRole, depth);
}

std::string F_DirSelect::selectedFolder() const
{
    return fromQt(m_folders->currentIndex().data(pathRole).toString());
}

} // namespace vexa
