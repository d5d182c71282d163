// The diagram around a profile line: axes, grid lines, scales, labels and the base block.
#pragma once

#include "terrain_profiles/profiles/line.h"

namespace vexa {

struct Diagram {
    std::string profileId;
    Ref<AcadLWPolyline> line;
    ProfilePoints points;
    ProfilePoints manualPoints;
    ProfileSettings settings;
};

/// Draws the elements that the settings switch on. A label whose block is not to be had is left out.
void Profile_DrawDiagram(Context& cx, const Diagram& diagram);

} // namespace vexa
