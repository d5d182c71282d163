// A saved drawing as another program sees it.
#pragma once

#include <string>

namespace vexa::test {

/// What `tools/check-dxf` finds wrong with the file, a line for each fault; empty for a sound one. With an
/// original, the file must also hold all that this holds. It takes about a second.
std::string dxfFaults(const std::string& path, const std::string& original = {});

} // namespace vexa::test
