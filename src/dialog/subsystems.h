// The shared state of the subsystems, as the host owns it and the dialog hands it to their panels.
#pragma once

#include "cadastre/cadastre.h"
#include "customer/customer.h"
#include "foundation/context.h"
#include "points/points.h"
#include "symbols/symbols.h"
#include "terrain_profiles/profiles/profiles.h"
#include "terrain_profiles/terrain.h"
#include "themes/themes.h"

namespace vexa {

/// A member is made from those above it.
struct Subsystems {
    Context& cx;
    Points points{cx};
    Symbols symbols{cx};
    Terrain terrain{cx, points};
    Profiles profiles{cx, points, terrain};
    Themes themes{cx, symbols};
    Cadastre cadastre{cx};
    Customer customer{cx, points};
};

} // namespace vexa
