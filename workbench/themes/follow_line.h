// The server that repeats a symbol along a line.
#pragma once

#include "platform/follow_line_server.h"
#include "workbench/automation/document.h"

namespace vexa::workbench {

/// Its distances are in drawing units, along the line. The first symbol stands at `start`, and one more every
/// `DistA`. With a `DistB` above 0, each of these leads a group of `CountB` symbols that are `DistB` apart.
/// Without a `DistA` above 0 there is one such group, in the middle of the line. Every symbol is turned along
/// the line; a point gets one symbol, unturned.
Ref<FollowLineServer> makeFollowLineServer(const SharedDrawing& open);

} // namespace vexa::workbench
