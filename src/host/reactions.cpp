/*
 * Ties events of the host to calls into the subsystems, as lambdas in one struct that the caller
 * receives. The lambdas run later and hold references into the Subsystems object, so that object
 * must outlive the returned reactions.
 */
#include "host/reactions.h"

#include "foundation/command_line.h"
#include "foundation/drawing_properties.h"
#include "points/insertion.h"
#include "points/writer.h"
#include "symbols/rebuild.h"
#include "terrain_profiles/profiles/update.h"
#include "themes/objects.h"

namespace vexa {

EventReactions reactionsOf(Subsystems& subsystems)
{
    // Must stay a reference: two lambdas capture it and run after this function has returned, when
    // a local copy would be gone.
    Points& points = subsystems.points;
    EventReactions on;
    on.rebuildSymbol = [&](const Type3VexaObjectInfo& member) {
        Sig_Update(subsystems.symbols, member.Object);
    };
    on.rebuildProfile = [&](const Type3VexaObjectInfo& member, bool sourcesEdited, std::string_view command) {
        sayRefusal(subsystems.cx, [&] {
            Profile_Update(subsystems.profiles, member,
                           {.pointsChanged = sourcesEdited, .command = std::string(command)});
        });
    };
    on.themeDropped = [&](std::string_view key) { Rix_CreateObjects(subsystems.themes, key); };
    on.fileDropped = [&](std::string_view path) { Block_InsertFile(points, path); };
    on.blockDropped = [&](const Ref<AcadBlockReference>& block) { completeDroppedPoint(points, *block); };
    on.selectionChanged = [&] { Point_DeleteObjectIDs(points); };
    on.commandEnded = [&] { DWGProps_Follow(subsystems.cx); };
    return on;
}

} // namespace vexa
