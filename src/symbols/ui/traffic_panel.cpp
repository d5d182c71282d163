/*
 * Connects the traffic page to the commands for markings and signs. The commands look their types
 * up in the shared configuration, so loadTypes has to run before they can find one. Picking a line
 * type shows its values in a row of text boxes.
 */
#include "symbols/ui/traffic_panel.h"

#include "foundation/ui/controls.h"
#include "platform/numbers.h"
#include "symbols/markings.h"
#include "symbols/signs.h"
#include "ui_traffic_panel.h"

#include <array>

namespace vexa {

TrafficPanel::TrafficPanel(Symbols& symbols) : m_symbols(symbols), m_ui(std::make_unique<Ui::TrafficPanel>())
{
    m_ui->setupUi(this);

    Context& cx = symbols.cx;
    onSelect(cx, m_ui->COMB_Verkehr_BodenMarkierungen_Linien_Typ, [this] { Verkehr_ShowConfig(); });
    onDrawingCommand(cx, m_ui->CMD_Verkehr_LinienTest,
                     [&] { Verkehr_LineMarking_Create(symbols, nullptr, {}); });
    onDrawingCommand(cx, m_ui->CMD_Verkehr_FlaechenTest_0,
                     [&] { Verkehr_DirectionBlock_Create(symbols, {}); });
    onDrawingCommand(cx, m_ui->CMD_Verkehr_FlaechenTest_1,
                     [&] { Verkehr_AreaMarking_Create(symbols, {}, nullptr); });
    onDrawingCommand(cx, m_ui->CMD_Verkehr_BasisPunkt_Create, [&] { Verkehr_SignSymbol_Create(symbols); });
    onDrawingCommand(cx, m_ui->CMD_Verkehr_BasisPunkt_Zuweisungen, [this, &cx] {
        // The check box is read at the moment of the click, so its current state counts.
        Verkehr_AssignSignsToPost(cx, m_ui->CHK_Verkehr_BasisPunkt_Zuweisungen_RotateVZ->isChecked());
    });
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TrafficPanel::~TrafficPanel() = default;

bool TrafficPanel::loadTypes()
{
    m_symbols.VerkehrConfigs = Verkehr_Init(m_symbols.cx);
    // The order must be that of the alternatives in TrafficConfig, whose index also selects the
    // entries: 0 for lines, 1 for areas, 2 for signs.
    const std::array lists = {m_ui->COMB_Verkehr_BodenMarkierungen_Linien_Typ,
                              m_ui->COMB_Verkehr_BodenMarkierungen_Flaechen_Typ,
                              m_ui->COMB_Verkehr_Verkehrszeichen_Block_Typ};
    for (std::size_t kind = 0; kind < lists.size(); ++kind) {
        lists[kind]->clear();
        for (const std::string& entry : m_symbols.VerkehrConfigs.entries[kind])
            lists[kind]->addItem(toQt(entry));
    }
    return !m_symbols.VerkehrConfigs.types.empty();
}

void TrafficPanel::Verkehr_ShowConfig()
{
    // Without a line type these stay empty, so the boxes are cleared and do not keep the values of
    // an earlier choice.
    std::array<std::string, 8> texts;
    // The order is that of the boxes, not of the fields: box 6 takes the long description and box
    // 7 the second line's offset.
    if (const auto* type = Verkehr_GetConfig<TypeVerkehr_LineConfig>(
            m_symbols.VerkehrConfigs, chosenTrafficId(m_symbols.cx, lineTypeList)))
        texts = {std::to_string(type->ID), numberText(type->DistA), numberText(type->DistB),
                 numberText(type->DistC),  numberText(type->DistD), numberText(type->DistE),
                 type->DescLong,           numberText(type->DistF)};
    for (int box = 0; box < std::ssize(texts); ++box)
        m_symbols.cx.form().setText(indexed("TXT_Verkehr_BodenMarkierungen_Linien_Typ", box), texts[box]);
}

} // namespace vexa
