#include "symbols/rebuild.h"

#include "foundation/classification.h"
#include "foundation/command_line.h"
#include "foundation/groups.h"
#include "foundation/keyed_collection.h"
#include "foundation/layers.h"
#include "foundation/selection_sets.h"
#include "symbols/creation.h"
#include "symbols/markings.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace vexa {
namespace {

constexpr std::string_view pickPrompt = "Signaturlinie wählen: ";
constexpr std::array framedKinds = {&embankment, &wall, &fence};

struct Members {
    std::string groupName;
    BaseLines base;
    Entities strayBase; ///< copies of a base line, which carry its role as well
    Entities generated;
    std::optional<TypeVexaSigXData> record;
};

std::vector<Type3VexaObjectInfo> membershipsOf(const Ref<AcadEntity>& entity)
{
    return entity ? ObjectEvents_GetObjectInfos(entity, entity->GetXData(""))
                  : std::vector<Type3VexaObjectInfo>();
}

bool isSymbol(const Type3VexaObjectInfo& info)
{
    return !info.GroupID.empty() && std::ranges::count(symbolKinds, info.ObjectTypeName) > 0;
}

void addMember(Members& members, const Ref<AcadEntity>& entity, int part)
{
    Ref<AcadEntity>* slot = hasBits(part, role::baseLine1)   ? &members.base.first
                            : hasBits(part, role::baseLine2) ? &members.base.second
                                                             : nullptr;
    if (!slot)
        members.generated.push_back(entity);
    else if (*slot)
        members.strayBase.push_back(entity);
    else
        *slot = entity;
}

/// Earlier releases kept all members in the group, each with the symbol's record and its role in that.
void addMembersOfOldSymbol(Context& cx, Members& members)
{
    const auto group = cx.doc().Groups().Item(members.groupName);
    for (const auto& entity : group ? group->Items() : Entities())
        if (const auto record = Sig_GetXData(*entity))
            addMember(members, entity,
                      record->SigSelOrder == 1   ? role::baseLine1
                      : record->SigSelOrder == 2 ? role::baseLine2
                                                 : role::generated);
}

Members membersOf(Context& cx, const Type3VexaObjectInfo& info)
{
    // The picked member's own record counts first: the palette may have changed it.
    const auto recordOn = [&](const AcadEntity& entity) {
        auto record = Sig_GetXData(entity);
        return record && record->SigGroupID == info.GroupID ? record : std::nullopt;
    };
    Members members{.groupName = info.GroupID, .record = recordOn(*info.Object)};
    const Entities tagged = entitiesWithXData(cx, info.GroupID);
    for (const auto& entity : tagged)
        addMember(members, entity, roleIn(*entity, info.GroupID));
    if (tagged.empty() && members.record)
        addMembersOfOldSymbol(cx, members);
    for (const auto& entity : members.generated)
        if (!members.record)
            members.record = recordOn(*entity);
    return members;
}

void release(AcadEntity& entity, const std::string& groupName)
{
    clearXData(entity, groupName);
    if (const auto record = Sig_GetXData(entity); record && record->SigGroupID == groupName)
        clearXData(entity, symbolApplication);
}

/// Without a base line, the generated elements are left as they are.
void dissolve(Context& cx, const Members& members, Generated generated)
{
    const Entities base = members.base.present();
    for (const Entities* entities : {&base, &members.strayBase, &members.generated})
        requireUnlocked(cx, *entities);

    for (const auto& entity : base.empty() ? Entities() : members.generated)
        generated == Generated::Erase ? entity->Delete() : release(*entity, members.groupName);
    for (const Entities* entities : {&base, &members.strayBase})
        for (const auto& entity : *entities)
            release(*entity, members.groupName);
    if (const auto group = cx.doc().Groups().Item(members.groupName))
        group->Delete();
}

/// What draws the symbol again. It throws, while the old one is still there, where nothing could.
std::function<void()> creatorFor(Symbols& symbols, std::string_view kindName, const BaseLines& base,
                                 const TypeVexaSigXData& record)
{
    Context& cx = symbols.cx;
    if (kindName == markingLineKind)
        return [&, type = &lineTypeToRebuild(symbols, base, record)] {
            SigVerkehrLinie_Create(cx, *type, base.first, record);
        };
    if (kindName == markingAreaKind)
        return [&, type = &areaTypeToRebuild(symbols, base, record)] {
            SigVerkehrFlaeche_Create(cx, *type, base, record);
        };
    const SymbolKind* kind = *std::ranges::find(framedKinds, kindName, &SymbolKind::type);
    requireFeasible(cx, *kind, base, record);
    return [&, kind] { createSymbol(symbols, *kind, {.lines = base, .record = record}); };
}

void rebuild(Symbols& symbols, const Type3VexaObjectInfo& info)
{
    Context& cx = symbols.cx;
    Members members = membersOf(cx, info);
    if (members.base.present().empty())
        throw HostError("Die Basislinien der Signatur sind gelöscht");
    if (!members.record)
        return dissolve(cx, members, Generated::Erase);
    members.record->SigType = info.ObjectTypeName;
    const auto create = creatorFor(symbols, info.ObjectTypeName, members.base, *members.record);

    // The new elements land where the old ones were.
    const DrawingStateScope state(cx);
    if (!members.generated.empty())
        Acad_EnsureLayer(cx, members.generated.front()->Layer(), LayerChoice().color, {.makeCurrent = true});
    dissolve(cx, members, Generated::Erase);
    create();
}

} // namespace

void Sig_Explode(Context& cx, Generated generated)
{
    const ForwardingOff forwardingOff(cx);
    const auto memberships = membershipsOf(cx.utility().GetEntity(pickPrompt));
    if (memberships.size() == 1 && isSymbol(memberships.front()))
        dissolve(cx, membersOf(cx, memberships.front()), generated);
}

void Sig_Update(Symbols& symbols, Ref<AcadEntity> entity)
{
    Context& cx = symbols.cx;
    const ForwardingOff forwardingOff(cx);
    if (!entity)
        entity = cx.utility().GetEntity(pickPrompt);
    for (const Type3VexaObjectInfo& info : membershipsOf(entity)) {
        try {
            if (isSymbol(info) && entity->Exists())
                rebuild(symbols, info);
        } catch (const HostError& error) {
            closingMessage(cx, fmt::format("{} wurde nicht erneuert: {}", info.GroupID, error.what()));
        }
    }
}

void Sig_UpdateAll(Symbols& symbols)
{
    Context& cx = symbols.cx;
    KeyedCollection<Ref<AcadEntity>> onePerSymbol;
    for (const auto& entity : entitiesWithXData(cx, symbolApplication))
        if (const auto record = Sig_GetXData(*entity))
            onePerSymbol.add(record->SigGroupID, entity);
    if (onePerSymbol.empty())
        return;

    // Each rebuild makes its option and spacing the last used, which the user's are to remain.
    const UndoStep undoStep(cx);
    const AtScopeEnd restore(
        [&cx, before = std::array{lastUsed(cx, embankment), lastUsed(cx, wall), lastUsed(cx, fence)}] {
            for (std::size_t i = 0; i < framedKinds.size(); ++i)
                saveLastUsed(cx, *framedKinds[i], before[i]);
        });
    for (const auto& entity : onePerSymbol)
        if (entity->Exists())
            Sig_Update(symbols, entity);
    purgeSymbolGroups(cx);
}

void purgeSymbolGroups(Context& cx)
{
    for (const std::string_view kind : symbolKinds)
        Acad_DeleteSmallGroups(cx, fmt::format("{}$", kind), 2);
}

} // namespace vexa
