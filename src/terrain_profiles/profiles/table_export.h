// Profiles as tables of stations and heights in a text file.
#pragma once

#include "terrain_profiles/profiles/profiles.h"

namespace vexa {

/// Writes the profiles up to the first that fails, which is reported. Where that is the very first, a new
/// file is left empty and an existing one as it is.
/// A line that no longer lies where it was drawn is refused as its update would be.
void Profile_ExportAscii(Profiles& profiles, const Entities& lines, const std::string& path,
                         bool twoLabelLines);

} // namespace vexa
