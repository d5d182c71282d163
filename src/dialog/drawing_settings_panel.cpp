#include "dialog/drawing_settings_panel.h"

#include "dialog/drawing_settings.h"
#include "dialog/field_checks.h"
#include "foundation/configuration.h"
#include "foundation/ui/controls.h"
#include "platform/numbers.h"
#include "symbols/rebuild.h"
#include "ui_drawing_settings_panel.h"

namespace vexa {

DrawingSettingsPanel::DrawingSettingsPanel(Subsystems& subsystems) : m_cx(subsystems.cx)
{
    Ui::DrawingSettingsPanel ui;
    ui.setupUi(this);

    m_scale = ui.COMB_DWGProperties_MassStab;
    m_scale->setCompleter(nullptr); // it would make 500 of a typed 50
    filterKeys(m_scale, digitKeys);
    onSelect(m_cx, m_scale, [this] { applyShownScale(); });
    onLostFocus(m_cx, m_scale, [this] { applyShownScale(); });
    nonZeroField(m_cx, ui.TXT_DWGProperties_LTScale);

    onDrawingCommand(m_cx, ui.CMD_DWGProperties_UpdateMassstab, [&subsystems] { adaptToScale(subsystems); });
    onClick(m_cx, ui.CMD_DWGProperties_UpdateSignaturen,
            [&subsystems] { Sig_UpdateAll(subsystems.symbols); });
    onClick(m_cx, ui.CMD_DWGProperties_GeomRaster, [&subsystems] { snapToRaster(subsystems); });
    onClick(m_cx, ui.CMD_DWGProperties_TemplateReimport, [this] { reimportTemplate(m_cx); });
}

void DrawingSettingsPanel::showScale(double scale)
{
    const QString text = toQt(numberText(scale == 0 ? Config_GetDefaultMassStab() : scale));
    {
        const QSignalBlocker quiet(m_scale);
        if (m_scale->findText(text) < 0)
            m_scale->addItem(text);
        m_scale->setCurrentIndex(m_scale->findText(text));
    }
    applyShownScale();
}

void DrawingSettingsPanel::applyShownScale()
{
    applyScale(m_cx, fromQt(m_scale->currentText()));
    showScaleInForce();
}

void DrawingSettingsPanel::showScaleInForce()
{
    // No other entry may stay chosen: choosing it again would go unnoticed.
    const QString inForce = toQt(numberText(Config_GetDWGMassStab(m_cx)));
    const QSignalBlocker quiet(m_scale);
    m_scale->setCurrentIndex(m_scale->findText(inForce));
    m_scale->setEditText(inForce);
}

} // namespace vexa
