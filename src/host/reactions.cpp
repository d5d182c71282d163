#include "host/reactions.h"

#include "points/insertion.h"
#include "points/writer.h"

namespace vexa {

EventReactions reactionsOf(Subsystems& subsystems)
{
    EventReactions on;

    Points& points = subsystems.points;
    on.fileDropped = [&](std::string_view path) { Block_InsertFile(points, path); };
    on.blockDropped = [&](const Ref<AcadBlockReference>& block) { completeDroppedPoint(points, *block); };
    on.selectionChanged = [&] { Point_DeleteObjectIDs(points); };

    // Line symbols

    // Profiles

    // Themes

    return on;
}

} // namespace vexa
