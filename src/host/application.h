// The one door through which the host reaches the add-in.
#pragma once

#include "platform/application.h"
#include "platform/system.h"

class QWidget;

namespace vexa {

struct Addin;
struct Context;

/// No member throws. The object must not be unloaded or destroyed from within one of its own handlers, such
/// as one that waits at a prompt.
class Application : public AutomationObject {
public:
    static constexpr std::string_view ProgID = "Vexa16.Application";

    explicit Application(System& system);
    /// Unloads what is still loaded.
    ~Application() override;

    /// The string's first character is its separator: "!START_DLG", "!UNLOAD_DLL". Both return 0, or the
    /// number of the error that stopped the command; -1 stands for a number that does not fit.
    std::int16_t AppCommand(const Ref<AcadApplication>& tAcadApp, std::string_view CommandString);
    std::int16_t VexaCommand(const Ref<AcadApplication>& tAcadApp, std::string_view CommandString);

    void ObjectModified(const Ref<AcadDocument>& AcadDoc, const Ref<AutomationObject>& Object);
    void BeginCommand(const Ref<AcadDocument>& AcadDoc, std::string_view CommandName);
    void EndCommand(const Ref<AcadDocument>& AcadDoc, std::string_view CommandName);
    void SelectionChanged(const Ref<AcadDocument>& AcadDoc);
    /// Whether the host is to leave the file alone, which it always is.
    bool AppBeginFileDrop(const Ref<AcadDocument>& AcadDoc, std::string_view FileName);
    void AppEndSave(const Ref<AcadDocument>& AcadDoc, std::string_view FileName);
    void AppNewDrawing(const Ref<AcadDocument>& AcadDoc);

    /// For the code that works the dialog, and for tests: all shared state, the toolkit's share of it, and
    /// the main dialog, which is null while the add-in is not started.
    Addin& addin() const { return *m_addin; }
    Context& context() const;
    QWidget* mainForm() const;

private:
    std::unique_ptr<Addin> m_addin;
};

/// The add-in's one creatable class; nothing for any other ProgID.
std::unique_ptr<Application> CreateObject(std::string_view progId, System& system);

} // namespace vexa
