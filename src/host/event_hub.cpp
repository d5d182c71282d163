/*
 * Notes which symbols and profiles an edit touches and starts their rebuilding when the edit is
 * over. Events enter through ObjectEvents_Handle; objectModified fills the two queues, and they
 * are drained when a command ends or when the selection changes outside one. RunningCommand and
 * m_travelling decide what is queued and when it is drained. The work is done by the reactions,
 * and one that fails does not stop the next.
 */
#include "host/event_hub.h"

#include "foundation/command_line.h"
#include "foundation/lisp_bridge.h"

#include <fmt/core.h>

namespace vexa {
namespace {

template <class Reaction, class... Arguments>
void react(const Reaction& reaction, const Arguments&... arguments)
{
    // Calling an empty std::function would throw, so an unset reaction is skipped. Each one has
    // its own guard.
    if (reaction)
        passOverFailure([&] { reaction(arguments...); });
}

/// The user may move or trim a generated line with a command, and it stays as it is left.
bool concernsSymbol(const Type3VexaObjectInfo& member, bool inCommand)
{
    const int part = member.ObjectSubType;
    // A base line counts at any time, a generated part only while no command runs.
    return hasBits(member.ObjectGroupNumber, objectGroup::symbol) &&
           (hasBits(part, role::baseLine1) || hasBits(part, role::baseLine2) ||
            (hasBits(part, role::generated) && !inCommand));
}

/// The roles of a profile's points include the bits of its axis.
bool concernsProfile(const Type3VexaObjectInfo& member)
{
    const int part = member.ObjectSubType;
    return hasBits(member.ObjectGroupNumber, objectGroup::profile) &&
           (hasBits(part, role::profileLine) || hasBits(part, role::profileAxis));
}

/// They bring back what was, with all that was rebuilt from it.
bool travelsInHistory(std::string_view command)
{
    return equalsIgnoreCase(command, "UNDO") || equalsIgnoreCase(command, "U") ||
           equalsIgnoreCase(command, "REDO") || equalsIgnoreCase(command, "MREDO");
}

} // namespace

void passOverFailure(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) {
        // There is nobody to tell: the host's events have no result.
    }
}

void EventHub::ObjectEvents_Init()
{
    SigUpdateQueue.clear();
    ProfileUpdateQueue.clear();
    m_sourcesEdited.clear();
    m_travelling = false;
    ObjectEvents_Enable(m_cx, true);
}

void EventHub::ObjectEvents_Terminate()
{
    // Switched off before the queues are cleared, so that no event can fill them again.
    ObjectEvents_Enable(m_cx, false);
    SigUpdateQueue.clear();
    ProfileUpdateQueue.clear();
    m_sourcesEdited.clear();
    m_travelling = false;
}

void EventHub::ObjectEvents_Handle(const HostEvent& event)
{
    if (!ObjectEvents_IsEnabled(m_cx) || !event.document)
        return;
    passOverFailure([&] {
        switch (event.code) {
        case EventCode::ObjectModified:
            return objectModified(event);
        case EventCode::FileDrop:
            return fileDropped(event.name);
        case EventCode::BeginCommand:
            return commandBegins(event.name);
        case EventCode::EndCommand:
            return commandEnds(event.name);
        case EventCode::SelectionChanged:
            return selectionChanged(*event.document);
        }
    });
}

void EventHub::objectModified(const HostEvent& event)
{
    if (m_travelling)
        return;
    m_cx.ActiveAcadDoc = event.document;
    const auto entity = as<AcadEntity>(event.object);
    const ObjectMarks marks = ObjectEvents_GetObjectGroup(m_cx, entity);
    // An object without group marks leaves here, before its details are read.
    if (marks.groups == 0)
        return;

    // One entity can yield several members. Symbols are queued under the entity's handle and
    // profiles under their group, so edits to several parts of one profile share an entry.
    for (const Type3VexaObjectInfo& member : ObjectEvents_GetObjectInfos(entity, marks.xdata)) {
        if (concernsSymbol(member, !RunningCommand.empty()))
            SigUpdateQueue.add(entity->Handle(), member);
        if (concernsProfile(member))
            queueProfile(member);
    }
}

