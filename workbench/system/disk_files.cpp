/*
 * Turns the add-in's file requests into work on this machine's files: paths pass through
 * `nativePath` on the way in, and listed entries through `windowsPath` on the way out. Reading
 * takes the whole file, settles its encoding, drops a byte-order mark and cuts the rest into
 * lines. Writing encodes the lines again and puts the result in place with the final `commit`.
 * Nothing is remembered between calls.
 */
#include "workbench/system/disk_files.h"

#include "platform/text.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/paths.h"

#include <algorithm>
#include <filesystem>

namespace vexa::workbench {
namespace {

namespace fs = std::filesystem;

// A folder that cannot be opened gives an empty list, and an error on the way ends the list with
// what was found so far.
std::vector<std::string> entries(std::string_view folder, fs::file_type type)
{
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator entry(nativePath(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        // A link to a folder could lead a scan round in circles.
        std::error_code ignored;
        // A link to a regular file is listed as a file. A link to a folder appears in neither
        // list, since its own type is "link" and its target's is "directory".
        const auto status =
            type == fs::file_type::directory ? entry->symlink_status(ignored) : entry->status(ignored);
        if (status.type() == type)
            paths.push_back(windowsPath(entry->path().string()));
    }
    // A directory yields its entries in no particular order.
    std::ranges::sort(paths, {}, toUpper);
    return paths;
}

} // namespace

bool DiskFiles::FileExists(std::string_view path) const
{
    std::error_code error;
    return fs::is_regular_file(nativePath(path), error);
}

bool DiskFiles::FolderExists(std::string_view path) const
{
    std::error_code error;
    return fs::is_directory(nativePath(path), error);
}

std::vector<std::string> DiskFiles::Files(std::string_view folder) const
{
    return entries(folder, fs::file_type::regular);
}

std::vector<std::string> DiskFiles::SubFolders(std::string_view folder) const
{
    return entries(folder, fs::file_type::directory);
}

TextFile DiskFiles::ReadText(std::string_view path) const
{
    const std::string whole = readFile(nativePath(path));
    // The encoding is judged on the whole text, before the mark is cut off.
    const TextEncoding encoding = encodingOf(whole);
    // The mark goes whichever reading the rest gets.
    const std::string_view bytes = withoutByteOrderMark(whole);
    if (encoding == TextEncoding::Windows1252)
        return {linesOf(fromWindows1252(bytes)), encoding};
    return {linesOf(bytes), encoding};
}

void DiskFiles::WriteText(std::string_view path, const std::vector<std::string>& lines, TextEncoding encoding)
{
    // In pieces, so that a long file is not held in memory a second time.
    constexpr std::size_t pieceSize = 1 << 16;
    AtomicFile file(nativePath(path));
    std::string piece;
    for (const std::string& line : lines) {
        piece.append(encoding == TextEncoding::Utf8 ? line : toWindows1252(line)).append("\r\n");
        if (piece.size() >= pieceSize) {
            file.write(piece);
            piece.clear();
        }
    }
    file.write(piece);
    // An exception before this point leaves the old file as it was.
    file.commit();
}

void DiskFiles::CopyFile(std::string_view source, std::string_view target, bool overwrite)
{
    if (!overwrite && FileExists(target))
        throw HostError(std::string(target) + ": Die Datei existiert bereits");
    // The source is in memory as a whole before the target is replaced.
    writeFile(nativePath(target), readFile(nativePath(source)));
}

std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        // "a\r\n\nb" gives "a", "" and "b": CR LF goes as one ending, the lone LF ends an empty
        // line, and "b" ends with the text. An ending at the very end adds no further line, and an
        // empty text has none.
        const auto end = std::ranges::find_if(text, [](char c) { return c == '\r' || c == '\n'; });
        text.remove_prefix(lines.emplace_back(text.begin(), end).size());
        text.remove_prefix(text.starts_with("\r\n") ? 2 : text.empty() ? 0 : 1);
    }
    return lines;
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    return text.substr(text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0);
}

} // namespace vexa::workbench
