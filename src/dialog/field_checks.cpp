#include "dialog/field_checks.h"

#include "foundation/drawing_properties.h"
#include "foundation/messages.h"
#include "foundation/scopes.h"
#include "foundation/ui/dir_select.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace vexa {
namespace {

std::string textIn(const QLineEdit* field)
{
    return fromQt(field->text());
}

void refuse(Context& cx, QLineEdit* field, BoxKind kind, std::string_view message)
{
    showBox(cx, kind, message);
    returnFocus(field);
}

} // namespace

void layerNameField(Context& cx, QLineEdit* field)
{
    onLostFocus(cx, field, [&cx, field] {
        if (trim(textIn(field)).empty())
            refuse(cx, field, BoxKind::Error, "Layername muss angegeben werden");
    });
}

void colorField(Context& cx, QLineEdit* field, int highest)
{
    filterKeys(field, digitKeys);
    onLostFocus(cx, field, [field, highest] {
        if (const double color = leadingNumber(textIn(field)); color < 0 || color > highest)
            field->setText("0");
    });
}

void nonZeroField(Context& cx, QLineEdit* field, Handler accepted)
{
    filterKeys(field, numberKeys);
    onLostFocus(cx, field, [&cx, field, accepted = std::move(accepted)] {
        const auto value = parseNumber(textIn(field));
        if (value == 0)
            refuse(cx, field, BoxKind::Plain, "Eingegebener Wert muss <> 0 sein");
        else if (value && accepted)
            accepted();
    });
}

void symbolDistanceField(Context& cx, QLineEdit* field, const std::string& kind)
{
    nonZeroField(cx, field, [&cx, field, kind] {
        const UndoStep undoStep(cx);
        DwgVar_Save(cx, kind + "_SigTypeOption", 0);
        DwgVar_Save(cx, kind + "_SigDist", textIn(field));
    });
}

void contourDistanceField(Context& cx, QLineEdit* field)
{
    filterKeys(field, numberKeys);
    onLostFocus(cx, field, [&cx, field] {
        if (const auto distance = parseNumber(textIn(field)); distance && *distance < 0.06)
            showBox(
                cx, BoxKind::Notice,
                "Unter 0.06 ist die Berechnung von Höhenschichtlinienbrechung seitens LDT nicht möglich.");
    });
}

void pointCodeField(Context& cx, QLineEdit* field)
{
    onLostFocus(cx, field, [&cx, field] {
        const std::string code = trim(textIn(field));
        field->setText(toQt(code));
        if (!cx.blocks || !cx.blocks->symbolFile(code))
            refuse(cx, field, BoxKind::Warning, "Kein gueltiger Code, bitte korrigieren");
    });
}

void separatorField(Context& cx, QLineEdit* field)
{
    filterKeys(field, ".,");
    onLostFocus(cx, field, [field] { field->setText(toQt(trim(textIn(field))).right(1)); });
}

void folderField(Context& cx, QLineEdit* field, QAbstractButton* button)
{
    onClick(cx, button,
            [&cx, field] { field->setText(toQt(F_DirSelect::GetDir(cx, field, textIn(field)))); });
}

void activeLayerBox(Context& cx, QAbstractButton* box, QLineEdit* layer, QLineEdit* color)
{
    const auto follow = [=] {
        layer->setDisabled(box->isChecked());
        color->setDisabled(box->isChecked());
    };
    follow();
    onToggle(cx, box, follow);
}

} // namespace vexa
