/*
 * Builds the configuration page for the cadastre's scales and paths. Leaving a scale box checks
 * it, creates the server where needed and hands over the values of all five boxes, even before a
 * login. The two path fields are just filled here; the login reads them from the form when it
 * needs them.
 */
#include "cadastre/cadastre.h"
#include "cadastre/ui/cadastre_panel.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/ui/controls.h"
#include "foundation/ui/dir_select.h"
#include "platform/numbers.h"
#include "ui_cadastre_config.h"

namespace vexa {
namespace {

/// Of the five scale boxes, only the added distance may be 0 or negative.
void leaveScaleBox(Cadastre& cadastre, QLineEdit* box, QLineEdit* distance)
{
    // Returning here keeps a zero in the box just left from being handed on.
    if (box != distance && leadingNumber(fromQt(box->text())) == 0) {
        showBox(cadastre.cx, BoxKind::Plain,
                "SymbScale kann nicht '0.0' sein, bitte einen Wert größer als '0.0' eingeben");
        returnFocus(box);
        return;
    }
    if (!TrelInt_Init(cadastre))
        return;
    // The search starts at the second character, so a leading minus stays: "-5" is kept, while
    // "1-2" becomes "12". As all minus signs go at once, "-1-2" becomes "12" too.
    if (distance->text().indexOf('-', 1) > 0)
        distance->setText(distance->text().remove('-'));
    // Reads the boxes afresh from the form, so it has to follow the correction above.
    TrelInt_WriteScales(cadastre);
}

void chooseConfigDatabase(Context& cx, QLineEdit* field)
{
    const auto path = KVT_FileDialog(cx, {.extension = "mdb",
                                          .title = "Konfigurationsdatei auswählen",
                                          .folder = fromQt(field->text()),
                                          .mustExist = true,
                                          .fileName = "VexaTrelInterface.mdb"});
    // A dialog that gives no path does not leave the old text standing.
    field->setText(toQt(path.value_or("")));
}

} // namespace

QWidget* cadastreConfigPage(Cadastre& cadastre)
{
    Context& cx = cadastre.cx;
    auto* page = new QWidget;
    // This local object just holds pointers to widgets that belong to the page. The handlers copy
    // those pointers, so they stay valid after the return.
    Ui::CadastreConfig ui;
    ui.setupUi(page);

    QLineEdit* distance = ui.TXT_TrelCfg_SymbolScale_3;
    for (QLineEdit* box : {ui.TXT_TrelCfg_SymbolScale_0, ui.TXT_TrelCfg_SymbolScale_1,
                           ui.TXT_TrelCfg_SymbolScale_2, distance, ui.TXT_TrelCfg_SymbolScale_4}) {
        filterKeys(box, box == distance ? "0123456789.-" : "0123456789.");
        onLostFocus(cx, box, [&cadastre, box, distance] { leaveScaleBox(cadastre, box, distance); });
    }
    onClick(cx, ui.CMD_ConfigTrel_ConfigDBFullNameSelect,
            [&cx, field = ui.TXT_ConfigTrel_ConfigDBFullName] { chooseConfigDatabase(cx, field); });
    onClick(cx, ui.CMD_ConfigTrel_UserDefVZPath, [&cx, field = ui.TXT_ConfigTrel_UserDefVZPath] {
        field->setText(toQt(F_DirSelect::GetDir(cx, field->window(), fromQt(field->text()))));
    });
    return page;
}

} // namespace vexa
