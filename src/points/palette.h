// The rows of a survey point in the Properties palette.
#pragma once

#include "points/points.h"

namespace vexa {

/// Position, scale, id, group, and a row for the codes of each group.
void PointProps_Activate(Points& points);

/// For each placeholder of the catalogue its value and visibility, and a height's decimals.
void PointProperties_INIT(Points& points);
void PointProperties_EXIT(Points& points);

} // namespace vexa
