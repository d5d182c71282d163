/*
 * Applies a theme's draw functions to its base objects. A query picks the database rows that fit
 * the scale and representation, and each row becomes a DrawCall with its own values and draw
 * properties. The function name in the row then selects a handler from the table drawFunctions,
 * which hatches the objects, copies or merges them, or passes them to the follow-line and marking
 * code. Failures are caught per handler, and in the loops over the objects also per object.
 */
#include "themes/draw_functions.h"

#include "foundation/configuration.h"
#include "foundation/tokens.h"
#include "platform/numbers.h"
#include "symbols/markings.h"
#include "themes/follow_line.h"
#include "themes/outlines.h"
#include "themes/theme_database.h"

#include <fmt/core.h>

namespace vexa {
namespace {

/// What one draw function works on.
struct DrawCall {
    // The first three members are references, so a DrawCall must not outlive the arguments of
    // Rix_ApplyDrawFunctions.
    Themes& themes;
    const Entities& baseObjects;
    const cRixTheme& theme;
    DrawFunctionRow row;
    cRixDrawProperty properties;

    /// A base object that the host refuses is passed over.
    template <class Draw>
    void forEachObject(Draw draw) const
    {
        for (const auto& object : baseObjects)
            attempt([&] { draw(object); });
    }
};

Entities styledCopies(const DrawCall& call)
{
    Entities copies;
    call.forEachObject([&](const Ref<AcadEntity>& object) {
        // The copy enters the list before it is styled, so one whose styling stops halfway is
        // still returned. An object that cannot be copied is missing, and the list may be shorter
        // than the base objects.
        copies.push_back(object->Copy());
        call.properties.ChangeEntProperties(call.themes.cx, *copies.back());
    });
    return copies;
}

void Rix_DrawFunc_FillSingle(const DrawCall& call)
{
    if (const auto hatch = call.properties.CreateHatch(call.themes.cx, call.baseObjects))
        call.theme.CreateEEDData(call.themes.cx, *hatch, call.row);
}

void Rix_DrawFunc_OutlineAll(const DrawCall& call)
{
    // Rix_MergeOutlines reads the first outline without a check, so an empty list must not reach
    // it.
    if (const Entities copies = styledCopies(call); !copies.empty())
        Rix_MergeOutlines(call.themes.cx, copies, call.properties);
}

void Rix_DrawFunc_PLine(const DrawCall& call)
{
    // The copies stay in the drawing as the result; only the list of them is dropped.
    styledCopies(call);
}

void Rix_DrawFunc_SymbFollowLine(const DrawCall& call)
{
    // Made once before the loop, because SymbFollowLine_Create puts the template on this layer
    // without making it.
    call.properties.CreateLayer(call.themes.cx);
    call.forEachObject([&](const auto& line) { SymbFollowLine_Create(call.themes, *line, call.properties); });
}

void Rix_DrawFunc_VerkehrLineCreate(const DrawCall& call)
{
    call.forEachObject([&](const auto& line) {
        Verkehr_LineMarking_Create(call.themes.symbols, line, call.properties.ObjectTypeID);
    });
}

void Rix_DrawFunc_VerkehrLabelCreate(const DrawCall& call)
{
    // The object itself is not used: it only sets how often a block is asked for.
    call.forEachObject([&](const auto&) {
        Verkehr_DirectionBlock_Create(call.themes.symbols, call.properties.ObjectTypeID);
    });
}

void Rix_DrawFunc_VerkehrPolyCreate(const DrawCall& call)
{
    call.forEachObject([&](const auto& outline) {
        Verkehr_AreaMarking_Create(call.themes.symbols, call.properties.ObjectTypeID, outline);
    });
}

constexpr std::pair<std::string_view, void (*)(const DrawCall&)> drawFunctions[] = {
    {"FillSingle", Rix_DrawFunc_FillSingle},
    {"OutlineAll", Rix_DrawFunc_OutlineAll},
    {"PLine", Rix_DrawFunc_PLine},
    {"SymbFollowLine", Rix_DrawFunc_SymbFollowLine},
    {"VerkehrLine_Create", Rix_DrawFunc_VerkehrLineCreate},
    {"VerkehrLabel_Create", Rix_DrawFunc_VerkehrLabelCreate},
    {"VerkehrPoly_Create", Rix_DrawFunc_VerkehrPolyCreate},
};

std::optional<int> Rix_GetCurrentReprID(const Context& cx)
{
    return integerOf(KVT_STR_GetToken(cx.form().text("COMB_RixConfig_Repr"), 0, ":"));
}

/// Without a representation, the rows of all of them count.
std::string drawFunctionQuery(const Context& cx, const cRixTheme& theme)
{
    const auto representation = Rix_GetCurrentReprID(cx);
    // Both scale limits are inclusive: at 1000, a row from 500 to 1000 counts. The scale is
    // written with a point, since a decimal comma would break the SQL.
    return fmt::format("SELECT T_ThemeDrawFunctions.*, T_DefFunctions.* "
                       "FROM T_ThemeDrawFunctions "
                       "   LEFT JOIN T_DefFunctions ON T_ThemeDrawFunctions.Func_ID = T_DefFunctions.Func_ID "
                       "WHERE ("
                       "       (ThemeHierarchy_ID = {0}) "
                       "   AND (DF_ScaleFrom <= {1}) "
                       "   AND (DF_ScaleTo >= {1}) "
                       "{2}"
                       "      )"
                       "ORDER BY T_ThemeDrawFunctions.Func_ID",
                       theme.ID, numberText(Config_GetDWGMassStab(cx), DecimalMark::Point),
                       representation ? fmt::format("   AND (Repr_ID >= {}) ", *representation) : "");
}

DrawFunctionRow valuesOf(const DatabaseRow& row)
{
    // Func_ID is in both joined tables, so it needs the table's name. A value that is no number
    // becomes -1, as in the record of a base object.
    return {integerOf(row["DF_ID"]).value_or(-1), integerOf(row["Repr_ID"]).value_or(-1),
            integerOf(row["T_ThemeDrawFunctions.Func_ID"]).value_or(-1),
            numberOf(row["DF_ScaleFrom"]).value_or(-1), numberOf(row["DF_ScaleTo"]).value_or(-1)};
}

} // namespace

void Rix_ApplyDrawFunctions(Themes& themes, const Entities& baseObjects, const cRixTheme& theme)
{
    const Recordset rows = queryThemes(themes, drawFunctionQuery(themes.cx, theme));
    if (rows.empty())
        themes.cx.utility().Prompt(fmt::format("\rKeine Eigenschaften zu {} vorhanden", theme.Descr));

    for (const DatabaseRow& row : rows) {
        // New for each row, so that properties the row does not name start from their defaults and
        // not from the previous row's values.
        DrawCall call{themes, baseObjects, theme, valuesOf(row)};
        call.properties.FillValueFromRst(Rix_GetDrawPropertiesRst(themes, call.row.DF_ID));
        // A name that is not in the table, or a row without a joined function, runs nothing.
        for (const auto& function : drawFunctions)
            if (equalsIgnoreCase(function.first, textOf(row["Func_Name"])))
                attempt([&] { function.second(call); });
    }
}

} // namespace vexa
