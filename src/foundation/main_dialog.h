// The main dialog as the floors below it see it. Its controls are the add-in's configuration.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

class MainDialog {
public:
    virtual ~MainDialog() = default;

    /// Controls go by name, a member of an array as "NAME(3)"; an unknown name throws `HostError`.
    virtual std::string text(std::string_view control) const = 0;
    virtual void setText(std::string_view control, std::string_view text) = 0;
    virtual bool ticked(std::string_view control) const = 0;
    /// How a message names a control: by its label, its pages and its frame, as the dialog shows them.
    virtual std::string fieldName(std::string_view control) const = 0;

    virtual bool FormLoading() const = 0;
    /// Shows the dialog at its remembered position, or hides it and hands the focus to the host.
    virtual void FormVisible(bool visible) = 0;
    /// Hands the focus to the host; the dialog stays.
    virtual void FormBackGround() = 0;
    /// Raises the dialog above all windows without keeping it there.
    virtual void bringToFront() = 0;
    virtual void setHourglass(bool on) = 0;

    virtual void COMB_DWGProperties_MassStab_SetToCurrentValue(double scale) = 0;
    /// Shows the scale of `DWGProperties` without stamping it.
    virtual void showScaleInForce() = 0;
    /// Puts a line at the top of the debug list.
    virtual void addDebugLine(std::string_view line) = 0;
};

/// The name of a member of a control array.
inline std::string indexed(std::string_view control, int index)
{
    return std::string(control) + '(' + std::to_string(index) + ')';
}

} // namespace vexa
