// The frame "Punkte": the block picker, the number preset and the point tools.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class PointsPanel;
}

namespace vexa {

struct Points;

class PointsPanel : public QWidget {
public:
    explicit PointsPanel(Points& points);
    ~PointsPanel() override;

    /// Each fills its list and chooses the first entry.
    void COMB_AcadBlockCodeGroups_INIT();
    void COMB_AcadBlockCodes_INIT();

private:
    void connectPicker();
    void connectTools();
    void showChosenBlock();

    Points& m_points;
    std::unique_ptr<Ui::PointsPanel> m_ui;
    std::string m_shownFile;
};

} // namespace vexa
