// Profiles as tables of stations and heights in a text file.
#pragma once

#include "terrain_profiles/profiles/profiles.h"

namespace vexa {

/// Writes all the profiles or none. The first that fails is named by its place in the list and its labels;
/// a new file is then left empty and an existing one as it is.
/// A line that no longer lies where it was drawn is refused as its update would be.
void Profile_ExportAscii(Profiles& profiles, const Entities& lines, const std::string& path,
                         bool twoLabelLines);

} // namespace vexa
