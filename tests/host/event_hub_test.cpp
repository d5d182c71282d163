/*
 * Checks which rebuilds and drops an EventHub makes of a stream of host events. The tests send the
 * events by hand to a separate hub, whose reactions append to done, so the order of the notes is
 * the order of the work. Modified entities are queued first, and the end of a command or a change
 * of selection decides what becomes of them. The last test alone goes through the host and the
 * add-in's own hub.
 */
#include "foundation/scopes.h"
#include "host/event_hub.h"
#include "tests/support/addin_test.h"

namespace vexa::test {
namespace {

/// A hub of its own beside the add-in's, whose reactions only take notes.
class Hub : public AddinTest {
protected:
    EventReactions notes()
    {
        return {
            .rebuildSymbol =
                [this](const auto& member) {
                    // The note is taken before the throw, so a failing rebuild is still listed.
                    done.push_back(member.GroupID);
                    if (member.GroupID == "VexaZaun$defekt")
                        throw HostError("defekt");
                },
            .rebuildProfile =
                [this](const auto& member, bool, auto command) {
                    done.push_back(member.GroupID + ' ' + std::string(command));
                },
            .themeDropped = [this](auto key) { done.push_back("Thema " + std::string(key)); },
            .fileDropped = [this](auto path) { done.push_back("Datei " + std::string(path)); },
            .blockDropped = [this](const auto& block) { done.push_back("Block " + block->Name()); },
        };
    }

    Ref<AcadEntity> member(const std::string& group, int part)
    {
        // Without this, making and marking the line would itself be forwarded as events.
        const ForwardingOff forwardingOff(cx());
        const auto line = doc().ModelSpace().AddLine({}, {10, 0});
        line->SetXData({{xcode::application, group}, {xcode::int32, part}});
        return line;
    }

    void send(EventCode code, std::string_view name = {})
    {
        hub.ObjectEvents_Handle({.code = code, .document = cx().ActiveAcadDoc, .name = name});
    }

    void modify(const Entities& edited)
    {
        for (const auto& entity : edited)
            hub.ObjectEvents_Handle({EventCode::ObjectModified, cx().ActiveAcadDoc, entity});
    }

    /// What is rebuilt after a command has modified the entities.
    std::vector<std::string> after(std::string_view command, const Entities& edited)
    {
        send(EventCode::BeginCommand, command);
        modify(edited);
        // A change of selection while the command runs must not empty the queue; the check below
        // depends on it.
        send(EventCode::SelectionChanged);
        EXPECT_THAT(done, IsEmpty()) << "the command still runs";
        send(EventCode::EndCommand, command);
        // Handing the notes over also clears them, so after() can be called several times in a
        // test.
        return std::exchange(done, {});
    }

