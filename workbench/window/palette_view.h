// The Properties palette in the window.
#pragma once

#include "workbench/servers/palette.h"

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace vexa::workbench {

class PaletteView : public QWidget {
public:
    PaletteView();

    /// Wide enough for the add-in's rows to be read in full.
    QSize sizeHint() const override;

    void showRows(std::size_t selected, const std::vector<Palette::Row>& rows);

    std::function<void(std::string name, std::string text)> onEdit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitColumns();

    QLabel* m_heading;
    QTreeWidget* m_rows;
    QLabel* m_description;
};

} // namespace vexa::workbench
