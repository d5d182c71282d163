// The add-in's file system, on this machine's.
#pragma once

#include "platform/system.h"

namespace vexa::workbench {

class DiskFiles : public FileSystem {
public:
    bool FileExists(std::string_view path) const override;
    bool FolderExists(std::string_view path) const override;
    std::vector<std::string> Files(std::string_view folder) const override;
    std::vector<std::string> SubFolders(std::string_view folder) const override;
    TextFile ReadText(std::string_view path) const override;
    void WriteText(std::string_view path, const std::vector<std::string>& lines,
                   TextEncoding encoding) override;
    void CopyFile(std::string_view source, std::string_view target, bool overwrite) override;
};

/// Lines end in CR LF, CR or LF; the last one needs no ending.
std::vector<std::string> linesOf(std::string_view text);
/// The text after UTF-8's byte-order mark, where it starts with one.
std::string_view withoutByteOrderMark(std::string_view text);

} // namespace vexa::workbench