void EventHub::queueProfile(const Type3VexaObjectInfo& member)
{
    // This makes sure that the group has an entry for find to return. The profile's line then
    // takes that entry over, even if a point came first; an axis or a point only marks the group.
    // A point and then the line thus leave one entry, the line, with the group marked.
    ProfileUpdateQueue.add(member.GroupID, member);
    if (hasBits(member.ObjectSubType, role::profileLine))
        *ProfileUpdateQueue.find(member.GroupID) = member;
    else
        m_sourcesEdited.insert(member.GroupID);
}

void EventHub::fileDropped(std::string_view path)
{
    constexpr std::string_view themeEnding = ".DROP.dwg";
    // "Road.DROP.dwg" gives the key "Road", with any folder in front of it kept. The ending is
    // compared with regard to case.
    if (path.ends_with(themeEnding))
        react(m_on.themeDropped, path.substr(0, path.size() - themeEnding.size()));
    else
        react(m_on.fileDropped, path);
}

void EventHub::commandBegins(std::string_view command)
{
    // Both branches require that no command is running, so one that begins inside another changes
    // nothing, and a "U" within a drawing command is not taken for a step in history. An undo or
    // redo sets only the flag and leaves RunningCommand empty.
    if (RunningCommand.empty() && travelsInHistory(command))
        m_travelling = true;
    else if (RunningCommand.empty())
        RunningCommand = toUpper(command);
}

void EventHub::commandEnds(std::string_view command)
{
    // Runs on every way out, an exception included, and after the reactions, so the rebuilds still
    // see the command. It also discards the symbols that the rebuilds themselves have queued by
    // their changes.
    const AtScopeEnd forget([this] {
        SigUpdateQueue.clear();
        RunningCommand.clear();
    });
    // What was queued before belongs to a state that is gone, and the one brought back needs nothing.
    if (std::exchange(m_travelling, false)) {
        ProfileUpdateQueue.clear();
        m_sourcesEdited.clear();
    } else if (!trim(command).empty()) {
        // A command end with a blank name starts no rebuild.
        drainQueues();
    }
    if (command == "DROPGEOM")
        completeDroppedBlock();
    react(m_on.commandEnded);
}

void EventHub::selectionChanged(AcadDocument& document)
{
    // If the selection cannot be read, the Lisp call clears it, so that the steps below do not
    // meet a selection in that state.
    if (!attempt([&] { document.PickfirstSelectionSet(); }))
        Acad_EvalLisp(m_cx, "(sssetfirst nil nil)");
    // Edits made outside a command have no EndCommand to wait for, so their rebuilds start here.
    // While a command runs they wait for its end.
    if (RunningCommand.empty() && !m_travelling)
        drainQueues();
    react(m_on.selectionChanged);
}

void EventHub::completeDroppedBlock()
{
    // New entities are appended to model space, so the dropped block is looked for at the last
    // index, Count() - 1. If the last entity is not a block reference, nothing is reported.
    const AcadModelSpace& space = m_cx.modelSpace();
    if (space.Count() == 0)
        return;
    if (const auto block = as<AcadBlockReference>(space.Items(space.Count() - 1).front()))
        react(m_on.blockDropped, block);
}

void EventHub::drainQueues()
{
    // A copy, so that the profiles get the name of this command even if events during a rebuild
    // change RunningCommand.
    const std::string command = RunningCommand;
    drain(SigUpdateQueue, m_on.rebuildSymbol);
    // Taken after the symbols are rebuilt and just before the profile queue is, so that marks and
    // entries which those rebuilds add are handled together in this pass.
    const auto sourcesEdited = std::exchange(m_sourcesEdited, {});
    drain(ProfileUpdateQueue, [&](const auto& member) {
        react(m_on.rebuildProfile, member, sourcesEdited.contains(member.GroupID), command);
    });
}

void EventHub::drain(Queue& queue, const std::function<void(const Type3VexaObjectInfo&)>& rebuild)
{
    if (queue.empty())
        return;
    // The queue is emptied before the loop. Events set off by a rebuild then add to the new queue
    // and not to the one being walked, which would upset the iteration.
    for (const Type3VexaObjectInfo& member : std::exchange(queue, {})) {
        // The command, or the rebuild before this one, may have erased it.
        if (!member.Object->Exists())
            continue;
        m_cx.utility().Prompt(fmt::format("\r\nUpdating {}", member.GroupID));
        react(rebuild, member);
        closingMessage(m_cx, fmt::format("Updating {} finished", member.GroupID));
    }
}

} // namespace vexa
