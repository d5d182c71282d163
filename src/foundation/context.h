// What every procedure of the add-in works with: the host, the drawing, the dialog and the toolkit's state.
#pragma once

#include "foundation/main_dialog.h"
#include "platform/application.h"
#include "platform/system.h"

namespace vexa {

class VariableServer;
class VLApplication;

struct TypeVexaDWGProperties {
    double DWGMassStab = 0; ///< n of the scale 1:n; 0 until it is read or set
    std::string DWGUser;    ///< who set it
};

/// What the toolkit asks of the block catalogue.
class BlockLookup {
public:
    virtual ~BlockLookup() = default;
    /// The drawing file of a point code; nothing for a block that is no survey point.
    virtual std::optional<std::string> symbolFile(std::string_view blockName) const = 0;
};

struct ProgressRow {
    std::string title;
    int calls = 0;
    int marks = 0;
};

struct Context {
    System& system;
    Ref<AcadApplication> AcadApp;
    Ref<AcadDocument> ActiveAcadDoc;
    Ref<AcadState> AcadAppState;
    MainDialog* MainForm = nullptr;
    const BlockLookup* blocks = nullptr;

    bool EventsEnabled = false;
    TypeVexaDWGProperties DWGProperties;
    Ref<AcadLayer> SavedActiveLayer; ///< the layer that the innermost `DrawingStateScope` found current
    Ref<VariableServer> DwgVarServer;
    Ref<VLApplication> VLLispObject;
    bool VLLispFailed = false;
    ProgressRow progress;

    /// These throw `HostError` while the add-in is not started.
    AcadDocument& doc() const;
    AcadUtility& utility() const { return doc().Utility(); }
    AcadModelSpace& modelSpace() const { return doc().ModelSpace(); }
    MainDialog& form() const;

    /// A length on the printed plan, in millimetres, as a length in the drawing.
    double planToDrawing(double length) const { return length * DWGProperties.DWGMassStab / 1000; }

    /// A component of the host; nothing where it is not installed.
    template <class T>
    Ref<T> GetInterfaceObject(std::string_view progId) const
    {
        return AcadApp ? as<T>(AcadApp->GetInterfaceObject(progId)) : nullptr;
    }
};

} // namespace vexa
