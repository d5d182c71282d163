/*
 * Holds the checks with which the object model refuses bad input, and the ways between entities,
 * handles and references. A check that fails throws HostError with a text for the user. Callers
 * run them before they touch the drawing, so refused input leaves it unchanged. Extended data also
 * changes here: numbers leave in the type their group code asks for.
 */
#include "workbench/automation/proxy.h"

#include "platform/numbers.h"
#include "workbench/drawing/records.h"

namespace vexa::workbench {
namespace {

Variant checkedValue(const XDataItem& item)
{
    constexpr std::string_view refusal = "Ungültige erweiterte Daten";
    // Points have to be tested first: their codes lie below those of the reals and would otherwise
    // fall into the branch for texts.
    if (item.code >= xcode::point && item.code < xcode::real) {
        const auto* point = std::get_if<Point3>(&item.value);
        require(point && isFinite(*point), refusal);
        return item.value;
    }
    if (item.code < xcode::real) {
        require(item.code >= xcode::text && std::holds_alternative<std::string>(item.value), refusal);
        require(item.code != xcode::application || isValidName(stringOf(item)), refusal);
        return item.value;
    }

    const auto number = numberOf(item.value);
    require(number && std::isfinite(*number) && item.code <= xcode::int32, refusal);
    // Numbers are brought to the type of their code: a whole number under a real code becomes a
    // double, and 70000 under the code for 16 bits is refused because it does not fit.
    if (item.code < xcode::int16)
        return *number;
    const auto whole = item.code == xcode::int16 ? toInt16(*number) : toInt32(*number);
    require(whole.has_value(), refusal);
    return *whole;
}

} // namespace

void require(bool condition, std::string_view refusal)
{
    if (!condition)
        throw HostError(std::string(refusal));
}

void requireFinite(Point3 point)
{
    require(isFinite(point), "Ungültige Zahl");
}

void requireScale(Point3 factors)
{
    constexpr double largest = 1e30;
    // Negative factors pass, as the size alone is compared. Zero is below the lower bound of
    // 1e-30, and NaN fails both comparisons.
    for (const double factor : {factors.x, factors.y, factors.z})
        require(std::abs(factor) >= 1 / largest && std::abs(factor) <= largest, "Ungültiger Skalierfaktor");
}

const Record& requireRecord(const Drawing& drawing, Table table, std::string_view name)
{
    const Record* found = drawing.record(table, name);
    if (!found)
        throw HostError("\"" + std::string(name) + "\" ist in der Zeichnung nicht definiert");
    return *found;
}

XData checkedXData(XData records)
{
    // Extended data is grouped by application, so a list that is empty or begins with anything but
    // an application's name cannot be assigned to one.
    require(!records.empty() && records.front().code == xcode::application,
            "Erweiterte Daten ohne Anwendungsnamen");
    for (XDataItem& item : records)
        item.value = checkedValue(item);
    return records;
}

Entities entityRefs(const SharedDrawing& open, const std::vector<const Entity*>& entities)
{
    Entities refs;
    refs.reserve(entities.size());
    for (const Entity* entity : entities)
        refs.push_back(entityRef(open, entity->handle));
    return refs;
}

Handle handleOf(const AcadObject& object)
{
    // A proxy's ObjectID throws once its object is erased, so a handle obtained here from a proxy
    // named something living at that moment.
    return static_cast<Handle>(object.ObjectID());
}

Drawing& OpenDrawing::drawing() const
{
    // Closing the drawing empties the content while references may still share the OpenDrawing;
    // this is where they find out.
    require(content != nullptr, "Die Zeichnung ist geschlossen");
    return *content;
}

} // namespace vexa::workbench
