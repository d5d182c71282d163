/*
 * Answers questions about files, folders and the user from `cx.system`, and prepares what the file
 * dialog needs. Most functions are thin calls or work on path text alone. The search for drawings
 * is the exception: it walks a folder tree and gathers its finds in one collection keyed by file
 * name.
 */
#include "foundation/files.h"

#include "foundation/keyed_collection.h"
#include "foundation/tokens.h"

#include <fmt/core.h>

namespace vexa {
namespace {

// The files of a folder are added before its subfolders are entered, and all levels share `found`.
// With "A.dwg" in the folder and "a.dwg" below it, the second `add` is refused and the upper file
// stays.
void BlockDir_CollectDwgFiles(const FileSystem& files, std::string_view folder,
                              KeyedCollection<std::string>& found)
{
    for (const std::string& path : files.Files(folder))
        if (hasExtension(path, ".DWG"))
            found.add(fileNameOf(path), path);
    for (const std::string& subFolder : files.SubFolders(folder))
        BlockDir_CollectDwgFiles(files, subFolder, found);
}

} // namespace

bool KVT_FS_FileExists(const Context& cx, std::string_view path)
{
    return cx.system.files.FileExists(path);
}

bool KVT_FS_FolderExists(const Context& cx, std::string_view path)
{
    return cx.system.files.FolderExists(path);
}

bool KVT_FS_CopyFile(Context& cx, std::string_view source, std::string_view target, bool overwrite)
{
    return attempt([&] { cx.system.files.CopyFile(source, target, overwrite); });
}

std::string addinFile(const Context& cx, std::string_view name)
{
    return fmt::format("{}\\{}", cx.system.addinFolder, name);
}

std::string fileNameOf(std::string_view path)
{
    // Without a separator `find_last_of` gives `npos`, and adding 1 wraps to 0, so the whole text
    // is the name. A path that ends in a separator gives an empty name.
    return std::string(path.substr(path.find_last_of("\\/") + 1));
}

bool hasExtension(std::string_view path, std::string_view extension)
{
    // Compares plain endings, so the extension has to bring its dot: "DWG" alone would also match
    // "PLANDWG".
    return toUpper(path).ends_with(toUpper(extension));
}

std::vector<std::string> BlockDir_GetDwgFiles(const Context& cx, std::string_view folder)
{
    KeyedCollection<std::string> found;
    BlockDir_CollectDwgFiles(cx.system.files, folder, found);
    return {found.begin(), found.end()};
}

std::optional<std::string> KVT_FileDialog(Context& cx, const FileDialogOptions& options)
{
    if (options.extension.empty())
        return {};

    // Text without a dot is used from its first token, text with one from what follows the dot. So
    // "asc", ".asc" and "*.asc" all give "*.asc".
    const std::string pattern =
        "*." + KVT_STR_GetToken(options.extension, contains(options.extension, ".") ? 1 : 0, ".");
    std::string filter = fmt::format("({0})|{0}", pattern);
    // For "*.*" the first entry already shows everything, and a second would repeat it.
    if (options.allFiles && pattern != "*.*")
        filter += "|Alle Dateien (*.*)|*.*";
    return cx.system.desktop.ChooseFile(
        {options.mode, options.title, filter, options.folder, options.fileName, options.mustExist});
}

std::string KVT_NET_GetUserName(const Context& cx)
{
    // Trimming comes before the test, so a name of blanks alone counts as none.
    const std::string name = trim(toUpper(cx.system.userName));
    return name.empty() ? "<unknown>" : name;
}

} // namespace vexa
