// Hatches: their boundaries and their patterns, read from and written into their tags.
#pragma once

#include "workbench/drawing/entity.h"
#include "workbench/geometry/curve.h"

namespace vexa::workbench {

/// A family of parallel lines, scaled and turned as it is drawn.
struct PatternLine {
    double angle = 0; ///< radians
    Point3 base;
    Point3 offset; ///< from one line to the next
    std::vector<double> dashes;
};

struct HatchFill {
    std::vector<std::vector<Point3>> loops;
    std::vector<PatternLine> pattern; ///< none for a solid fill
};

/// In object coordinates.
HatchFill fillOf(TagView hatch);

/// Without loops. This and `setHatchPattern` refuse a pattern that is not predefined.
Tagged hatchShape(std::string_view pattern);
void setHatchPattern(Tags& hatch, std::string_view pattern, double scale, double degrees);
void addHatchLoop(Tags& hatch, const Curve& boundary, bool outer);
void shiftHatch(Tags& hatch, Point3 by);

} // namespace vexa::workbench
