// The configuration, read from the dialog's controls at the moment of the call.
#pragma once

#include "foundation/context.h"

namespace vexa {

/// A field's number, written with a decimal comma. Both throw `HostError` where it holds none, and so do
/// the accessors that rest on them.
double numberField(const Context& cx, std::string_view control);
int wholeNumberField(const Context& cx, std::string_view control);
/// The same within bounds, which the message of a number outside them gives.
double numberField(const Context& cx, std::string_view control, double least, double most);
int wholeNumberField(const Context& cx, std::string_view control, int least, int most);
/// The same for a number given elsewhere, in the field that the message names so.
int wholeNumberIn(std::string_view field, int number, int least, int most);
/// Decimals shown or written; more would show digits that no real holds.
constexpr int mostDecimals = 15;

// The drawing

double Config_GetDWGMassStab(const Context& cx); ///< n of the scale 1:n
std::string Config_GetActiveLayerName(const Context& cx);
std::string Config_GetPathToLdtDefaults(const Context& cx);
std::optional<std::string>
Config_GetDefaultDWTFullName(const Context& cx); ///< nothing where the template does not exist

// Survey points

std::string Config_GetSymbolDir(const Context& cx);
std::string Config_GetDefaultCode(const Context& cx);
int Config_GetDezimalPlacesHeight(const Context& cx); ///< 0 to `mostDecimals`
std::string Config_GetDezimalPlacesSep(const Context& cx);
bool Config_GetPointKGNrUsed(const Context& cx);
std::string Config_GetPointVorgabePNr(const Context& cx);
void Config_SetPointVorgabePNr(Context& cx, std::string_view number);
bool Config_GetBlockInsertUseZ(const Context& cx);
/// The rotation that makes a new block read upright on the screen, where that is asked for.
double Config_GetBlockInsertRotation(const Context& cx);

// Line symbols and road markings

bool Config_GetSigLayerChange(const Context& cx);  ///< base lines move to the configured layers
bool Config_GetSigLayerChange2(const Context& cx); ///< generated lines go to the configured layers
double Config_GetSigValues0(const Context& cx);    ///< embankment: spacing
double Config_GetSigValues1(const Context& cx);    ///< embankment: longest line
double Config_GetSigValues2(const Context& cx);    ///< embankment: short line
double Config_GetSigValues3(const Context& cx);    ///< wall: spacing
double Config_GetSigValues4(const Context& cx);    ///< wall: distance of the four strokes
double Config_GetSigValues5(const Context& cx);    ///< fence: spacing
double Config_GetSigValues6(const Context& cx);    ///< fence: length of a tick
int Config_GetSigValues7(const Context& cx);       ///< embankment: size of the gaps
double Config_GetBoeschShortRatio(const Context& cx);
double Config_GetVerkehrSigSize0(const Context& cx); ///< step along a marking line
double Config_GetVerkehrSigSize1(const Context& cx); ///< step along an area's outline
double TrelCfg_GetSymbolScale0(const Context& cx);   ///< posts
double TrelCfg_GetSymbolScale1(const Context& cx);   ///< views
double TrelCfg_GetSymbolScale2(const Context& cx);   ///< signs

// Dimensions

std::string Config_GetBemLayerName(const Context& cx);
int Config_GetBemLayerColor(const Context& cx);

// Profiles. Asking for a layer makes it, and makes it current.

std::string Config_GetProfilLayer0AxisX(Context& cx);
std::string Config_GetProfilLayer0AxisY(Context& cx);
std::string Config_GetProfilLayer1(Context& cx);                     ///< the profile line
std::string Config_GetProfilLayer2(Context& cx);                     ///< the points' auxiliary lines
std::string Config_GetProfilLayer3(Context& cx);                     ///< axis labels
std::string Config_GetProfilLayer5(Context& cx);                     ///< the base block
std::string Config_GetProfilLayer6(Context& cx);                     ///< manual points
bool Config_GetProfilBeschriftungsfarbenByBlock0(const Context& cx); ///< axis labels
bool Config_GetProfilBeschriftungsfarbenByBlock1(const Context& cx); ///< point labels
bool Config_GetProfilBeschriftungsfarbenByBlock2(const Context& cx); ///< the base block
std::string Config_GetProfilLabelBlockX(const Context& cx);
std::string Config_GetProfilLabelBlockY(const Context& cx);
std::string Config_GetProfilLabelBlockP(const Context& cx);
std::string Config_GetProfilLabelBlock00(const Context& cx);
bool Config_GetProfilScaleOptionsNEU(Context& cx); ///< reads the stored setting, not the check box

// Themes

double Config_GetRixGisLineweight(const Context& cx); ///< in millimetres
std::string Config_GetRixSymbolDir(const Context& cx);

// Fixed names

double Config_GetDefaultMassStab();
std::string Config_GetDimStyleSperr();
std::string Config_GetDimStyleLauf();
std::string Config_GetDgmPointGroupName();
std::string Config_GetPointGroupName();
std::string Config_GetProfilLabelBlockXScale();
std::string Config_GetProfilLabelBlockYScale();
std::string Config_GetOpmPropertyProgID();
std::string Config_GetVLApplicationProgID();
std::string Config_GetAeccApplicationProgID();

} // namespace vexa
