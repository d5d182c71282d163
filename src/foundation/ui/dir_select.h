// The folder chooser.
#pragma once

#include "foundation/context.h"

#include <QDialog>

class QListWidget;

namespace vexa {

class F_DirSelect : public QDialog {
public:
    /// Shows the chooser modally, on the start folder or, where that does not exist, on "C:\". After Cancel
    /// the result is the folder that it opened on.
    static std::string GetDir(Context& cx, QWidget* parent, std::string_view startFolder);

private:
    F_DirSelect(Context& cx, QWidget* parent, std::string_view folder);

    /// Lists the way down to the folder, and then its subfolders.
    void DirName(std::string_view folder);
    void addRow(std::string_view path, std::string_view name, int depth, bool open);
    std::string selectedFolder() const;

    Context& m_cx;
    QListWidget* m_folders = nullptr;
};

} // namespace vexa
