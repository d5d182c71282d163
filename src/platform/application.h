// The CAD program itself.
#pragma once

#include "platform/document.h"

namespace vexa {

class AcadState : public AutomationObject {
public:
    /// No command runs and no prompt waits.
    virtual bool IsQuiescent() const = 0;
};

class AcadApplication : public AutomationObject {
public:
    virtual Ref<AcadDocument> ActiveDocument() = 0;
    virtual Ref<AcadState> GetAcadState() = 0;
    virtual std::string Caption() const = 0;
    /// The corner of the main window on the screen, in pixels.
    virtual int WindowLeft() const = 0;
    virtual int WindowTop() const = 0;

    /// Runs a macro of the host's macro project; refused where there is none of that name.
    virtual void RunMacro(std::string_view name) = 0;
    /// Creates a component inside the host; nothing where it is not installed.
    virtual Ref<AutomationObject> GetInterfaceObject(std::string_view progId) = 0;
};

} // namespace vexa
