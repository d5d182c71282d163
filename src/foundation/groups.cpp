/*
 * Creates groups under names that are unique in the drawing, deletes those that have become too
 * small, and clears an application's XData from an object. A group's name doubles as an XData
 * application name, so a new name is checked against both the groups and the entities' records.
 */
#include "foundation/groups.h"

#include "foundation/scopes.h"
#include "foundation/selection_sets.h"
#include "platform/text.h"

#include <fmt/core.h>

namespace vexa {
namespace {

std::string timeStamp(std::chrono::local_seconds now)
{
    const auto midnight = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date(midnight);
    const std::chrono::hh_mm_ss time(now - midnight);
    // Every part is padded to a fixed width, so the stamp always ends in six digits of time:
    // 7:08:09 gives "070809".
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

} // namespace

Ref<AcadGroup> createStampedGroup(Context& cx, std::string_view prefix, std::string_view tag)
{
    auto& groups = cx.doc().Groups();
    for (int digit = 0; digit <= 9; ++digit) {
        // A symbol outlives its purged group in its members' records, and so does its name.
        const auto name = fmt::format("{}${}${}{}", prefix, tag, timeStamp(cx.system.clock.Now()), digit);
        if (!groups.Item(name) && entitiesWithXData(cx, name).empty())
            return groups.Add(name);
    }
    return nullptr;
}

void Acad_DeleteSmallGroups(Context& cx, std::string_view prefix, std::size_t minimum)
{
    const ForwardingOff forwardingOff(cx);
    const std::string start = toUpper(prefix);
    // With a minimum of 2, empty groups and those of one member go. An empty prefix matches every
    // group.
    for (const auto& group : cx.doc().Groups().Items())
        if (toUpper(group->Name()).starts_with(start) && group->Count() < minimum)
            group->Delete();
}

void clearXData(AcadObject& object, std::string_view application)
{
    // A record that holds nothing but the application's name makes the host drop that
    // application's data; other applications' records stay.
    object.SetXData({{xcode::application, std::string(application)}});
}

} // namespace vexa
