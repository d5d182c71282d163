#include "symbols/rebuild.h"

#include "foundation/classification.h"
#include "foundation/command_line.h"
#include "foundation/groups.h"
#include "foundation/keyed_collection.h"
#include "foundation/layers.h"
#include "foundation/locks.h"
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
    requireUnlocked(cx, members.generated);
    Entities base = members.base.present();
    for (const auto& entity : base.empty() ? Entities() : members.generated)
        generated == Generated::Erase ? entity->Delete() : release(*entity, members.groupName);

    base.insert(base.end(), members.strayBase.begin(), members.strayBase.end());
    const LayersUnlocked unlocked(cx, base);
    for (const auto& entity : base)
        release(*entity, members.groupName);
    if (const auto group = cx.doc().Groups().Item(members.groupName))
        group->Delete();
}

template <class Picked>
Picked required(Picked picked)
{
    if (!picked)
        throw HostError("Eine Basislinie fehlt");
    return picked;
}

/// What draws the symbol again. While the old one is still there, it asks for a base line that was erased,
/// and throws where nothing could be drawn.
std::function<void()> creatorFor(Symbols& symbols, const BaseLines& base, const TypeVexaSigXData& record)
{
    Context& cx = symbols.cx;
    if (record.SigType == markingLineKind) {
        const auto& type = lineTypeToRebuild(symbols, base, record);
        const auto guideLine = required(Sig_PickGuideLine(cx, base.first));
        return [&, guideLine] { SigVerkehrLinie_Create(cx, type, guideLine, record); };
    }
    if (record.SigType == markingAreaKind) {
        const auto& type = areaTypeToRebuild(symbols, base, record);
        const BaseLines elements = *required(Sig_PickAreaBoundaryAndPoint(cx, base, type));
        return [&, elements] { SigVerkehrFlaeche_Create(cx, type, elements, record); };
    }
    const SymbolKind& kind = **std::ranges::find(framedKinds, record.SigType, &SymbolKind::type);
    const BaseLines lines = *required(Sig_PickBaseLines(symbols, base, kind.secondLine));
    requireFeasible(cx, kind, lines, record);
    return [&, lines] { createSymbol(symbols, kind, {.lines = lines, .record = record}); };
}

/// A value that was refused must not stay on the edited element, from where it would block later rebuilds.
void takeBackEdit(const Members& members, AcadEntity& edited)
{
    if (roleIn(edited, members.groupName) != role::generated)
        return;
    for (const auto& other : members.generated)
        if (const auto record = Sig_GetXData(*other); record && record != Sig_GetXData(edited))
            return Sig_SetXData(edited, *record);
}

void rebuild(Symbols& symbols, const Type3VexaObjectInfo& info)
{
    Context& cx = symbols.cx;
    Members members = membersOf(cx, info);
    if (members.base.present().empty())
        throw HostError("Die Basislinien der Signatur sind gelöscht");
    const DrawingStateScope state(cx);
    const LayersUnlocked unlocked(cx, members.generated);
    if (!members.record)
        return dissolve(cx, members, Generated::Erase);

    members.record->SigType = info.ObjectTypeName;
    std::function<void()> create;
    try {
        create = creatorFor(symbols, members.base, *members.record);
    } catch (const HostError&) {
        takeBackEdit(members, *info.Object);
        throw;
    }

    // The new elements land where the old ones were.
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
        sayRefusal(cx, [&] { dissolve(cx, membersOf(cx, memberships.front()), generated); });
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
