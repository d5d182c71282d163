// Turns the host's events into work: it notes what an edit touched, and has it rebuilt once the edit is over.
#pragma once

#include "foundation/classification.h"
#include "foundation/keyed_collection.h"

#include <functional>
#include <set>

namespace vexa {

enum class EventCode {
    FileDrop = 0x1001,
    ObjectModified = 0x2002,
    SelectionChanged = 0x2003,
    BeginCommand = 0x3001,
    EndCommand = 0x3002,
};

struct HostEvent {
    EventCode code;
    Ref<AcadDocument> document;
    Ref<AutomationObject> object;
    std::string_view name; ///< of the command or of the file
};

/// The work itself. A reaction that is not set is left out, and one that fails is passed over.
struct EventReactions {
    std::function<void(const Type3VexaObjectInfo& member)> rebuildSymbol;
    /// The member is the profile's line where that is among the edited ones; the flag tells whether its axis
    /// or a point is. The command, in upper case, is the one that made the edit; empty where none did.
    std::function<void(const Type3VexaObjectInfo& member, bool sourcesEdited, std::string_view command)>
        rebuildProfile;
    std::function<void(std::string_view themeKey)> themeDropped;
    std::function<void(std::string_view path)> fileDropped;
    /// Any block that came from a tool palette, be it a survey point or not.
    std::function<void(const Ref<AcadBlockReference>& block)> blockDropped;
    /// After the rebuilds that were due.
    std::function<void()> selectionChanged;
    /// After the rebuilds that were due. An undo, too, is a command.
    std::function<void()> commandEnded;
};

/// Runs a step whose failure, of whatever kind, must not reach the host.
void passOverFailure(const std::function<void()>& step);

class EventHub {
public:
    EventHub(Context& cx, EventReactions reactions) : m_cx(cx), m_on(std::move(reactions)) {}

    /// Both empty the queues; the one switches forwarding on, the other off.
    void ObjectEvents_Init();
    void ObjectEvents_Terminate();
    /// Does nothing while forwarding is off, and never fails.
    void ObjectEvents_Handle(const HostEvent& event);

private:
    using Queue = KeyedCollection<Type3VexaObjectInfo>;

    void objectModified(const HostEvent& event);
    void queueProfile(const Type3VexaObjectInfo& member);
    void fileDropped(std::string_view path);
    void commandBegins(std::string_view command);
    void commandEnds(std::string_view command);
    void selectionChanged(AcadDocument& document);
    void completeDroppedBlock();
    void drainQueues();
    void drain(Queue& queue, const std::function<void(const Type3VexaObjectInfo&)>& rebuild);

    Context& m_cx;
    EventReactions m_on;
    std::string RunningCommand; ///< the outermost one, in upper case
    Queue SigUpdateQueue;       ///< by the edited entity's handle
    Queue ProfileUpdateQueue;   ///< by the profile's group
    /// The queued profiles whose axis or points were edited.
    std::set<std::string> m_sourcesEdited;
    /// While an undo or redo runs, outside any other command: what it brings back queues nothing.
    bool m_travelling = false;
};

} // namespace vexa
