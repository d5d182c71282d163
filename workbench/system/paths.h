// Between the add-in's Windows-style paths and this machine's.
#pragma once

#include <string>
#include <string_view>

namespace vexa::workbench {

/// Refuses, as a `HostError`, a path that this machine cannot give a file: one with a NUL byte, which would
/// end it early and so name another file.
void checkPath(std::string_view path);

/// The file that is meant: "\" separates, "C:\" is the root, and a name that does not exist as written is
/// looked for in any letter case.
std::string nativePath(std::string_view path);
/// The absolute path as the add-in writes it.
std::string windowsPath(const std::string& path);

/// Whether the name can be that of a file inside a folder, and of nothing outside it.
bool isPlainName(std::string_view name);

} // namespace vexa::workbench
