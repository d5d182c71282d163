// What the subsystems do about the host's events.
#pragma once

#include "dialog/subsystems.h"
#include "host/event_hub.h"

namespace vexa {

EventReactions reactionsOf(Subsystems& subsystems);

} // namespace vexa
