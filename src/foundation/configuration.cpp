#include "foundation/configuration.h"

#include "foundation/files.h"
#include "foundation/geometry.h"
#include "foundation/layers.h"
#include "foundation/product.h"
#include "foundation/settings.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <fmt/core.h>

#include <cmath>

namespace vexa {
namespace {

std::string profileLayer(Context& cx, int index)
{
    return Acad_EnsureLayer(cx, cx.form().text(indexed("TXT_Config_ProfilLayer", index)),
                            wholeNumberField(cx, indexed("TXT_Config_ProfilLayerColor", index)),
                            {.makeCurrent = true});
}

/// The variant that ends in "_CVB" takes its colour from the block reference.
std::string labelBlock(const std::string& name, bool colourByBlock)
{
    return colourByBlock ? name + "_CVB" : name;
}

} // namespace

double numberField(const Context& cx, std::string_view control)
{
    if (const auto number = parseNumber(cx.form().text(control)))
        return *number;
    throw HostError(fmt::format("Das Feld {} enthält keine Zahl", cx.form().fieldName(control)), 13);
}

int wholeNumberField(const Context& cx, std::string_view control)
{
    if (const auto number = toInt16(numberField(cx, control)))
        return *number;
    throw HostError(fmt::format("Die Zahl im Feld {} ist zu groß", cx.form().fieldName(control)), 6);
}

double numberField(const Context& cx, std::string_view control, double least, double most)
{
    const double number = numberField(cx, control);
    if (!(number >= least && number <= most))
        throw HostError(fmt::format("Im Feld {} bitte eine Zahl von {} bis {} angeben",
                                    cx.form().fieldName(control), numberText(least), numberText(most)),
                        6);
    return number;
}

int wholeNumberField(const Context& cx, std::string_view control, int least, int most)
{
    return wholeNumberIn(cx.form().fieldName(control), wholeNumberField(cx, control), least, most);
}

int wholeNumberIn(std::string_view field, int number, int least, int most)
{
    if (number < least || number > most)
        throw HostError(
            fmt::format("Im Feld {} bitte eine ganze Zahl von {} bis {} angeben", field, least, most), 6);
    return number;
}

double Config_GetDWGMassStab(const Context& cx)
{
    return cx.DWGProperties.DWGMassStab;
}

std::string Config_GetActiveLayerName(const Context& cx)
{
    return cx.doc().ActiveLayer()->Name();
}

std::string Config_GetPathToLdtDefaults(const Context& cx)
{
    return trim(cx.form().text("TXT_Config_PathToLdtDefaults"));
}

std::optional<std::string> Config_GetDefaultDWTFullName(const Context& cx)
{
    const std::string path =
        Config_GetPathToLdtDefaults(cx) + '\\' + trim(cx.form().text("TXT_Config_DefaultDWTFile"));
    return KVT_FS_FileExists(cx, path) ? std::optional(path) : std::nullopt;
}

std::string Config_GetSymbolDir(const Context& cx)
{
    return cx.form().text("TXT_Config_SymbolDir");
}

std::string Config_GetDefaultCode(const Context& cx)
{
    return cx.form().text("TXT_Config_DefaultCode");
}

int Config_GetDezimalPlacesHeight(const Context& cx)
{
    return wholeNumberField(cx, "TXT_Config_DezimalPlacesHeight", 0, mostDecimals);
}

std::string Config_GetDezimalPlacesSep(const Context& cx)
{
    // Heights are read back from their labels: an empty field or a pasted digit would multiply them.
    return trim(cx.form().text("TXT_Config_DezimalPlacesSep")) == "," ? "," : ".";
}

bool Config_GetPointKGNrUsed(const Context& cx)
{
    return cx.form().ticked("CHK_Point_KGNrUsed");
}

std::string Config_GetPointVorgabePNr(const Context& cx)
{
    return trim(cx.form().text("TXT_Point_VorgabePNr"));
}

void Config_SetPointVorgabePNr(Context& cx, std::string_view number)
{
    cx.form().setText("TXT_Point_VorgabePNr", trim(number));
}

bool Config_GetBlockInsertUseZ(const Context& cx)
{
    return !cx.form().ticked("CHK_BlockInsert_DrawBlockOnZ0");
}

double Config_GetBlockInsertRotation(const Context& cx)
{
    if (!cx.form().ticked("CHK_BlockInsert_RotAngleToDisplay"))
        return 0;

    const AcadDocument& doc = cx.doc();
    const Variant xDirection = doc.GetVariable("UCSXDIR");
    const auto* x = std::get_if<Point3>(&xDirection);
    const double turned = x ? std::atan2(x->y, x->x) : 0;
    const double systemAngle = turned < 0 ? turned + 2 * pi : turned;
    if (isGeneration16)
        return -numberOf(doc.GetVariable("VIEWTWIST")).value_or(0) - systemAngle;
    return integerOf(doc.GetVariable("ANGDIR")) == 1 ? systemAngle : -systemAngle;
}

bool Config_GetSigLayerChange(const Context& cx)
{
    return cx.form().ticked("CHK_Config_SigLayerChange");
}

bool Config_GetSigLayerChange2(const Context& cx)
{
    return cx.form().ticked("CHK_Config_SigLayerChange2");
}

double Config_GetSigValues0(const Context& cx)
{
    return numberField(cx, "TXT_Config_SigValues(0)");
}

double Config_GetSigValues1(const Context& cx)
{
    return numberField(cx, "TXT_Config_SigValues(1)");
}

double Config_GetSigValues2(const Context& cx)
{
    return numberField(cx, "TXT_Config_SigValues(2)");
}

double Config_GetSigValues3(const Context& cx)
{
    return numberField(cx, "TXT_Config_SigValues(3)");
}

double Config_GetSigValues4(const Context& cx)
{
    return numberField(cx, "TXT_Config_SigValues(4)");
}

double Config_GetSigValues5(const Context& cx)
{
    return numberField(cx, "TXT_Config_SigValues(5)");
}

double Config_GetSigValues6(const Context& cx)
{
    return numberField(cx, "TXT_Config_SigValues(6)");
}

int Config_GetSigValues7(const Context& cx)
{
    constexpr std::string_view control = "TXT_Config_SigValues(7)";
    return trim(cx.form().text(control)).empty() ? 0 : wholeNumberField(cx, control);
}

double Config_GetBoeschShortRatio(const Context& cx)
{
    constexpr std::string_view field = "TXT_Config_SigValues(1)";
    const double longest = numberField(cx, field);
    if (longest == 0)
        throw HostError(
            fmt::format("Im Feld {} bitte eine Zahl ungleich 0 angeben", cx.form().fieldName(field)), 11);
    return Config_GetSigValues2(cx) / longest;
}

double Config_GetVerkehrSigSize0(const Context& cx)
{
    return numberField(cx, "TXT_Config_Verkehr_SigSize(0)");
}

double Config_GetVerkehrSigSize1(const Context& cx)
{
    return numberField(cx, "TXT_Config_Verkehr_SigSize(1)");
}

double TrelCfg_GetSymbolScale0(const Context& cx)
{
    return leadingNumber(cx.form().text("TXT_TrelCfg_SymbolScale(0)"));
}

double TrelCfg_GetSymbolScale1(const Context& cx)
{
    return leadingNumber(cx.form().text("TXT_TrelCfg_SymbolScale(1)"));
}

double TrelCfg_GetSymbolScale2(const Context& cx)
{
    return leadingNumber(cx.form().text("TXT_TrelCfg_SymbolScale(2)"));
}

std::string Config_GetBemLayerName(const Context& cx)
{
    if (cx.form().ticked("CHK_Config_BemActiveLayer"))
        return Config_GetActiveLayerName(cx);
    return trim(cx.form().text("TXT_Config_BemLayer(0)"));
}

int Config_GetBemLayerColor(const Context& cx)
{
    if (cx.form().ticked("CHK_Config_BemActiveLayer"))
        return cx.doc().ActiveLayer()->Color();
    return toInt16(leadingNumber(cx.form().text("TXT_Config_BemLayer(1)"))).value_or(0);
}

std::string Config_GetProfilLayer0AxisX(Context& cx)
{
    return profileLayer(cx, 0);
}

std::string Config_GetProfilLayer0AxisY(Context& cx)
{
    return profileLayer(cx, 0);
}

std::string Config_GetProfilLayer1(Context& cx)
{
    return profileLayer(cx, 1);
}

std::string Config_GetProfilLayer2(Context& cx)
{
    return profileLayer(cx, 2);
}

std::string Config_GetProfilLayer3(Context& cx)
{
    return profileLayer(cx, 3);
}

std::string Config_GetProfilLayer5(Context& cx)
{
    return profileLayer(cx, 5);
}

std::string Config_GetProfilLayer6(Context& cx)
{
    return profileLayer(cx, 6);
}

bool Config_GetProfilBeschriftungsfarbenByBlock0(const Context& cx)
{
    return cx.form().ticked("CHK_Config_Profil_Beschriftungsfarben_ByBlock(0)");
}

bool Config_GetProfilBeschriftungsfarbenByBlock1(const Context& cx)
{
    return cx.form().ticked("CHK_Config_Profil_Beschriftungsfarben_ByBlock(1)");
}

bool Config_GetProfilBeschriftungsfarbenByBlock2(const Context& cx)
{
    return cx.form().ticked("CHK_Config_Profil_Beschriftungsfarben_ByBlock(2)");
}

std::string Config_GetProfilLabelBlockX(const Context& cx)
{
    return labelBlock("VexaProfilBeschriftungXAchse", Config_GetProfilBeschriftungsfarbenByBlock0(cx));
}

std::string Config_GetProfilLabelBlockY(const Context& cx)
{
    return labelBlock("VexaProfilBeschriftungYAchse", Config_GetProfilBeschriftungsfarbenByBlock0(cx));
}

std::string Config_GetProfilLabelBlockP(const Context& cx)
{
    return labelBlock("VexaProfilBeschriftungPAchse", Config_GetProfilBeschriftungsfarbenByBlock1(cx));
}

std::string Config_GetProfilLabelBlock00(const Context& cx)
{
    return labelBlock("VexaProfilBeschriftung00", Config_GetProfilBeschriftungsfarbenByBlock2(cx));
}

bool Config_GetProfilScaleOptionsNEU(Context& cx)
{
    return KVT_REG_GetSetting(cx, "F_Main\\CHK_Config_Profil_ScaleOptions_NEU", 0) == 1;
}

double Config_GetRixGisLineweight(const Context& cx)
{
    return leadingNumberEitherMark(cx.form().text("TXT_RixConfig_GisLineweight"));
}

std::string Config_GetRixSymbolDir(const Context& cx)
{
    return replaceAll(toUpper(Config_GetSymbolDir(cx)), "SYMBOLS\\VEXA", "SYMBOLS\\VEXA_RIX");
}

double Config_GetDefaultMassStab()
{
    return 1000;
}

std::string Config_GetDimStyleSperr()
{
    return "Vexa_Sperr_01";
}

std::string Config_GetDimStyleLauf()
{
    return "Vexa_Lauf_01";
}

std::string Config_GetDgmPointGroupName()
{
    return "VexaDgmPoints";
}

std::string Config_GetPointGroupName()
{
    return "VexaPoints";
}

std::string Config_GetProfilLabelBlockXScale()
{
    return "VexaProfilBeschriftungXSkala";
}

std::string Config_GetProfilLabelBlockYScale()
{
    return "VexaProfilBeschriftungYSkala";
}

std::string Config_GetOpmPropertyProgID()
{
    return isGeneration16 ? "OpmX.Property.16" : "OpmX.Property.1";
}

std::string Config_GetVLApplicationProgID()
{
    return isGeneration16 ? "VL.Application.16" : "VL.Application.1";
}

std::string Config_GetAeccApplicationProgID()
{
    return isGeneration16 ? "Aecc.Application.4" : "Aecc.Application.2";
}

} // namespace vexa
