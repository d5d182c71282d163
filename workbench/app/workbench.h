// The host as a whole: the user's folder, the open drawing, and the add-in that is loaded into it.
#pragma once

#include "workbench/window/window_host.h"

namespace vexa {
class Application;
}

namespace vexa::workbench {

class Window;

struct Setup {
    std::string home; ///< the user's own files
    bool terrain = true;
    bool themes = false;
    std::set<std::string> missingComponents; ///< by ProgID
    Clock* clock = nullptr;                  ///< in place of the machine's
    std::function<std::optional<Picture>(const std::string& path, int width, int height)> thumbnail;
};

/// Where the starter data lie, found from the program's own place.
std::string starterFolder();

/// Its operations throw `HostError`. It needs a `QApplication`.
class Workbench : public WindowHost {
public:
    /// The terminal outlives it. No drawing is open yet.
    Workbench(Setup setup, Terminal& terminal);
    ~Workbench() override;

    /// Both load the add-in afresh. Where they fail, the open drawing stays as it is.
    void newDrawing() override;
    void open(const std::string& path) override;

    const Setup& setup() const { return m_setup; }
    Terminal& terminal() { return m_terminal; }
    Editor& editor() override { return *m_editor; }
    Palette& palette() override { return m_palette; }
    System& system();
    Application& addin();
    Entities selection();
    /// Made when it is first asked for.
    Window& window();

    /// Brings back the add-in's dialog.
    void showDialog() override;
    /// To be called when the user has done something and no handler runs: it closes the undo step and
    /// stores the settings.
    void finishAction() override;
    bool isYielding() const override;

    /// Makes a component available to the add-in for as long as the drawing is open.
    void offer(const std::string& progId, std::function<Ref<AutomationObject>()> make);

private:
    struct Services;
    class MacroProject;

    void load(std::unique_ptr<Drawing> drawing, const std::string& path);
    void unload();
    void storeSettings();

    Setup m_setup;
    Terminal& m_terminal;
    std::unique_ptr<Services> m_services;
    Palette m_palette;
    std::unique_ptr<Editor> m_editor;
    std::unique_ptr<MacroProject> m_macros;
    std::unique_ptr<Window> m_window;
};

/// Offers the components and defines the outside functions for a drawing that has just been opened.
void installComponents(Workbench& workbench);

} // namespace vexa::workbench
