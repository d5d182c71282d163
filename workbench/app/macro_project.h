// The macro project: it creates the add-in, gives it the host, and forwards the drawing's events to it.
#pragma once

#include "platform/application.h"
#include "workbench/app/workbench.h"

namespace vexa::workbench {

class Workbench::MacroProject : EditorEvents {
public:
    explicit MacroProject(Workbench& workbench);
    /// Unloads the add-in.
    ~MacroProject() override;

    void start();
    Application& addin() { return *m_addin; }
    std::map<std::string, std::function<Ref<AutomationObject>()>, std::less<>> components;

private:
    class Host;

    void runMacro(std::string_view name);
    void objectModified(Handle entity) override;
    void commandBegins(std::string_view name) override;
    void commandEnded(std::string_view name) override;
    void selectionChanged() override;
    void fileDropped(const std::string& path) override;

    Workbench& m_workbench;
    Editor& m_editor;
    Ref<AcadApplication> m_host;
    std::unique_ptr<Application> m_addin;
};

} // namespace vexa::workbench
