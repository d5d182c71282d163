#include "host/reactions.h"

namespace vexa {

EventReactions reactionsOf([[maybe_unused]] Subsystems& subsystems)
{
    EventReactions on;

    // Survey points

    // Line symbols

    // Profiles

    // Themes

    return on;
}

} // namespace vexa
