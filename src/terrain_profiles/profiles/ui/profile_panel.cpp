/*
 * Builds a widget with ten buttons for profile work. Nine of them run a function on the shared
 * Profiles through connectTool. The other opens the cross section form, a window of its own that
 * has no parent to delete it, so the panel tracks it and deletes it in its destructor.
 */
#include "terrain_profiles/profiles/ui/profile_panel.h"

#include "foundation/command_line.h"
#include "foundation/ui/controls.h"
#include "foundation/ui/windows.h"
#include "terrain_profiles/profiles/creation.h"
#include "terrain_profiles/profiles/tools.h"
#include "terrain_profiles/profiles/ui/cross_section_form.h"
#include "ui_profile_panel.h"

#include <QPointer>

namespace vexa {
namespace {

class ProfilePanel : public QWidget {
public:
    explicit ProfilePanel(Profiles& profiles) : m_profiles(profiles)
    {
        // This holds just pointers. The buttons become children of the widget, so they outlive the
        // constructor.
        Ui::ProfilePanel ui;
        ui.setupUi(this);
        connectTool(ui.CMD_AcadProfil_CreationTools_0, updatePickedProfile);
        connectTool(ui.CMD_AcadProfil_CreationTools_1, Profile_Create);
        connectTool(ui.CMD_AcadProfil_CreationTools_2, rePickProfilePoints);
        connectTool(ui.CMD_AcadProfil_CreationTools_3, setProfileStationing);
        connectTool(ui.CMD_AcadProfil_CreationTools_4, addManualProfilePoints);
        // A manual point is removed like any other entity; this button has no work of its own.
        connectTool(ui.CMD_AcadProfil_CreationTools_5, [](Profiles&) {});
        connectTool(ui.CMD_AcadProfil_CreationTools_6, copyProfileSettings);
        onClick(profiles.cx, ui.CMD_AcadProfil_CreationTools_7, [this] { openCrossSections(); });
        connectTool(ui.CMD_AcadProfil_CreationTools_8, dissolvePickedProfile);
        connectTool(ui.CMD_AcadProfil_CreationTools_9, exportPickedProfiles);
    }

    ~ProfilePanel() override { delete m_crossSections; }

private:
    void connectTool(QAbstractButton* button, void (*tool)(Profiles&))
    {
        onDrawingCommand(m_profiles.cx, button, [this, tool] { tool(m_profiles); });
    }

    void openCrossSections()
    {
        // Asked before the main dialog is hidden, which would otherwise be gone with no form to
        // bring it back.
        if (Acad_IsBusy(m_profiles.cx))
            return;
        m_profiles.cx.form().FormVisible(false);
        // At most one form exists. The QPointer turns null once a closed form has been deleted,
        // and deleting null does nothing.
        delete m_crossSections;
        m_crossSections = new F_Profil(m_profiles);
        m_crossSections->show();
        KVT_WINDOW_SetTopMost(*m_crossSections);
    }

    Profiles& m_profiles;
    /// No child, or the main dialog would take its controls for its own.
    QPointer<F_Profil> m_crossSections;
};

} // namespace

QWidget* profilePanel(Profiles& profiles)
{
    return new ProfilePanel(profiles);
}

} // namespace vexa
