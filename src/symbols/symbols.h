// The shared state of the line symbols and the traffic tools.
#pragma once

#include "foundation/palette_rows.h"
#include "symbols/traffic_config.h"

namespace vexa {

struct Symbols {
    Context& cx;
    TrafficConfigs VerkehrConfigs;
    double SigLastWallWidth = 0;
    PaletteRows SigPropertyEvents;
};

} // namespace vexa
