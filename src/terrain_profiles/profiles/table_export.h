// Profiles as tables of stations and heights in a text file.
#pragma once

#include "foundation/context.h"

namespace vexa {

/// Writes the profiles up to the first that fails, which is reported. Where that is the very first, a new
/// file is left empty and an existing one as it is.
void Profile_ExportAscii(Context& cx, const Entities& lines, const std::string& path, bool twoLabelLines);

} // namespace vexa
