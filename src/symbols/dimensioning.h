// The three dimensioning tools. Each asks until the user stops, and is one undo step.
#pragma once

#include "foundation/context.h"

namespace vexa {

/// A chain of dimensions from point to point.
void Dim_Sperrmass(Context& cx);
/// Running distances from a base point along one direction.
void Dim_Laufmass(Context& cx);
/// A dimension for each segment of a polyline.
void Dim_AutoDimension(Context& cx);

} // namespace vexa
