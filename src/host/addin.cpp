/*
 * Builds the main dialog on the first start and takes the add-in down in a fixed order. unload
 * stops the events, closes the dialog and sets DllUnloading; release also drops the drawing state
 * and the host references. Both go through unloadDialog, which does nothing without a dialog.
 */
#include "host/addin.h"

#include "dialog/main_form.h"
#include "foundation/drawing_properties.h"
#include "foundation/lisp_bridge.h"
#include "host/reactions.h"
#include "platform/text.h"
#include "points/auto_rotation.h"
#include "points/palette.h"

namespace vexa {
namespace {

void loadDialog(Addin& addin)
{
    Context& cx = addin.cx;
    addin.MainForm = std::make_unique<F_Main>(addin.subsystems);
    cx.MainForm = addin.MainForm.get();
    addin.MainForm->Form_Load();
    addin.MainForm->setText("TXT_ConfigDWGName", cx.doc().FullName());
    if (!like(cx.AcadApp->Caption(), "Autodesk Land Desktop*")) {
        addin.MainForm->DisableLdtbasedFunctions();
        addin.subsystems.terrain.LdtMissing = true;
    }
    addin.MainForm->show();
    // Forwarding starts only now, so no event reaches a dialog that is still loading.
    addin.hub.ObjectEvents_Init();
    DwgVar_Init(cx);
}

void unloadDialog(Addin& addin)
{
    if (!addin.MainForm)
        return;
    // A failure here is passed over, so that the dialog is destroyed all the same.
    passOverFailure([&] { addin.MainForm->Form_Unload(); });
    addin.cx.MainForm = nullptr;
    addin.MainForm.reset();
}

} // namespace

Addin::Addin(System& system) : cx{system}, subsystems{cx}, hub(cx, reactionsOf(subsystems)) {}

// Defined here because deleting MainForm needs the complete F_Main, which the header only
// declares.
Addin::~Addin() = default;

void Addin::start()
{
    if (!MainForm)
        loadDialog(*this);
    MainForm->FormVisible(true);
}

void Addin::unload()
{
    hub.ObjectEvents_Terminate();
    DllUnloading = true;
    unloadDialog(*this);
}

void Addin::release()
{
    unloadDialog(*this);
    PointProperties_EXIT(subsystems.points);
    SymbAutoRotate_Clear(subsystems.points);
    hub.ObjectEvents_Terminate();
    DwgVar_Release(cx);
    KVT_VLLisp_Release(cx);
    TrelInt_Finalize(subsystems.cadastre);

    subsystems.points.PointPropertyEvents.remove();
    subsystems.profiles.ProfilePropertyEvents.remove();
    subsystems.symbols.SigPropertyEvents.remove();

    subsystems.terrain.LdtUtility.reset();
    subsystems.terrain.LdtProject.reset();
    subsystems.terrain.LdtApp.reset();

    // The host references go last, as steps above still work with cx.
    cx.AcadAppState.reset();
    cx.AcadApp.reset();
    cx.ActiveAcadDoc.reset();
}

} // namespace vexa
