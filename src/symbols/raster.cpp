#include "symbols/raster.h"

#include "foundation/command_line.h"
#include "foundation/keyed_collection.h"
#include "foundation/selection_sets.h"
#include "foundation/tokens.h"
#include "platform/numbers.h"

#include <fmt/core.h>

#include <cmath>

namespace vexa {
namespace {

struct Membership {
    std::string group; ///< empty for a plain entity
    bool generated = false;
};

bool isRebuiltGroup(const std::string& name)
{
    return name.size() > 22 && KVT_STR_TokenUBound(name, "$") == 2 &&
           (name.starts_with("VexaProf") || name.starts_with("VexaBoesch") || name.starts_with("VexaMauer") ||
            name.starts_with("VexaZaun"));
}

/// A group that the entity defines counts before one that has generated it.
Membership membershipOf(const AcadEntity& entity)
{
    const XData items = entity.GetXData("");
    Membership found;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].code != xcode::application || !isRebuiltGroup(textOf(items[i].value)))
            continue;
        const auto number = i + 2 < items.size() ? integerOf(items[i + 2].value) : std::nullopt;
        found = {textOf(items[i].value), number == 2 || (number != 1 && found.generated)};
        if (number == 1)
            break;
    }
    return found;
}

void snap(AcadEntity& entity, double raster)
{
    using enum PointProperty;
    for (const PointProperty property :
         {InsertionPoint, BasePoint, SecondPoint, Center, StartPoint, EndPoint, Coordinates}) {
        auto points = entity.GetPoints(property);
        for (Point3& point : points)
            point = GeomRaster_RoundCoords(point, raster);
        if (!points.empty())
            attempt([&] { entity.SetPoints(property, points); });
    }
}

} // namespace

std::vector<Type3VexaObjectInfo> GeomRaster_Apply(Context& cx)
{
    // A raster far beyond the drawing's extent would put everything on the origin, and one below 0 is none.
    constexpr double largestRaster = 1000;
    const auto raster = cx.utility().GetReal("\rRasterabstand: ");
    if (!raster)
        return {};
    if (!(*raster > 0 && *raster <= largestRaster)) {
        closingMessage(cx,
                       fmt::format("Als Rasterabstand bitte eine Zahl größer als 0 und höchstens {} angeben, "
                                   "nichts wurde verschoben",
                                   numberText(largestRaster)));
        return {};
    }
    const auto set = SelSet_GetOrCreate(cx, "VexaGeomRaster");
    set->SelectOnScreen({});

    KeyedCollection<Type3VexaObjectInfo> groups;
    for (const auto& entity : set->Items()) {
        const Membership membership = membershipOf(*entity);
        if (membership.generated)
            continue;
        if (!membership.group.empty())
            groups.add(membership.group, {.Object = entity, .GroupID = membership.group});
        snap(*entity, *raster);
    }
    return {groups.begin(), groups.end()};
}

Point3 GeomRaster_RoundCoords(Point3 point, double raster)
{
    const auto round = [raster](double value) { return raster * std::floor((value + raster / 2) / raster); };
    return {round(point.x), round(point.y), round(point.z)};
}

} // namespace vexa
