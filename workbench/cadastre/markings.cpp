/*
 * Finds floor markings in a drawing by the extended data of their members, and copies a stored one
 * back into a plan. markingsIn takes the groups with a known prefix and files them under their
 * cadastre names. drawMarking reads the excerpt with it, clears leftovers of the group, imports
 * the members, groups the base lines and ends with stampName. nameOf reads that stamp at the next
 * search, so both must agree on its layout.
 */
#include "workbench/cadastre/markings.h"

#include "platform/text.h"
#include "workbench/drawing/copying.h"

namespace vexa::workbench {
namespace {

constexpr const char* stampApplication = "VexaTrel";
constexpr int firstBaseLine = 0x2100;
constexpr int secondBaseLine = 0x2200;

bool isMarkingGroup(std::string_view name)
{
    const std::string upper = toUpper(name);
    return upper.starts_with("VEXAVERKEHRLINIE$") || upper.starts_with("VEXAVERKEHRFLAECHE$");
}

int roleOf(const Entity& member, std::string_view group)
{
    return intAt(recordOf(member.xdata, group), xcode::int32);
}

/// A copy of a stamped line has another handle, and so is another marking.
std::string nameOf(const Marking& marking)
{
    const TagView stamp = recordOf(marking.baseLine->xdata, stampApplication);
    const bool isOwn = stamp.size() == 3 && stringOf(stamp[2]) == handleText(marking.baseLine->handle);
    return isOwn ? stringOf(stamp[1]) : marking.group;
}

} // namespace

std::map<std::string, Marking> markingsIn(const Drawing& drawing)
{
    std::map<std::string, Marking> markings;
    for (const Record* application : drawing.records(Table::Application)) {
        if (!isMarkingGroup(application->name))
            continue;
        Marking marking{.group = application->name, .members = drawing.withApplication(application->name)};
        const auto baseLine = std::ranges::find(marking.members, firstBaseLine, [&](const Entity* member) {
            return roleOf(*member, marking.group);
        });
        // Without a first base line a group is passed over, so baseLine is set in the markings
        // that are returned.
        if (baseLine == marking.members.end())
            continue;
        marking.baseLine = *baseLine;
        // Of two markings with the same name, emplace keeps the first.
        markings.emplace(nameOf(marking), marking);
    }
    return markings;
}

void stampName(Drawing& drawing, const Marking& marking, const std::string& name)
{
    const Handle line = marking.baseLine->handle;
    drawing.setXData(
        line, {{xcode::application, stampApplication}, {xcode::text, name}, {xcode::text, handleText(line)}});
}

void drawMarking(const SharedDrawing& open, const Drawing& excerpt, const std::string& name)
{
    Drawing& drawing = open->drawing();
    const auto stored = markingsIn(excerpt);
    // None or several count as damage, which is found out before the plan is touched.
    if (stored.size() != 1)
        throw HostError("Ein Eintrag der Datenbank ist beschädigt");
    Marking marking = stored.begin()->second;

    // What was left standing when its base line was erased would be there twice.
    for (const Entity* rest : drawing.withApplication(marking.group))
        drawing.erase(rest->handle);

    Entities baseLines;
    for (const Handle member : importExcerpt(drawing, excerpt, marking.members)) {
        const int role = roleOf(*drawing.find(member), marking.group);
        // Until here baseLine points into the excerpt. It has to be turned to the imported line,
        // because stampName writes that line's handle into the plan.
        if (role == firstBaseLine)
            marking.baseLine = drawing.find(member);
        if (role == firstBaseLine || role == secondBaseLine)
            baseLines.push_back(entityRef(open, member));
    }
    makeDocument(open)->Groups().Add(marking.group)->AppendItems(baseLines);
    stampName(drawing, marking, name);
}

} // namespace vexa::workbench
