#include "workbench/app/workbench.h"

#include "workbench/app/macro_project.h"
#include "workbench/app/services.h"
#include "workbench/dxf/dxf.h"
#include "workbench/window/window.h"

namespace vexa::workbench {

Workbench::Workbench(Setup setup, Terminal& terminal)
    : m_setup(std::move(setup)), m_terminal(terminal), m_services(std::make_unique<Services>(*this))
{
    if (const auto& damage = m_services->settings.damage())
        m_terminal.transcript.writeLine(*damage);
}

Workbench::~Workbench()
{
    unload();
}

void Workbench::newDrawing()
{
    const std::string name = "/Vexa30.dwt";
    const bool hasOwn = m_services->files.FileExists(m_services->addinFolder + name);
    load(readDxf((hasOwn ? m_services->addinFolder : starterFolder() + "/addin") + name), "");
}

void Workbench::open(const std::string& path)
{
    load(readDxf(path), path);
}

System& Workbench::system()
{
    return m_services->system;
}

Application& Workbench::addin()
{
    return m_macros->addin();
}

Entities Workbench::selection()
{
    return m_editor->document()->PickfirstSelectionSet()->Items();
}

Window& Workbench::window()
{
    if (!m_window)
        m_window = std::make_unique<Window>(*this);
    return *m_window;
}

void Workbench::showDialog()
{
    m_macros->start();
}

void Workbench::finishAction()
{
    m_editor->finishAction();
    storeSettings();
}

void Workbench::offer(const std::string& progId, std::function<Ref<AutomationObject>()> make)
{
    if (!m_setup.missingComponents.contains(progId))
        m_macros->components[progId] = std::move(make);
}

bool Workbench::isYielding() const
{
    return m_services->yielding;
}

void Workbench::load(std::unique_ptr<Drawing> drawing, const std::string& path)
{
    unload();

    m_editor = std::make_unique<Editor>(std::move(drawing), path, m_terminal);
    m_macros = std::make_unique<MacroProject>(*this);
    installComponents(*this);
    m_macros->start();
    // The add-in has stamped the drawing with its scale, which is nothing to undo or to ask about.
    m_editor->startHistory();
}

void Workbench::unload()
{
    m_macros.reset();
    storeSettings();
    m_editor.reset();
}

void Workbench::storeSettings()
{
    try {
        m_services->settings.flush();
    } catch (const HostError& error) {
        m_terminal.transcript.writeLine(error.what());
    }
}

} // namespace vexa::workbench
