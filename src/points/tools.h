// The tools that work on all survey points, or on those that the user names.
#pragma once

#include "points/points.h"

namespace vexa {

/// A plain point at every survey point that has a height.
void createTerrainPoints(Points& points);
void bringBlocksToFront(Context& cx);
/// Lifts every point's block to its exact height.
void setElevationsFromHeights(Points& points);
/// Counts on from the number preset, over all points or over those picked.
void renumberPoints(Points& points);
/// Gives picked points a height from other points: from their plane where there are three, else their mean
/// weighted by nearness.
void interpolateHeights(Points& points);

enum class LineKind { Flat, Spatial };

/// A polyline through a range of point numbers, or through single ones.
void Lines_DrawByPointNumbers(Points& points, LineKind kind);

} // namespace vexa
