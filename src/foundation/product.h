// The add-in's name and version.
#pragma once

#include <string_view>

namespace vexa {

/// The title of its message boxes, and the name of the build.
constexpr std::string_view appTitle = "Vexa16";
constexpr std::string_view appDescription = "Vermessung, Geländemodell und Verkehrsplanung";
constexpr int appMajor = 4;
constexpr int appMinor = 8;
constexpr int appRevision = 0;

/// The build, not the running host, decides which generation of components is asked for.
constexpr bool isGeneration16 = appTitle.ends_with("16");

} // namespace vexa