    // Must stay before hub: members are destroyed in reverse order, and the hub's reactions write
    // to it.
    std::vector<std::string> done;
    EventHub hub{cx(), notes()};
};

TEST_F(Hub, ASymbolIsRebuiltOnceForEachEditedBaseLine)
{
    const auto first = member("VexaMauer$1", role::baseLine1);
    const auto second = member("VexaMauer$1", role::baseLine2);
    // Three events give two rebuilds: the repeated event for the first base line is merged, but
    // the second base line counts separately, though both belong to one group.
    EXPECT_THAT(after("MOVE", {first, first, second}), ElementsAre("VexaMauer$1", "VexaMauer$1"));
    EXPECT_THAT(after("MOVE", {}), IsEmpty());
}

TEST_F(Hub, AGeneratedLineCountsOnlyOutsideACommand)
{
    const auto stroke = member("VexaZaun$1", role::generated);
    EXPECT_THAT(after("MOVE", {stroke}), IsEmpty());

    // No command is running now, so the same line is queued, and the change of selection triggers
    // the rebuild.
    modify({stroke});
    send(EventCode::SelectionChanged);
    EXPECT_THAT(done, ElementsAre("VexaZaun$1"));
}

TEST_F(Hub, AnUndoOrRedoRebuildsNothingAndDropsWhatWasQueuedBefore)
{
    const Entities edited = {member("VexaZaun$1", role::generated), member("VexaMauer$2", role::baseLine1),
                             member("VexaProf$3", role::profileAxis)};
    for (const char* command : {"U", "undo", "REDO"}) {
        // These changes are queued before the command begins, the ones below while it runs. The
        // undo must discard both, and the last change of selection shows that nothing was left
        // over.
        modify(edited);
        send(EventCode::BeginCommand, command);
        modify(edited);
        send(EventCode::SelectionChanged);
        send(EventCode::EndCommand, command);
        send(EventCode::SelectionChanged);
        EXPECT_THAT(done, IsEmpty()) << command;
    }
    // The hub works as usual afterwards. The generated line is missing because it was changed
    // within a command.
    EXPECT_THAT(after("MOVE", edited), ElementsAre("VexaMauer$2", "VexaProf$3 MOVE"));
}

TEST_F(Hub, AProfileIsRebuiltOnceAndNotForItsDiagram)
{
    // Symbols come before profiles, whatever the order of the events. VexaProf$1 was changed in
    // two parts but is rebuilt once, the part 0x4005 of VexaProf$2 triggers nothing, and the
    // command arrives in capitals.
    EXPECT_THAT(
        after("Move", {member("VexaProf$1", role::profileAxis), member("VexaProf$1", role::surveyPoint),
                       member("VexaProf$2", 0x4005), member("VexaProf$3", role::terrainPoint),
                       member("VexaProf$4", role::profileLine), member("VexaZaun$5", role::baseLine1)}),
        ElementsAre("VexaZaun$5", "VexaProf$1 MOVE", "VexaProf$3 MOVE", "VexaProf$4 MOVE"));
}

TEST_F(Hub, TheEndOfAnyNamedCommandDrainsAndANamelessOneKeepsOnlyTheProfiles)
{
    const Entities edited = {member("VexaZaun$1", role::baseLine1), member("VexaProf$2", role::profileAxis)};
    // MOVE is begun but not ended before ZOOM starts. The end of ZOOM empties the queue, while the
    // profile is still told MOVE, the command that began first.
    send(EventCode::BeginCommand, "MOVE");
    EXPECT_THAT(after("ZOOM", edited), ElementsAre("VexaZaun$1", "VexaProf$2 MOVE"));

    modify(edited);
    // A blank name counts as none: the symbol is dropped, and the profile waits for the change of
    // selection. The blank at the end of the expected note is the separator from notes(), followed
    // by an empty command.
    send(EventCode::EndCommand, " ");
    send(EventCode::SelectionChanged);
    EXPECT_THAT(done, ElementsAre("VexaProf$2 "));
}

TEST_F(Hub, AnErasedEntityAndAFailingRebuildHoldNothingUp)
{
    const auto erased = member("VexaZaun$weg", role::baseLine1);
    modify({erased, member("VexaZaun$defekt", role::baseLine1), member("VexaZaun$gut", role::baseLine1)});
    // The entity is erased while it waits in the queue, so the hub has to pass over it without a
    // message and go on.
    erased->Delete();
    send(EventCode::EndCommand, "ERASE");

    EXPECT_THAT(done, ElementsAre("VexaZaun$defekt", "VexaZaun$gut"));
    EXPECT_THAT(takeTranscript(), Not(HasSubstr("weg")));
}

TEST_F(Hub, DropsGoByTheirExactEndingAndCommand)
{
    polyline({{0, 0}, {1, 1}});
    run("save Stein.dwg");
    // Only a polyline is there so far, so no block is reported. The INSERT below does have a block
    // but is the wrong command; only the second DROPGEOM meets both conditions.
    send(EventCode::EndCommand, "DROPGEOM");
    doc().ModelSpace().InsertBlock({}, "Stein.dwg", {1, 1, 1}, 0);
    send(EventCode::EndCommand, "INSERT");
    send(EventCode::EndCommand, "DROPGEOM");
    send(EventCode::FileDrop, "Wald.DROP.dwg");
    // The ending is compared with its case, so this counts as an ordinary file and not as a theme.
    send(EventCode::FileDrop, "Wald.drop.dwg");
    // From here on forwarding is off, and the hub takes no notice of the last drop.
    const ForwardingOff forwardingOff(cx());
    send(EventCode::FileDrop, "Wiese.DROP.dwg");

    EXPECT_THAT(done, ElementsAre("Block Stein", "Thema Wald", "Datei Wald.drop.dwg"));
}

TEST_F(Hub, TheHostsEventsReachTheAddinsOwnHub)
{
    const auto baseLine = member("VexaMauer$1", role::baseLine1);
    // The move goes through the host as a real command, so this covers the wiring that the
    // hand-sent events leave out.
    const std::string said = run(moving({baseLine}, {0, 5}));
    EXPECT_THAT(said, HasSubstr("Updating VexaMauer$1\n"));
    EXPECT_THAT(said, HasSubstr("Updating VexaMauer$1 finished\n"));
}

} // namespace
} // namespace vexa::test
