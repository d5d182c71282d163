// Turning a newly inserted symbol by its code's rule.
#pragma once

#include "points/points.h"

namespace vexa {

/// The catalogue's rules, and then those of that file in the add-in's folder. The first for a code holds.
void SymbAutoRotate_Init(Points& points, std::string_view fileName);
void SymbAutoRotate_Clear(Points& points);
void SymbAutoRotate_Apply(Points& points, AcadBlockReference& block);

} // namespace vexa
