/*
 * Takes the host's calls, passes commands to the add-in and events to the hub, and turns failures
 * of a command into status numbers. commandOf extracts the command word, and run renews the host
 * references before it acts on it. VexaCommand then releases everything if there is no dialog or
 * unloading has begun, whether the command succeeded or not.
 */
#include "host/application.h"

#include "dialog/main_form.h"
#include "foundation/tokens.h"
#include "host/addin.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace vexa {
namespace {

constexpr std::int16_t otherError = -1;

std::string commandOf(std::string_view commandString)
{
    // "!start_dlg" splits into the separator "!" and the rest, whose first token becomes
    // "START_DLG". Cutting by characters, not bytes, keeps a separator outside ASCII whole. Fewer
    // than two characters give an empty command, which does nothing.
    const std::u32string characters = toCharacters(commandString);
    if (characters.size() < 2)
        return {};
    return toUpper(KVT_STR_GetToken(toUtf8(characters.substr(1)), 0, toUtf8(characters.substr(0, 1))));
}

void run(Addin& addin, const Ref<AcadApplication>& host, std::string_view command)
{
    // Set before the command runs, because loading the dialog reads them, and renewed each time,
    // because release resets them.
    addin.cx.AcadApp = host;
    addin.cx.ActiveAcadDoc = host->ActiveDocument();
    addin.cx.AcadAppState = host->GetAcadState();

    if (command == "START_DLG")
        addin.start();
    else if (command == "UNLOAD_DLL")
        addin.unload();
}

/// A failure never comes back as 0, which means success.
std::int16_t statusOf(const HostError& error)
{
    // An error number of 13 is returned as 13; 0 and a number that does not fit, such as 70000,
    // both become -1.
    const int number = toInt16(error.number()).value_or(0);
    return number == 0 ? otherError : static_cast<std::int16_t>(number);
}

} // namespace

Application::Application(System& system) : m_addin(std::make_unique<Addin>(system)) {}

Application::~Application()
{
    // Needed explicitly: the destructor of Addin is defaulted and would not go through the ordered
    // release.
    m_addin->release();
}

std::int16_t Application::AppCommand(const Ref<AcadApplication>& tAcadApp, std::string_view CommandString)
{
    return VexaCommand(tAcadApp, CommandString);
}

std::int16_t Application::VexaCommand(const Ref<AcadApplication>& tAcadApp, std::string_view CommandString)
{
    std::int16_t status = 0;
    try {
        // Without a host object the command is skipped and the status stays 0, but the check below
        // still runs.
        if (tAcadApp)
            run(*m_addin, tAcadApp, commandOf(CommandString));
    } catch (const HostError& error) {
        status = statusOf(error);
    } catch (const std::exception&) {
        status = otherError;
    }
    // This also covers a start that failed before the dialog existed, so no host references
    // linger.
    if (!m_addin->MainForm || m_addin->DllUnloading)
        m_addin->release();
    return status;
}

void Application::ObjectModified(const Ref<AcadDocument>& AcadDoc, const Ref<AutomationObject>& Object)
{
    m_addin->hub.ObjectEvents_Handle(
        {.code = EventCode::ObjectModified, .document = AcadDoc, .object = Object});
}

void Application::BeginCommand(const Ref<AcadDocument>& AcadDoc, std::string_view CommandName)
{
    // The event holds only a view of the name. That suffices, as the hub handles the event before
    // this call returns.
    m_addin->hub.ObjectEvents_Handle(
        {.code = EventCode::BeginCommand, .document = AcadDoc, .name = CommandName});
}

void Application::EndCommand(const Ref<AcadDocument>& AcadDoc, std::string_view CommandName)
{
    m_addin->hub.ObjectEvents_Handle(
        {.code = EventCode::EndCommand, .document = AcadDoc, .name = CommandName});
}

void Application::SelectionChanged(const Ref<AcadDocument>& AcadDoc)
{
    m_addin->hub.ObjectEvents_Handle({.code = EventCode::SelectionChanged, .document = AcadDoc});
}

bool Application::AppBeginFileDrop(const Ref<AcadDocument>& AcadDoc, std::string_view FileName)
{
    m_addin->hub.ObjectEvents_Handle({.code = EventCode::FileDrop, .document = AcadDoc, .name = FileName});
    return true;
}

void Application::AppEndSave(const Ref<AcadDocument>&, std::string_view) {}

void Application::AppNewDrawing(const Ref<AcadDocument>&) {}

Context& Application::context() const
{
    return m_addin->cx;
}

QWidget* Application::mainForm() const
{
    return m_addin->MainForm.get();
}

std::unique_ptr<Application> CreateObject(std::string_view progId, System& system)
{
    // The comparison ignores case, as COM does for ProgIDs.
    return equalsIgnoreCase(progId, Application::ProgID) ? std::make_unique<Application>(system) : nullptr;
}

} // namespace vexa
