#include "workbench/app/macro_project.h"

#include "host/application.h"
#include "platform/text.h"
#include "workbench/window/window.h"

#include <QApplication>
#include <QTabWidget>

namespace vexa::workbench {
namespace {

class State : public AcadState {
public:
    explicit State(const Editor& editor) : m_editor(editor) {}
    bool IsQuiescent() const override { return m_editor.isQuiescent(); }

private:
    const Editor& m_editor;
};

/// The add-in leaves them switched off.
void enableThemePages()
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        for (const auto& [name, page] : {std::pair{"TAB_Main", 2}, {"TAB_Config", 8}})
            if (auto* pages = window->findChild<QTabWidget*>(name))
                pages->setTabEnabled(page, true);
}

} // namespace

class Workbench::MacroProject::Host : public AcadApplication {
public:
    explicit Host(MacroProject& macros) : m_macros(macros) {}

    Ref<AcadDocument> ActiveDocument() override { return m_macros.m_editor.document(); }
    Ref<AcadState> GetAcadState() override { return std::make_shared<State>(m_macros.m_editor); }
    /// By its caption the add-in tells a host that has the terrain package.
    std::string Caption() const override
    {
        return m_macros.m_workbench.setup().terrain ? "Autodesk Land Desktop (Vexa-Werkbank)"
                                                    : "Vexa-Werkbank";
    }
    int WindowLeft() const override { return windowCorner().x(); }
    int WindowTop() const override { return windowCorner().y(); }

    void RunMacro(std::string_view name) override { m_macros.runMacro(name); }
    Ref<AutomationObject> GetInterfaceObject(std::string_view progId) override
    {
        const auto found = m_macros.components.find(progId);
        return found == m_macros.components.end() ? nullptr : found->second();
    }

private:
    QPoint windowCorner() const
    {
        const auto& window = m_macros.m_workbench.m_window;
        return window ? window->pos() : QPoint();
    }

    MacroProject& m_macros;
};

Workbench::MacroProject::MacroProject(Workbench& workbench)
    : m_workbench(workbench),
      m_editor(workbench.editor()),
      m_host(std::make_shared<Host>(*this)),
      m_addin(CreateObject("Vexa16.Application", workbench.system()))
{
    lisp::Interpreter& lisp = m_editor.lisp();
    lisp.define("vlax-get-acad-object", 0,
                [&lisp](lisp::Arguments) { return &lisp.symbol("AcadApplication"); });
    lisp.define("vla-runmacro", 2, [this](lisp::Arguments arguments) {
        runMacro(lisp::toText(arguments[1]));
        return lisp::Value();
    });
}

Workbench::MacroProject::~MacroProject()
{
    m_addin->VexaCommand(m_host, "!UNLOAD_DLL");
    m_addin.reset();
    m_editor.listen(nullptr);
}

void Workbench::MacroProject::start()
{
    if (const int status = m_addin->VexaCommand(m_host, "!START_DLG"); status != 0)
        m_editor.say("Vexa konnte nicht vollständig gestartet werden (Fehler " + std::to_string(status) +
                     ')');
    if (m_workbench.setup().themes)
        enableThemePages();
}

void Workbench::MacroProject::runMacro(std::string_view name)
{
    const bool enable = equalsIgnoreCase(name, "VexaEventsEnable");
    if (!enable && !equalsIgnoreCase(name, "VexaEventsDisable"))
        throw HostError("Das Makro " + std::string(name) + " ist nicht geladen");
    m_editor.listen(enable ? this : nullptr);
}

void Workbench::MacroProject::objectModified(Handle entity)
{
    m_addin->ObjectModified(m_editor.document(), entityRef(m_editor.open(), entity));
}

void Workbench::MacroProject::commandBegins(std::string_view name)
{
    m_addin->BeginCommand(m_editor.document(), name);
}

void Workbench::MacroProject::commandEnded(std::string_view name)
{
    m_addin->EndCommand(m_editor.document(), name);
}

void Workbench::MacroProject::selectionChanged()
{
    m_addin->SelectionChanged(m_editor.document());
}

void Workbench::MacroProject::fileDropped(const std::string& path)
{
    m_addin->AppBeginFileDrop(m_editor.document(), path);
}

} // namespace vexa::workbench
