/*
 * Builds, repairs and writes the extended data record that a block carries under
 * `pointApplication`. `Point_XData_GetOrRepair` returns a stored record of full length as it is,
 * and otherwise lays what is stored over the defaults.
 */
#include "points/point_data.h"

#include "foundation/configuration.h"
#include "platform/numbers.h"
#include "points/attributes.h"

namespace vexa {
namespace {

constexpr std::size_t recordSize = 14;

} // namespace

XData Point_XData_CreateDefault(const Context& cx)
{
    return {{xcode::application, pointApplication},
            {xcode::text, ""},
            {xcode::real, 0.0},
            {xcode::real, 0.0},
            {xcode::real, 0.0},
            {xcode::text, ""},
            {xcode::text, ""},
            {xcode::text, ""},
            {xcode::real, 1.0},
            {xcode::int16, 1},
            {xcode::int16, Config_GetDezimalPlacesHeight(cx)},
            {xcode::int16, 1},
            {xcode::text, ""},
            {xcode::text, ""}};
}

bool Point_XData_Set(AcadEntity& entity, const XData& record)
{
    return attempt([&] { entity.SetXData(record); });
}

XData Point_XData_GetOrRepair(const Points& points, AcadBlockReference& block, Repair repair)
{
    XData stored = block.GetXData(pointApplication);
    // Only the number of entries is checked, not their types or values.
    if (stored.size() == recordSize)
        return stored;

    XData record = Point_XData_CreateDefault(points.cx);
    if (repair == Repair::InDrawing) {
        const std::string height = Point_AttributeValue(points, block, "HOEHE").value;
        record[pointItem::height].value = height.empty()            ? Variant(0.0)
                                          : parseEitherMark(height) ? Variant(*parseEitherMark(height))
                                                                    : height;
        record[pointItem::code].value = block.Name();
    }
    // Stored values win over the defaults and over what the block gave, while the type codes stay
    // those of the default. A stored record of 5 entries keeps items 0 to 4 and takes 5 to 13 from
    // above; a longer one is cut after 14.
    for (std::size_t i = 0; i < std::min(stored.size(), recordSize); ++i)
        record[i].value = stored[i].value;
    if (repair == Repair::InDrawing)
        Point_XData_Set(block, record);
    return record;
}

} // namespace vexa
