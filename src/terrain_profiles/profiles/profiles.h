// The state of the profile functions.
#pragma once

#include "foundation/palette_rows.h"

namespace vexa {

struct Points;
struct Terrain;

struct Profiles {
    Context& cx;
    Points& points;
    Terrain& terrain;

    PaletteRows ProfilePropertyEvents;
    /// Whether the palette is asking about a profile line. The first row finds out for all.
    bool ProfileRowsEnabled = false;
};

/// Puts the settings of profile lines into the Properties palette.
void Profile_ShowProperties(Profiles& profiles);

} // namespace vexa
