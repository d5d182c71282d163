/*
 * Builds the rows that the property palette shows for survey points, each made of small functions
 * that read or write the selected block. pointRow supplies the common part, and the other builders
 * add to it or replace its condition for being enabled. PointProps_Activate offers position,
 * scale, ID, group and code, PointProperties_INIT the rows for the placeholders. Both read the
 * collections built from the catalogue, so those must be filled first. The functions keep a
 * reference to Points, which has to outlive the activated rows.
 */
#include "points/palette.h"

#include "foundation/configuration.h"
#include "foundation/drawing_properties.h"
#include "platform/numbers.h"
#include "points/attributes.h"
#include "points/catalogue.h"
#include "points/point_data.h"
#include "points/writer.h"

#include <fmt/core.h>

namespace vexa {
namespace {

using Entity = const Ref<AcadEntity>&;

/// The palette offers these rows for block references only. After a change of code it goes on showing the
/// old block, but the point is now the new one.
Ref<AcadBlockReference> blockOf(const Points& points, Entity entity)
{
    // Follows the chain to its end: if A was replaced by B and B by C, the palette still passes A
    // and the rows work on C.
    const auto successor = successorOf(points, entity->ObjectID());
    return successor ? blockOf(points, successor) : as<AcadBlockReference>(entity);
}

// Null for a block that is not in the catalogue. The condition in pointRow turns this into a
// disabled row.
const Type2Block* codeOf(const Points& points, Entity entity)
{
    return points.BlockCatalogue.find(blockOf(points, entity)->Name());
}

PaletteRow pointRow(const Points& points, std::string name, std::string description)
{
    return {.category = "VexaPoint",
            .className = "AcDbBlockReference",
            .displayName = std::move(name),
            .description = std::move(description),
            .OnEnabled = [&points](Entity entity) { return codeOf(points, entity) != nullptr; }};
}

// The member pointer selects the axis, so one builder serves both X and Y.
PaletteRow coordinateRow(const Points& points, std::string name, const std::string& axis,
                         double Point3::*coordinate)
{
    PaletteRow row =
        pointRow(points, std::move(name),
                 "Bestimmen der Position (" + axis + ") des Punktes in bezug auf Weltkoordinatensystem");
    row.valueType = RowValueType::Real;
    row.OnGet = [&points, coordinate](Entity entity) {
        return blockOf(points, entity)->InsertionPoint().*coordinate;
    };
    row.OnSet = [&points, coordinate](Entity entity, const Variant& value) {
        // The present position is read first so that the other two coordinates, the height among
        // them, stay as they are.
        Point3 position = blockOf(points, entity)->InsertionPoint();
        position.*coordinate = std::get<double>(value);
        blockOf(points, entity)->SetInsertionPoint(position);
    };
    return row;
}

PaletteRow scaleRow(const Points& points)
{
    PaletteRow row = pointRow(
        points, "PunktSkalierung",
        "Mit der Punktskalierung legen sie die Vergroesserung/Verkleinerung des gesamten Symbols fest");
    row.valueType = RowValueType::Real;
    row.OnGet = [&points](Entity entity) {
        return Scale_ToPlanscale(points.cx, blockOf(points, entity)->ScaleFactors().x);
    };
    // The record keeps the scale relative to the plan, so that the point keeps it at the next drawing scale.
    row.OnSet = [&points](Entity entity, const Variant& value) {
        const auto block = blockOf(points, entity);
        const double planScale = std::get<double>(value);
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too.
        if (!(planScale >= smallestPlanFactor && planScale <= largestPlanFactor))
            throw HostError(
                fmt::format("Als PunktSkalierung bitte eine Zahl von {} bis {} angeben. Es bleibt {}.",
                            numberText(smallestPlanFactor), numberText(largestPlanFactor),
                            numberText(Scale_ToPlanscale(points.cx, block->ScaleFactors().x))));
        // One factor for all three axes replaces any uneven scaling. At a drawing scale of 0 it
        // equals the entered value.
        block->SetScaleFactors(Point3{1, 1, 1} * Scale_FromPlanscale(points.cx, planScale));
        // The whole record is read, one item is changed and the whole is written back, which keeps
        // the other items.
        XData record = Point_XData_GetOrRepair(points, *block, Repair::InDrawing);
        record[pointItem::scale].value = planScale;
        Point_XData_Set(*block, record);
    };
    return row;
}

PaletteRow idRow(const Points& points)
{
    PaletteRow row =
        pointRow(points, "PunktDB-ID",
                 "Die PunktDatenbankID legt den Schluessel zur parallelen Datenbank fest, der Wert ist "
                 "schreibgeschuetzt und kann nicht veraendert werden");
    row.readOnly = true;
    // The palette gets this value through the binding to the record, hence no OnGet.
    row.binding = {pointApplication, xcode::text, 4};
    return row;
}

PaletteRow groupRow(const Points& points)
{
    PaletteRow row = pointRow(points, "PunktGruppe", "PunktGruppe");
    row.readOnly = true;
    // Dereferences without a check and so relies on OnEnabled, which rules out blocks without a
    // catalogue entry.
    row.OnGet = [&points](Entity entity) { return codeOf(points, entity)->GroupName; };
    return row;
}

// Made once for each group. The functions refer to the group itself and not to a copy, so
// BlockGroups must stay in place while the rows are active.
PaletteRow codeRow(Points& points, const Type2BlockGroups& group)
{
    PaletteRow row =
        pointRow(points, "PunktCode (" + group.GroupName + ")",
                 "Mit Veraenderung des Codes bestimmen Sie auch gleichzeitig die Darstellung/den Block, "
                 "bestehende Werte des Punktes bleiben dabei erhalten");
    // The code is both the text shown and the value handed to OnSet.
    for (const std::string& code : group.BlockNameList)
        row.enumeration.push_back({code, code});
    // Narrows the common condition to the point's own group, so that of all the code rows the one
    // listing its present code appears.
    row.OnEnabled = [&points, &group](Entity entity) {
        const Type2Block* code = codeOf(points, entity);
        return code && equalsIgnoreCase(code->GroupName, group.GroupName);
    };
    row.OnGet = [&points](Entity entity) { return blockOf(points, entity)->Name(); };
    // The change puts a new block in place of the old one. Later calls still come with the old
    // entity and reach the new block through blockOf.
    row.OnSet = [&points](Entity entity, const Variant& code) {
        if (!Point_ChangeBlock(points, *blockOf(points, entity), textOf(code)))
            throw HostError("Der Code des Punktes konnte nicht geändert werden");
    };
    return row;
}

// Decides by name, in upper or lower case, whether a placeholder is treated as a height: a number
// with decimals, or plain text.
bool isHeight(const std::string& placeholder)
{
    return contains(toUpper(placeholder), "HOEHE");
}

PaletteRow attributeRow(const Points& points, const std::string& placeholder, std::string name,
                        std::string description)
{
    PaletteRow row = pointRow(points, std::move(name), std::move(description));
    row.category += "-Attributes";
    // The placeholder is captured by value, as the function is called long after the builder has
    // returned. The row appears for codes whose templates use this placeholder.
    row.OnEnabled = [&points, placeholder](Entity entity) {
        const Type2Block* code = codeOf(points, entity);
        return code && code->Properties.find(placeholder);
    };
    return row;
}

PaletteRow valueRow(const Points& points, const std::string& placeholder)
{
    // For a height the item goes along with both reading and writing; for other placeholders it is
    // empty and the value is handled as text.
    const auto item = isHeight(placeholder) ? std::optional(pointItem::height) : std::nullopt;
    PaletteRow row = attributeRow(points, placeholder, placeholder, placeholder);
    row.valueType = item ? RowValueType::Real : RowValueType::Text;
    row.OnGet = [&points, placeholder, item](Entity entity) {
        const std::string text =
            Point_AttributeValue(points, *blockOf(points, entity), placeholder, {.item = item}).value;
        // A height is shown as a number, so what follows the leading number in the text does not
        // reach the palette.
        return item ? Variant(leadingNumber(text)) : text;
    };
    row.OnSet = [&points, placeholder, item](Entity entity, const Variant& value) {
        Point_AttributeValue(points, *blockOf(points, entity), placeholder,
                             {.newValue = value, .item = item});
    };
    return row;
}

PaletteRow visibilityRow(const Points& points, const std::string& placeholder)
{
    PaletteRow row = attributeRow(points, placeholder, "Att: " + toUpper(placeholder) + " sichtbar",
                                  "Steuert die Sichtbarkeit des Attributs");
    row.enumeration = {{"Sichtbar", "1"}, {"Nicht sichtbar", "0"}};
    // Replaces the condition from attributeRow: the row depends on whether this block's attribute
    // can be switched, not just on its code having the placeholder.
    row.OnEnabled = [&points, placeholder](Entity entity) {
        return Point_AttributeValue(points, *blockOf(points, entity), placeholder).switchable;
    };
    row.OnGet = [&points, placeholder](Entity entity) {
        return Point_AttributeVisible(points, *blockOf(points, entity), placeholder) ? "1" : "0";
    };
    row.OnSet = [&points, placeholder](Entity entity, const Variant& value) {
        // A value that is no integer gives an empty optional, which compares as less than 0 and so
        // hides the attribute.
        Point_AttributeVisible(points, *blockOf(points, entity), placeholder, integerOf(value) > 0);
    };
    return row;
}

PaletteRow decimalsRow(const Points& points, const std::string& placeholder)
{
    PaletteRow row = attributeRow(points, placeholder, placeholder + ": Dezimalstellen",
                                  "Steuert die Anzahl der Dezimalstellen in der Anzeige");
    row.binding = {pointApplication, xcode::int16, 2};
    row.OnSet = [&points, placeholder, field = "„" + row.displayName + "“"](Entity entity,
                                                                            const Variant& decimals) {
        // An unreadable entry becomes -1, which lies below the lowest permitted count of 0 and is
        // thus treated like any number out of range.
        const int count = wholeNumberIn(field, integerOf(decimals).value_or(-1), 0, mostDecimals);
        // Passes the decimals without a new value, as the row changes how the height is displayed.
        Point_AttributeValue(points, *blockOf(points, entity), placeholder,
                             {.decimals = count, .item = pointItem::height});
    };
    return row;
}

} // namespace

// Five fixed rows come first, then one for each group. With an empty catalogue the fixed rows are
// all there is.
void PointProps_Activate(Points& points)
{
    std::vector rows = {coordinateRow(points, "Hochwert (Welt-Y)", "Y", &Point3::y),
                        coordinateRow(points, "Rechtswert (Welt-X)", "X", &Point3::x), scaleRow(points),
                        idRow(points), groupRow(points)};
    for (const Type2BlockGroups& group : points.BlockGroups)
        rows.push_back(codeRow(points, group));
    points.PointPropertyEvents.activate(points.cx, std::move(rows));
}

// Gives two rows for a placeholder and a third for the decimals of a height. A placeholder named
// "Hoehe" thus gets value, visibility and decimals.
void PointProperties_INIT(Points& points)
{
    std::vector<PaletteRow> rows;
    for (const Type2BlockProperties& property : points.BlockProperties) {
        rows.push_back(valueRow(points, property.PropName));
        rows.push_back(visibilityRow(points, property.PropName));
        if (isHeight(property.PropName))
            rows.push_back(decimalsRow(points, property.PropName));
    }
    points.PointPropertyObjects.activate(points.cx, std::move(rows));
}

// Takes back the placeholder rows alone; those from PointProps_Activate are held in
// PointPropertyEvents and are not touched here.
void PointProperties_EXIT(Points& points)
{
    points.PointPropertyObjects.remove();
}

} // namespace vexa
