// The subsystems' panels in the main dialog, and their steps when it loads and unloads.
#include "dialog/main_form.h"

#include "cadastre/ui/cadastre_panel.h"
#include "customer/ui/customer_page.h"
#include "dialog/config_pages.h"
#include "dialog/debug_page.h"
#include "dialog/drawing_settings_panel.h"
#include "dialog/subsystems.h"
#include "foundation/configuration.h"
#include "foundation/drawing_properties.h"
#include "foundation/files.h"
#include "foundation/ui/controls.h"
#include "foundation/ui/form_settings.h"
#include "platform/text.h"
#include "points/auto_rotation.h"
#include "points/catalogue.h"
#include "points/palette.h"
#include "points/ui/ascii_page.h"
#include "points/ui/points_panel.h"
#include "symbols/palette.h"
#include "symbols/ui/panels.h"
#include "symbols/ui/traffic_panel.h"
#include "terrain_profiles/profiles/ui/profile_panel.h"
#include "terrain_profiles/ui/terrain_panel.h"
#include "themes/follow_line.h"
#include "themes/theme_database.h"
#include "themes/ui/theme_pages.h"
#include "ui_main_form.h"

#include <QLineEdit>

namespace vexa {
namespace {

/// The place owns the panel, which fills it. The order of placing is the tab order.
template <class Panel>
Panel* place(QWidget* where, Panel* panel)
{
    where->layout()->addWidget(panel);
    return panel;
}

void enablePage(QTabWidget* tabs, QWidget* page, bool enabled)
{
    tabs->setTabEnabled(tabs->indexOf(page), enabled);
}

} // namespace

void F_Main::assemble()
{
    const Ui::F_Main& ui = *m_ui;

    m_panels.points = place(ui.placePoints, new PointsPanel(m_subsystems.points));
    m_panels.ascii = place(ui.pageAscii, new AsciiPage(m_subsystems.points));

    place(ui.placeSymbols, symbolsPanel(m_subsystems.symbols));
    place(ui.placeDimensions, dimensionsPanel(m_cx));
    m_panels.traffic = place(ui.placeTraffic, new TrafficPanel(m_subsystems.symbols));

    place(ui.placeTerrain, terrainPanel(m_subsystems.terrain));
    place(ui.placeProfiles, profilePanel(m_subsystems.profiles));

    const ThemePages themes = themePages(m_subsystems.themes);
    place(ui.pageThemes, themes.themes);
    place(ui.configThemes, themes.configuration);

    place(ui.placeCadastre, cadastrePanel(m_subsystems.cadastre));
    place(ui.configCadastre, cadastreConfigPage(m_subsystems.cadastre));
    m_panels.customer = place(ui.pageCustomer, new CustomerPage(m_subsystems.customer));

    m_panels.drawingSettings = place(ui.placeDrawingSettings, new DrawingSettingsPanel(m_subsystems));
    m_panels.debug = place(ui.pageDebug, new DebugPage(m_cx));
    place(ui.configPoints, pointConfigPage(m_cx));
    place(ui.configSymbols, symbolConfigPage(m_cx));
    place(ui.configDimensions, dimensionConfigPage(m_cx));
    place(ui.configBreakLines, breakLineConfigPage());
    place(ui.configContours, contourConfigPage(m_cx));
    place(ui.configProfiles, profileConfigPage(m_cx));
    place(ui.configTemplate, templateConfigPage(m_cx));
    place(ui.configTraffic, trafficConfigPage());

    onChange(m_cx, &control<QLineEdit>("TXT_Config_SymbolDir"),
             [this] { m_panels.points->COMB_AcadBlockCodes_INIT(); });
}

void F_Main::Form_Load()
{
    m_loading = true;
    restorePosition();
    showVersion();
    KVT_FORM_LoadRegSaveControls(m_cx, *this);
    // "C:\" is what a cancelled folder chooser leaves of a missing folder. The whole disk would be searched.
    if (const std::string folder = trim(Config_GetSymbolDir(m_cx)); folder.empty() || folder == "C:\\")
        setText("TXT_Config_SymbolDir", addinFile(m_cx, "Symbols"));

    m_panels.ascii->COMB_AsciiKonfig_INIT();
    Point_InitCollections(m_subsystems.points, Config_GetSymbolDir(m_cx));
    SymbAutoRotate_Init(m_subsystems.points, text("TXT_Config_SymboleAutoRotFunction"));

    // The palette shows its rows in this order.
    PointProps_Activate(m_subsystems.points);
    VexaSigProps_Activate(m_subsystems.symbols);
    Profile_ShowProperties(m_subsystems.profiles);
    PointProperties_INIT(m_subsystems.points);

    m_panels.points->COMB_AcadBlockCodeGroups_INIT();
    IND_Init(m_subsystems.customer, m_cx.system.addinFolder);
    m_panels.customer->IND_FillCombos();
    DWGProps_Read(m_cx);

    const bool hasTrafficTypes = m_panels.traffic->loadTypes();
    enablePage(m_ui->TAB_Main, m_ui->pageTraffic, hasTrafficTypes);
    enablePage(m_ui->TAB_Config, m_ui->configTraffic, hasTrafficTypes);
    enablePage(m_ui->TAB_Main, m_ui->pageThemes, false);
    enablePage(m_ui->TAB_Config, m_ui->configThemes, false);
    const bool hasCadastre = TrelInt_Init(m_subsystems.cadastre);
    control("FR_VerkehrTrelInt").setEnabled(hasCadastre);
    enablePage(m_ui->TAB_Config, m_ui->configCadastre, hasCadastre);
    m_loading = false;
}

void F_Main::Form_Unload()
{
    saveSettings();
    SymbAutoRotate_Clear(m_subsystems.points);
    Rix_CloseThemeDB(m_subsystems.themes);
    SymbFollowLine_Release(m_subsystems.themes);
}

void F_Main::DisableLdtbasedFunctions()
{
    control("FRAME_Gelaende").setEnabled(false);
    control("CMD_AcadProfil_CreationTools(7)").setEnabled(false);
    for (QWidget* page : {m_ui->configBreakLines, m_ui->configContours})
        m_ui->TAB_Config->setTabVisible(m_ui->TAB_Config->indexOf(page), false);
}

} // namespace vexa
