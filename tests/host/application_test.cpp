/*
 * Checks what the add-in's entry points return to the host and what state they leave behind.
 * Commands go in through VexaCommand or AppCommand and come back as a number, 0 or an error
 * status; the tests then look at the main form, the context and the subsystems. A test with an
 * add-in of its own first unloads the workbench's, then creates the new one and starts it with
 * START_DLG.
 */
#include "dialog/main_form.h"
#include "foundation/drawing_properties.h"
#include "foundation/lisp_bridge.h"
#include "host/addin.h"
#include "host/application.h"
#include "tests/support/addin_test.h"

namespace vexa::test {
namespace {

/// A host that cannot hand out its drawing.
struct FailingHost : AcadApplication {
    // Only ActiveDocument throws, with the number the test has chosen; the other members answer
    // with empty values.
    explicit FailingHost(int error) : number(error) {}

    Ref<AcadDocument> ActiveDocument() override { throw HostError("keine Zeichnung", number); }
    Ref<AcadState> GetAcadState() override { return nullptr; }
    std::string Caption() const override { return {}; }
    int WindowLeft() const override { return 0; }
    int WindowTop() const override { return 0; }
    void RunMacro(std::string_view) override {}
    Ref<AutomationObject> GetInterfaceObject(std::string_view) override { return nullptr; }

    int number;
};

class Entry : public AddinTest {
protected:
    /// Unloads the workbench's add-in, and gives a new one that is not started.
    std::unique_ptr<Application> freshAddin()
    {
        // Unloading clears AcadApp in the context, so the host is kept here first. A second call
        // in the same test uses the one already kept.
        if (!acad)
            acad = cx().AcadApp;
        host().addin().VexaCommand(acad, "!UNLOAD_DLL");
        return CreateObject("Vexa16.Application", host().system());
    }

    Ref<AcadApplication> acad;
};

TEST_F(Entry, TheFirstCharacterOfACommandIsItsSeparator)
{
    const auto addin = freshAddin();
    // None of these starts the dialog, and none is an error. In the first the S is taken as the
    // separator, which leaves TART_DLG; "!!" puts an empty command in front; and the name must
    // match as a whole, so START_DLG_2 is unknown.
    for (const char* command : {"START_DLG", "", "!", "!!START_DLG", "!START_DLG_2", "!UNBEKANNT"}) {
        EXPECT_EQ(addin->VexaCommand(acad, command), 0) << command;
        EXPECT_FALSE(addin->mainForm() || addin->context().AcadApp) << command;
    }
    EXPECT_EQ(addin->VexaCommand(nullptr, "!START_DLG"), 0);
    EXPECT_FALSE(addin->mainForm());

    // Another separator works as well, case does not matter, and the text after the second
    // separator does not prevent the start.
    EXPECT_EQ(addin->AppCommand(acad, "§start_dlg§weiteres"), 0);
    ASSERT_TRUE(addin->mainForm());
    EXPECT_TRUE(addin->mainForm()->isVisible());
    EXPECT_FALSE(CreateObject("Vexa15.Application", host().system()));
}

TEST_F(Entry, AFailureNeverComesBackAsSuccess)
{
    const auto addin = freshAddin();
    // The number 91 is passed on as it is. An error number 0 would read as success, and 65536 has
    // nothing but zeros in its lower 16 bits, so both become -1.
    for (const auto& [error, status] :
         {std::pair{91, 91}, {HostError::unspecified, -1}, {65536, -1}, {0, -1}})
        EXPECT_EQ(addin->VexaCommand(std::make_shared<FailingHost>(error), "!START_DLG"), status) << error;
}

TEST_F(Entry, TheCloseBoxOnlyHidesTheDialog)
{
    // A QPointer becomes null when its widget is deleted, so the assertion after close() tells
    // hiding from destroying.
    const QPointer<QWidget> form = host().addin().mainForm();
    form->close();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(cx().EventsEnabled);

    host().showDialog();
    EXPECT_EQ(host().addin().mainForm(), form);
    EXPECT_TRUE(form->isVisible());

    form->showMinimized();
    host().showDialog();
    EXPECT_FALSE(form->isMinimized());
}

TEST_F(Entry, UnloadingReleasesEverythingAndOnlyANewObjectStartsAgain)
{
    const auto addin = freshAddin();
    // These references are taken before the unloading and read after it, so the add-in has to
    // empty its state while the object itself lives on.
    const Context& state = addin->context();
    ASSERT_EQ(addin->VexaCommand(acad, "!START_DLG"), 0);
    // This gives the context a Lisp object, and the assertions that follow make sure there is
    // something to release.
    Acad_EvalLisp(addin->context(), "1");
    ASSERT_TRUE(state.EventsEnabled && state.DwgVarServer && state.VLLispObject);
    const Subsystems& parts = addin->addin().subsystems;
    ASSERT_TRUE(parts.cadastre.TrelIntObject && !parts.points.SymbAutoRotateRules.empty());

    // The second command shows that an unloaded object cannot be started again: it returns 0 but
    // brings nothing back.
    for (const char* command : {"!UNLOAD_DLL", "!START_DLG"}) {
        EXPECT_EQ(addin->VexaCommand(acad, command), 0);
        EXPECT_FALSE(addin->mainForm() || state.MainForm || state.EventsEnabled || state.DwgVarServer ||
                     state.VLLispObject || state.AcadApp || state.ActiveAcadDoc || state.AcadAppState)
            << command;
        EXPECT_TRUE(!parts.cadastre.TrelIntObject && parts.points.SymbAutoRotateRules.empty()) << command;
    }
    EXPECT_TRUE(addin->AppBeginFileDrop(acad->ActiveDocument(), "C:\\plan.dxf"));

    const auto next = freshAddin();
    EXPECT_EQ(next->VexaCommand(acad, "!START_DLG"), 0);
    EXPECT_TRUE(next->mainForm());
}

TEST_F(Entry, AMissingComponentOnlySwitchesItsFunctionsOff)
{
    setup.missingComponents = {"KVT_AcadVarLib16.Application", "VL.Application.16", "OpmX.Property.16"};

    EXPECT_EQ(run("set COMB_DWGProperties_MassStab 500\nset TXT_Config_SigValues(0) 8,0"), "");
    EXPECT_EQ(cx().DWGProperties.DWGMassStab, 500);
    // Without its component the function returns an empty Variant, not the default 0.5 that was
    // passed in.
    EXPECT_EQ(DwgVar_Get(cx(), "Boesch_SigDist", 0.5), Variant());
    EXPECT_EQ(Acad_EvalLisp(cx(), "(+ 1 2)"), Variant());
}

} // namespace
} // namespace vexa::test
