// Rounding the geometry of selected entities to a grid.
#pragma once

#include "foundation/classification.h"

namespace vexa {

/// Asks for the grid's distance and for the entities. Generated parts of symbols and profiles are left
/// alone; it returns, with one of its members, each group that should now be rebuilt.
std::vector<Type3VexaObjectInfo> GeomRaster_Apply(Context& cx);

/// To the nearest multiple; a half goes up.
Point3 GeomRaster_RoundCoords(Point3 point, double raster);

} // namespace vexa
