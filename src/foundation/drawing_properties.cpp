/*
 * Keeps a drawing's scale and user in `cx.DWGProperties` and as an XData record on model space,
 * and wraps the server for its named variables. Setting and writing go from memory to the drawing;
 * reading and following go the other way and take only what `recordOf` accepts. The variable
 * functions share `cx.DwgVarServer`: until `DwgVar_Init` has obtained it, a get yields the empty
 * value and a save does nothing.
 */
#include "foundation/drawing_properties.h"

#include "foundation/product.h"
#include "platform/numbers.h"
#include "platform/variable_server.h"

#include <fmt/core.h>

namespace vexa {
namespace {

constexpr const char* application = "VexaDWG";
constexpr std::string_view serverName = "KVT_AcadVarLib";

DrawingVariable variable(std::string_view name)
{
    return {.owner = appTitle, .name = name, .subKey = "0"};
}

/// What the drawing holds, where that is sound.
std::optional<TypeVexaDWGProperties> recordOf(Context& cx)
{
    const XData record = cx.modelSpace().GetXData(application);
    // The record goes by position: application name, scale, user. Another number of fields, or a
    // scale that is no number or lies outside 1 to 1,000,000, counts as no record, so callers keep
    // the values they have.
    const auto scale = record.size() == 3 ? numberOf(record[1].value) : std::nullopt;
    if (!scale || !isSensibleScale(*scale))
        return {};
    return TypeVexaDWGProperties{*scale, textOf(record[2].value)};
}

} // namespace

bool isSensibleScale(double scale)
{
    // NaN fails both comparisons and is refused too.
    return scale >= smallestScale && scale <= largestScale;
}

void DWGProps_Set(Context& cx, double scale, std::string_view user)
{
    cx.DWGProperties = {scale, std::string(user)};
    DWGProps_Write(cx);
}

void DWGProps_Write(Context& cx)
{
    const XData record = {{xcode::application, application},
                          {xcode::real, cx.DWGProperties.DWGMassStab},
                          {xcode::text, cx.DWGProperties.DWGUser}};
    // An equal record is left alone, so that writing the same values again does not change the
    // drawing.
    if (cx.modelSpace().GetXData(application) != record)
        cx.modelSpace().SetXData(record);
}

void DWGProps_Read(Context& cx)
{
    attempt([&] {
        if (const auto recorded = recordOf(cx))
            cx.DWGProperties = *recorded;
        // Runs without a sound record too, so that the dialog then shows the scale held in memory.
        cx.form().COMB_DWGProperties_MassStab_SetToCurrentValue(cx.DWGProperties.DWGMassStab);
    });
}

void DWGProps_Follow(Context& cx)
{
    attempt([&] {
        const auto recorded = recordOf(cx);
        // Only the scale decides: a record that differs just in its user is not taken over.
        if (!recorded || recorded->DWGMassStab == cx.DWGProperties.DWGMassStab)
            return;
        cx.DWGProperties = *recorded;
        cx.form().showScaleInForce();
    });
}

std::string DwgVar_GetVarLibProgID()
{
    // The last two characters of `appTitle` go in between, so a title ending in "24" gives
    // "KVT_AcadVarLib24.Application". A title of fewer than two characters makes `substr` throw.
    return fmt::format("{}{}.Application", serverName, appTitle.substr(appTitle.size() - 2));
}

bool DwgVar_Init(Context& cx)
{
    if (cx.DwgVarServer)
        return true;
    cx.DwgVarServer = cx.GetInterfaceObject<VariableServer>(DwgVar_GetVarLibProgID());
    // A non-zero answer to "!INIT" is only reported; the server stays and the function still
    // returns true.
    if (cx.DwgVarServer && cx.DwgVarServer->AppCommand(cx.doc(), "!INIT") != 0)
        cx.utility().Prompt(fmt::format("\r\nFehler bei Initialisierung von {}", serverName));
    return cx.DwgVarServer != nullptr;
}

void DwgVar_Release(Context& cx)
{
    cx.DwgVarServer.reset();
}

Variant DwgVar_Get(Context& cx, std::string_view name, const Variant& fallback)
{
    Variant value;
    if (cx.DwgVarServer)
        attempt([&] { value = cx.DwgVarServer->KVTGetVar(cx.doc(), variable(name), fallback); });
    return value;
}

void DwgVar_Save(Context& cx, std::string_view name, const Variant& value)
{
    if (cx.DwgVarServer)
        attempt([&] { cx.DwgVarServer->KVTSaveVar(cx.doc(), variable(name), value); });
}

} // namespace vexa
