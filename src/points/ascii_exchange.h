// Point files into the drawing and out of it, by the file and the format chosen in the dialog.
#pragma once

#include "points/points.h"

namespace vexa {

/// It ends at the first line that cannot be read, and says which.
void importPointFile(Points& points);
/// The points that the user selects. An existing file is replaced only by a complete export.
void exportPointFile(Points& points);

} // namespace vexa
