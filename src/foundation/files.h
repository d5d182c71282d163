// Files, folders and the user they belong to.
#pragma once

#include "foundation/context.h"

namespace vexa {

bool KVT_FS_FileExists(const Context& cx, std::string_view path);
bool KVT_FS_FolderExists(const Context& cx, std::string_view path);
/// False where the source is missing or the copy fails.
bool KVT_FS_CopyFile(Context& cx, std::string_view source, std::string_view target, bool overwrite);

/// The path of a file in the add-in's folder.
std::string addinFile(const Context& cx, std::string_view name);
/// What follows the last folder of a path.
std::string fileNameOf(std::string_view path);
/// Whether the path ends that way, in any letter case.
bool hasExtension(std::string_view path, std::string_view extension);

/// The drawing files in a folder and below it, depth first. Of several with one name the first wins.
std::vector<std::string> BlockDir_GetDwgFiles(const Context& cx, std::string_view folder);

struct FileDialogOptions {
    FileRequest::Mode mode = FileRequest::Mode::Open;
    std::string extension; ///< "asc", ".asc" or "*.asc"
    bool allFiles = false; ///< offer "Alle Dateien" too
    std::string title;
    std::string folder;
    bool mustExist = false;
    std::string fileName;
};

std::optional<std::string> KVT_FileDialog(Context& cx, const FileDialogOptions& options);

/// In upper case; "<unknown>" where there is none.
std::string KVT_NET_GetUserName(const Context& cx);

} // namespace vexa
