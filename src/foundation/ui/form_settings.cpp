/*
 * Writes the state of a form's marked controls and its position to the settings, and puts them
 * back. markedControls picks the controls and valueName gives each its key. storedForm and restore
 * are the two directions of one conversion, so a change to the text that one writes must be
 * matched in the other. The position is kept apart from the controls, in twips and under a name
 * that the caller passes.
 */
#include "foundation/ui/form_settings.h"

#include "foundation/settings.h"
#include "foundation/ui/controls.h"
#include "platform/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include <fmt/core.h>

namespace vexa {
namespace {

/// Positions are stored in twips.
constexpr int twipsPerPixel = 15;

QList<QWidget*> markedControls(const QWidget& form)
{
    // The search goes through all levels, so controls inside group boxes and tab pages are found
    // too.
    auto controls = form.findChildren<QWidget*>();
    // The form's children include the dialogs that it has opened.
    controls.removeIf(
        [&](QWidget* control) { return control->window() != &form || !tagContains(*control, "RegSave"); });
    return controls;
}

std::string valueName(const QWidget& control)
{
    // The form's object name is part of the key, so renaming a form cuts it off from what was
    // stored before.
    return fmt::format("{}\\{}", fromQt(control.window()->objectName()), controlName(control));
}

std::string storedForm(const QWidget& control)
{
    // A list is stored by index, not by text, so reordering its entries changes what an older
    // setting selects.
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        return std::to_string(list->currentIndex());
    if (const auto* option = qobject_cast<const QRadioButton*>(&control))
        return std::string(flagText(option->isChecked()));
    if (const auto* box = qobject_cast<const QCheckBox*>(&control))
        return box->isChecked() ? "1" : "0";
    return fromQt(controlText(control));
}

void restore(Context& cx, QWidget& control)
{
    const std::string name = valueName(control);
    // An empty combo box matches none of the branches below either, and so stays untouched.
    if (auto* list = qobject_cast<QComboBox*>(&control); list && list->count() > 0) {
        const int position = KVT_REG_GetSetting(cx, name, list->currentIndex());
        // With 5 entries a stored 7 selects the first one, and so does the -1 that is saved when
        // nothing was selected.
        list->setCurrentIndex(position >= 0 && position < list->count() ? position : 0);
    } else if (auto* option = qobject_cast<QRadioButton*>(&control)) {
        option->setChecked(KVT_REG_GetFlag(cx, name, option->isChecked()));
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        // 2 is a greyed box, which counts as not ticked.
        if (const auto value = parseNumber(KVT_REG_GetSetting(cx, name, storedForm(*box)));
            value >= 0 && value <= 2)
            box->setChecked(value == 1);
    } else if (auto* field = qobject_cast<QLineEdit*>(&control)) {
        field->setText(toQt(KVT_REG_GetSetting(cx, name, storedForm(*field))));
    }
}

int storedEdge(Context& cx, const std::string& name, int screenSize, int hostEdge)
{
    // A stored 1500 gives 100 pixels. On a screen 1920 wide the range 0 to 1920 is accepted; a
    // stored -150 gives -10, and the host's edge is used.
    const double edge = KVT_REG_GetSetting(cx, name, 0.0) / twipsPerPixel;
    return edge >= 0 && edge <= screenSize ? qRound(edge) : hostEdge;
}

} // namespace

void KVT_FORM_LoadRegSaveControls(Context& cx, QWidget& form)
{
    // Each control has its own attempt, so that one which cannot be restored does not hold up the
    // rest.
    for (QWidget* control : markedControls(form))
        attempt([&] { restore(cx, *control); });
}

void KVT_FORM_SaveRegSaveControls(Context& cx, const QWidget& form)
{
    for (const QWidget* control : markedControls(form))
        KVT_REG_SaveSetting(cx, valueName(*control), storedForm(*control));
}

void restoreFormPosition(Context& cx, QWidget& form, std::string_view name)
{
    // A form that gets its size only as it is shown is placed without regard to its title bar.
    if (!form.testAttribute(Qt::WA_Resized))
        form.resize(form.sizeHint());
    form.resize(form.size().expandedTo(form.minimumSizeHint()));

    // The virtual size spans all monitors of the desktop, so a position on a second one can be
    // kept.
    const QSize screen = form.screen()->virtualSize();
    form.move(storedEdge(cx, fmt::format("{}_X", name), screen.width(), cx.AcadApp->WindowLeft()),
              storedEdge(cx, fmt::format("{}_Y", name), screen.height(), cx.AcadApp->WindowTop()));
}

void saveFormPosition(Context& cx, const QWidget& form, std::string_view name)
{
    // For a window both x() and move() count the frame, so the form does not creep with each save
    // and restore.
    KVT_REG_SaveSetting(cx, fmt::format("{}_X", name), std::to_string(form.x() * twipsPerPixel));
    KVT_REG_SaveSetting(cx, fmt::format("{}_Y", name), std::to_string(form.y() * twipsPerPixel));
}

} // namespace vexa
