#include "dialog/config_pages.h"

#include "dialog/field_checks.h"
#include "foundation/settings.h"
#include "ui_config_break_lines.h"
#include "ui_config_contours.h"
#include "ui_config_dimensions.h"
#include "ui_config_points.h"
#include "ui_config_profiles.h"
#include "ui_config_symbols.h"
#include "ui_config_template.h"
#include "ui_config_traffic.h"

namespace vexa {
namespace {

/// A new page with the controls of its form.
template <class Form>
struct Page : Form {
    Page() { Form::setupUi(widget); }

    QWidget* widget = new QWidget;
};

} // namespace

QWidget* pointConfigPage(Context& cx)
{
    const Page<Ui::ConfigPoints> page;
    folderField(cx, page.TXT_Config_SymbolDir, page.CMD_Config_SymbolDir_0);
    pointCodeField(cx, page.TXT_Config_DefaultCode);
    filterKeys(page.TXT_Config_DezimalPlacesHeight, digitKeys);
    separatorField(cx, page.TXT_Config_DezimalPlacesSep);
    filterKeys(page.TXT_Config_ASCIIImportLayer_1, digitKeys);
    activeLayerBox(cx, page.CHK_Config_PntImportActiveLayer, page.TXT_Config_ASCIIImportLayer_0,
                   page.TXT_Config_ASCIIImportLayer_1);
    return page.widget;
}

QWidget* symbolConfigPage(Context& cx)
{
    const Page<Ui::ConfigSymbols> page;
    for (QLineEdit* field :
         {page.TXT_Config_SigLayer_0, page.TXT_Config_SigLayer_2, page.TXT_Config_SigLayer_4,
          page.TXT_Config_SigLayer_6, page.TXT_Config_SigLayer_8, page.TXT_Config_SigLayer_10})
        layerNameField(cx, field);
    for (QLineEdit* field :
         {page.TXT_Config_SigLayer_1, page.TXT_Config_SigLayer_3, page.TXT_Config_SigLayer_5,
          page.TXT_Config_SigLayer_7, page.TXT_Config_SigLayer_9, page.TXT_Config_SigLayer_11})
        colorField(cx, field, acByLayer);

    symbolDistanceField(cx, page.TXT_Config_SigValues_0, "Boesch");
    symbolDistanceField(cx, page.TXT_Config_SigValues_3, "Mauer");
    symbolDistanceField(cx, page.TXT_Config_SigValues_5, "Zaun");
    for (QLineEdit* field : {page.TXT_Config_SigValues_1, page.TXT_Config_SigValues_2,
                             page.TXT_Config_SigValues_4, page.TXT_Config_SigValues_6})
        nonZeroField(cx, field);
    filterKeys(page.TXT_Config_SigValues_7, digitKeys); // a count, and 0 is its default
    return page.widget;
}

QWidget* dimensionConfigPage(Context& cx)
{
    const Page<Ui::ConfigDimensions> page;
    layerNameField(cx, page.TXT_Config_BemLayer_0);
    colorField(cx, page.TXT_Config_BemLayer_1, 255);
    activeLayerBox(cx, page.CHK_Config_BemActiveLayer, page.TXT_Config_BemLayer_0,
                   page.TXT_Config_BemLayer_1);
    return page.widget;
}

QWidget* breakLineConfigPage()
{
    return Page<Ui::ConfigBreakLines>().widget;
}

QWidget* contourConfigPage(Context& cx)
{
    const Page<Ui::ConfigContours> page;
    contourDistanceField(cx, page.TXT_Config_ContourBreakDist);
    return page.widget;
}

QWidget* profileConfigPage(Context& cx)
{
    const Page<Ui::ConfigProfiles> page;
    // Its accessor reads the stored setting, which therefore follows the box at once.
    QCheckBox* box = page.CHK_Config_Profil_ScaleOptions_NEU;
    onToggle(cx, box, [&cx, box] {
        KVT_REG_SaveSetting(cx, "F_Main\\CHK_Config_Profil_ScaleOptions_NEU", box->isChecked() ? "1" : "0");
    });
    return page.widget;
}

QWidget* templateConfigPage(Context& cx)
{
    const Page<Ui::ConfigTemplate> page;
    folderField(cx, page.TXT_Config_PathToLdtDefaults, page.CMD_Config_SymbolDir_1);
    return page.widget;
}

QWidget* trafficConfigPage()
{
    const Page<Ui::ConfigTraffic> page;
    filterKeys(page.TXT_Config_Verkehr_SigSize_0, numberKeys);
    filterKeys(page.TXT_Config_Verkehr_SigSize_1, numberKeys);
    return page.widget;
}

} // namespace vexa
