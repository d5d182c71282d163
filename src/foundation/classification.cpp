#include "foundation/classification.h"

#include "foundation/keyed_collection.h"
#include "platform/numbers.h"

#include <algorithm>

namespace vexa {
namespace {

int groupsOf(std::string_view application)
{
    const auto named = [&](std::string_view part) { return contains(application, part); };
    return (named("VexaPoint") ? objectGroup::point : 0) |
           (named("VexaSig") || std::ranges::any_of(symbolKinds, named) ? objectGroup::symbol : 0) |
           (named("VexaProf") ? objectGroup::profile : 0);
}

/// The record that the application at that position stands for, as yet without its entity.
std::optional<Type3VexaObjectInfo> infoAt(const XData& xdata, std::size_t position)
{
    const auto item = [&](std::size_t offset) {
        return position + offset < xdata.size() ? xdata[position + offset].value : Variant();
    };
    const std::string application = textOf(item(0));
    if (application == "VexaSig") {
        const auto order = integerOf(item(5));
        const int subType = order == 1 ? role::baseLine1 : order == 2 ? role::baseLine2 : role::generated;
        return {{nullptr, "VexaSig", objectGroup::symbol, textOf(item(2)), subType, textOf(item(1))}};
    }

    const int subType = toInt16(numberOf(item(1)).value_or(0)).value_or(0);
    if (application.starts_with("VexaProf"))
        return {{nullptr, "VexaProfile", objectGroup::profile, "VexaProf", subType, application}};
    for (const std::string_view kind : symbolKinds)
        if (application.starts_with(kind))
            return {{nullptr, "VexaSig", objectGroup::symbol, std::string(kind), subType, application}};
    return {};
}

} // namespace

ObjectMarks ObjectEvents_GetObjectGroup(Context& cx, const Ref<AcadEntity>& entity)
{
    if (!entity || !entity->Exists())
        return {};
    const auto marked =
        as<AcadAttributeReference>(entity) ? cx.doc().ObjectIdToObject(entity->OwnerID()) : entity;
    const auto block = as<AcadBlockReference>(marked);
    if (!marked || (block && block->Name().starts_with('*')))
        return {};

    ObjectMarks marks{.xdata = marked->GetXData("")};
    for (const XDataItem& item : marks.xdata)
        if (item.code == xcode::application)
            marks.groups |= groupsOf(textOf(item.value));
    if (block && cx.blocks && cx.blocks->symbolFile(block->Name()))
        marks.groups |= objectGroup::point;
    return marks;
}

std::vector<Type3VexaObjectInfo> ObjectEvents_GetObjectInfos(const Ref<AcadEntity>& entity,
                                                             const XData& xdata)
{
    KeyedCollection<Type3VexaObjectInfo> infos;
    for (std::size_t i = 0; i < xdata.size(); ++i) {
        if (auto info = xdata[i].code == xcode::application ? infoAt(xdata, i) : std::nullopt) {
            info->Object = entity;
            infos.add(info->GroupID, *info);
        }
    }
    return {infos.begin(), infos.end()};
}

} // namespace vexa
