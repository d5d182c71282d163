/*
 * Reads the named draw properties of a row and applies them to entities and hatches.
 * Rix_GetDrawPropertiesRst fetches the name and value pairs, FillValueFromRst writes them over the
 * defaults of a cRixDrawProperty, and the const methods then make layers, style entities or build
 * a hatch from its fields. Filling must therefore come first.
 */
#include "themes/draw_properties.h"

#include "foundation/command_line.h"
#include "foundation/layers.h"
#include "foundation/lisp_bridge.h"
#include "platform/numbers.h"
#include "themes/theme_database.h"

#include <fmt/core.h>

namespace vexa {
namespace {

/// Behind the added digit, a value that starts with a sign or a letter reads as 0.
double numberIn(const std::string& text)
{
    // Spaces go first, so "1 000" reads as 1000; "0,25" becomes "00,25" and still reads as 0.25.
    // An empty text becomes "0" and so sets a number to 0, not to its default.
    return leadingNumberEitherMark('0' + replaceAll(text, " ", ""));
}

void setProperty(cRixDrawProperty& to, std::string_view name, const std::string& value)
{
    // Wraps a plain value in an optional and takes an optional as it is, so one test serves both.
    // A number that the integer type cannot hold, such as 40000 for Color, arrives empty and
    // leaves the field alone.
    const auto set = [&](std::string_view property, auto& field, const auto& converted) {
        if (const std::optional fitting(converted); fitting && equalsIgnoreCase(name, property))
            field = *fitting;
    };
    const double number = numberIn(value);
    // Only LayerColor uses this stricter reading: for "red" it keeps its 7, while Color would
    // become 0 through numberIn.
    const auto wholeText = parseNumber(value);
    set("Layer", to.LayerName, value);
    set("Lineweight", to.Lineweight, number);
    set("Color", to.Color, toInt16(number));
    set("Linetype", to.Linetype, value);
    set("LinetypeScale", to.LinetypeScale, number);
    set("HatchPatternName", to.HatchPatternName, value);
    set("HatchPatternScale", to.HatchPatternScale, number);
    set("HatchPatternAngle", to.HatchPatternAngle, number);
    set("LayerColor", to.LayerColor, wholeText ? toInt16(*wholeText) : std::nullopt);
    set("LayerLineType", to.LayerLineType, value);
    set("LayerLineWeight", to.LayerLineWeight, number);
    set("BlockName", to.BlockName, value);
    set("FollowLineDistA", to.FollowLineDistA, number);
    set("FollowLineDistB", to.FollowLineDistB, number);
    set("FollowLineCountB", to.FollowLineCountB, toInt16(number));
    set("ObjectTypeID", to.ObjectTypeID, toInt32(number));
}

Ref<AcadHatch> hatchWithin(Context& cx, std::string_view pattern, const Entities& boundaries)
{
    Ref<AcadHatch> hatch;
    if (boundaries.empty() || !attempt([&] { hatch = cx.modelSpace().AddHatch(pattern); }))
        return nullptr;
    // Other programs reject a drawing with a hatch that has no boundary.
    if (!attempt([&] { hatch->AppendOuterLoop(*boundaries.front()); })) {
        attempt([&] { hatch->Delete(); });
        return nullptr;
    }
    // The outer loop has to be in place before these. An island that is refused is left out, and
    // the fill then covers it.
    for (auto island = boundaries.begin() + 1; island != boundaries.end(); ++island)
        attempt([&] { hatch->AppendInnerLoop(**island); });
    return hatch;
}

} // namespace

Recordset Rix_GetDrawPropertiesRst(const Themes& themes, int DF_ID)
{
    return queryThemes(themes,
                       fmt::format("SELECT T_ThemeDrawProperties.*, T_DefDrawProperties.* "
                                   "FROM T_ThemeDrawProperties "
                                   "   LEFT JOIN T_DefDrawProperties ON "
                                   "T_ThemeDrawProperties.DrawProp_ID = T_DefDrawProperties.DrawProp_ID "
                                   "WHERE ("
                                   "       (DF_ID = {}) "
                                   "      ) ",
                                   DF_ID));
}

void cRixDrawProperty::FillValueFromRst(const Recordset& rows)
{
    // Where a name occurs twice, the later row wins.
    for (const DatabaseRow& row : rows)
        setProperty(*this, textOf(row["DrawProp_Name"]), textOf(row["DP_Value"]));
}

void cRixDrawProperty::ChangeEntProperties(Context& cx, AcadEntity& entity) const
{
    // One attempt surrounds all steps, so a refused layer also leaves colour, linetype, weight and
    // visibility as they were.
    attempt([&] {
        if (!LayerName.empty()) {
            Acad_CreateLayer(cx, LayerName, {LayerColor, LayerLineWeight * 100, LayerLineType});
            entity.SetLayer(LayerName);
        }
        entity.SetColor(Color);
        Acad_SetLinetype(cx, entity, Linetype);
        entity.SetLinetypeScale(LinetypeScale);
        // A weight of 0 is passed on as 0 here, unlike in CreateHatch, where it means by layer.
        entity.SetLineweight(Lineweight < 0 ? acLnWtByLayer : hostLineweight(Lineweight));
        entity.SetVisible(true);
    });
}

Ref<AcadHatch> cRixDrawProperty::CreateHatch(Context& cx, const Entities& boundaries) const
{
    auto hatch = hatchWithin(cx, HatchPatternName, boundaries);
    if (!hatch)
        return nullptr;

    // The settings have attempts of their own, so a refused one does not cost the hatch the
    // others. The layer is made before the hatch is put on it.
    attempt([&] { hatch->SetPatternScale(HatchPatternScale); });
    attempt([&] { hatch->SetPatternAngle(HatchPatternAngle); });
    CreateLayer(cx);
    attempt([&] { hatch->SetLayer(LayerName); });
    attempt([&] { hatch->SetColor(Color); });
    Acad_SetLinetype(cx, *hatch, Linetype);
    attempt([&] { hatch->SetLinetypeScale(LinetypeScale); });
    attempt([&] { hatch->SetLineweight(Lineweight <= 0 ? acLnWtByLayer : hostLineweight(Lineweight)); });
    // The hatch is named by its handle, since the command text cannot carry the object itself.
    Acad_SendCommandSilent(cx, fmt::format("(Rix_DrawOrderBack_SingleEnt {})", lispString(hatch->Handle())));
    return hatch;
}

void cRixDrawProperty::CreateLayer(Context& cx) const
{
    // Here the weight counts in hundredths of a millimetre; for the layer of a line, in millimetres.
    Acad_CreateLayer(cx, LayerName, {LayerColor, LayerLineWeight, LayerLineType});
}

int hostLineweight(double millimetres)
{
    // 0.25 mm becomes 25. The throw ends the attempt around the call, so the entity keeps the
    // weight it had.
    const auto weight = toInt32(millimetres * 100);
    if (!weight)
        throw HostError("Ungültige Linienstärke");
    return *weight;
}

} // namespace vexa
