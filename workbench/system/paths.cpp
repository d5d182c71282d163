/*
 * Translates paths in both directions and judges names. `nativePath` walks a path name by name
 * from the root or the current folder, and `entryLike` settles each name against what is on disk.
 */
#include "workbench/system/paths.h"

#include "platform/host_error.h"
#include "platform/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

namespace vexa::workbench {
namespace {

namespace fs = std::filesystem;

// The exact spelling wins over one that differs in case.
fs::path entryLike(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    if (fs::exists(folder / name, error))
        return folder / name;
    // A relative path starts with an empty folder, which cannot be listed, so "." stands in for
    // it.
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error))
        if (equalsIgnoreCase(entry->path().filename().string(), name))
            return folder / entry->path().filename();
    // A name not found stays as written, so that a new file can be created under it.
    return folder / name;
}

} // namespace

void checkPath(std::string_view path)
{
    if (path.find('\0') != path.npos)
        throw HostError(fmt::format("{}: Ein Dateiname darf kein Nullzeichen enthalten",
                                    replaceAll(path, std::string_view("\0", 1), "\\0")));
}

std::string nativePath(std::string_view path)
{
    checkPath(path);
    // "C:\Data\x" becomes "/\Data\x" and then "//Data/x"; the empty names between the slashes are
    // skipped below.
    if (path.starts_with("C:") || path.starts_with("c:"))
        return nativePath('/' + std::string(path.substr(2)));

    const std::string slashed = replaceAll(path, "\\", "/");
    fs::path found = slashed.starts_with('/') ? "/" : "";
    // Each name is looked up in the folder already found, so a parent's letter case is corrected
    // before its children are searched.
    for (const std::string& name : split(slashed, "/"))
        if (!name.empty())
            found = entryLike(found, name);
    return found.string();
}

std::string windowsPath(const std::string& path)
{
    std::error_code error;
    return "C:" + replaceAll(fs::absolute(path, error).lexically_normal().string(), "/", "\\");
}

bool isPlainName(std::string_view name)
{
    return !trim(name).empty() && name != "." && name != ".." && name.find_first_of("/\\:") == name.npos &&
           std::ranges::none_of(name, [](unsigned char c) { return c < ' '; });
}

} // namespace vexa::workbench
