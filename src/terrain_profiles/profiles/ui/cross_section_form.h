// The dialog that turns an axis into a series of cross sections.
#pragma once

#include "terrain_profiles/profiles/cross_sections.h"

#include <QWidget>

namespace Ui {
class F_Profil;
}

namespace vexa {

/// Closing it shows the main dialog again and deletes it.
class F_Profil : public QWidget {
public:
    explicit F_Profil(Profiles& profiles);
    ~F_Profil() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectControls();
    void CMD_SelectFuehrung_Click();
    void CMD_CoordsShowBasePoint_Click();
    void CHK_CoordsManualInput_Click();
    void CMD_DrawSchnittLinien_Click();
    void CMD_Execute_Click();
    void CMD_OK_Click();

    enum class Meanwhile { Hidden, Disabled };
    /// Runs work that may ask on the command line. No button can start other work meanwhile.
    void inDrawing(Meanwhile meanwhile, const std::function<void()>& work);

    Context& m_cx;
    std::unique_ptr<Ui::F_Profil> m_ui;
    CrossSections m_sections;
};

} // namespace vexa
