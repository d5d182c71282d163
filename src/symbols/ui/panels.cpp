/*
 * Builds two panels whose buttons each run a drawing command. The variant of a command is fixed
 * here, in the values bound to its button. The handlers refer to the shared state and the context,
 * so both must outlive the panels.
 */
#include "symbols/ui/panels.h"

#include "foundation/ui/controls.h"
#include "symbols/creation.h"
#include "symbols/dimensioning.h"
#include "symbols/rebuild.h"
#include "ui_dimensions_panel.h"
#include "ui_symbols_panel.h"

namespace vexa {

QWidget* symbolsPanel(Symbols& symbols)
{
    auto* panel = new QWidget;
    // This only holds pointers to widgets that the panel owns, so it may end with the function as
    // long as no handler uses it.
    Ui::SymbolsPanel ui;
    ui.setupUi(panel);

    Context& cx = symbols.cx;
    for (QAbstractButton* button : {ui.CMD_AcadSig_Boeschung_0, ui.CMD_AcadSig_Boeschung_1})
        onDrawingCommand(cx, button, [&] { SigBoesch_Create(symbols, {}); });
    onDrawingCommand(cx, ui.CMD_AcadSig_Mauer_0, [&] { SigMauer_Create(symbols, {.option = 0}); });
    onDrawingCommand(cx, ui.CMD_AcadSig_Mauer_1,
                     [&] { SigMauer_Create(symbols, {.option = 0, .byWidth = true}); });
    // Button and option numbers differ here: button 0 draws option 2 and button 1 draws option 1.
    onDrawingCommand(cx, ui.CMD_AcadSig_Zaun_0, [&] { SigZaun_Create(symbols, {.option = 2}); });
    onDrawingCommand(cx, ui.CMD_AcadSig_Zaun_1, [&] { SigZaun_Create(symbols, {.option = 1}); });
    onDrawingCommand(cx, ui.CMD_AcadSig_Explode_0, [&] { Sig_Explode(cx, Generated::Keep); });
    onDrawingCommand(cx, ui.CMD_AcadSig_Explode_1, [&] { Sig_Explode(cx, Generated::Erase); });
    onDrawingCommand(cx, ui.CMD_AcadSig_Update, [&] {
        Sig_Update(symbols, nullptr);
        purgeSymbolGroups(cx);
    });
    return panel;
}

QWidget* dimensionsPanel(Context& cx)
{
    auto* panel = new QWidget;
    Ui::DimensionsPanel ui;
    ui.setupUi(panel);

    onDrawingCommand(cx, ui.CMD_VexaDim_Create_0, [&] { Dim_Sperrmass(cx); });
    onDrawingCommand(cx, ui.CMD_VexaDim_Create_1, [&] { Dim_Laufmass(cx); });
    onDrawingCommand(cx, ui.CMD_VexaDim_Create_2, [&] { Dim_AutoDimension(cx); });
    return panel;
}

} // namespace vexa
