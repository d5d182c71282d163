// The main dialog: a shell around the panels of the subsystems, whose controls are the configuration.
#pragma once

#include "foundation/context.h"

#include <QPointer>
#include <QWidget>

#include <map>

namespace Ui {
class F_Main;
}

namespace vexa {

class AsciiPage;
class CustomerPage;
class DebugPage;
class PointsPanel;
class TrafficPanel;
class DrawingSettingsPanel;
struct Subsystems;

class F_Main : public QWidget, public MainDialog {
public:
    explicit F_Main(Subsystems& subsystems);
    ~F_Main() override;

    /// Restores the settings and starts the subsystems. A step that fails ends it.
    void Form_Load();
    /// Saves the settings and stops what the dialog has started. The close box only saves and hides.
    void Form_Unload();
    void DisableLdtbasedFunctions();

    /// Throws `HostError` where there is no control of that name and class.
    template <class Control = QWidget>
    Control& control(std::string_view name) const
    {
        return static_cast<Control&>(findCached(name, Control::staticMetaObject));
    }

    std::string text(std::string_view name) const override;
    void setText(std::string_view name, std::string_view text) override;
    bool ticked(std::string_view name) const override;
    std::string fieldName(std::string_view name) const override;

    bool FormLoading() const override { return m_loading; }
    void FormVisible(bool visible) override;
    void FormBackGround() override;
    void bringToFront() override;
    void setHourglass(bool on) override;
    void COMB_DWGProperties_MassStab_SetToCurrentValue(double scale) override;
    void showScaleInForce() override;
    void addDebugLine(std::string_view line) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// The panels that the shell calls; their places own them.
    struct Panels {
        PointsPanel* points = nullptr;
        AsciiPage* ascii = nullptr;
        TrafficPanel* traffic = nullptr;
        DrawingSettingsPanel* drawingSettings = nullptr;
        DebugPage* debug = nullptr;
        CustomerPage* customer = nullptr;
    };

    void assemble();
    void showVersion();
    void restorePosition();
    void saveSettings();
    void activateHost();
    QWidget& findCached(std::string_view name, const QMetaObject& type) const;

    Subsystems& m_subsystems;
    Context& m_cx;
    std::unique_ptr<Ui::F_Main> m_ui;
    Panels m_panels;
    /// The accessors ask for their controls once for every point and every stroke.
    mutable std::map<std::string, QPointer<QWidget>, std::less<>> m_controls;
    bool m_loading = false;
    int m_hourglasses = 0;
};

} // namespace vexa
