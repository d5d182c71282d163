// Reading a file whole, and replacing one only by its complete successor. Failures are `HostError`s that
// name the file. The paths are this machine's.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace vexa::workbench {

std::string readFile(const std::string& path);

/// A file read in pieces, from its start as often as need be.
class FileReader {
public:
    explicit FileReader(const std::string& path);

    std::size_t size() const { return m_size; }
    /// Fills as much of the buffer as the file has left, and tells how much that was.
    std::size_t read(char* buffer, std::size_t size);
    void rewind();

private:
    [[noreturn]] void fail() const;

    std::string m_path;
    std::size_t m_size = 0;
    std::ifstream m_file;
};

/// Writes beside the file and takes its place on `commit`; without that, nothing remains, or where the
/// program is killed, nothing that outlives the next save of the same file.
class AtomicFile {
public:
    /// An existing file keeps its permissions.
    explicit AtomicFile(const std::string& path, unsigned permissions = 0666);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    void write(std::string_view bytes);
    void commit();

private:
    bool openUnnamed(unsigned permissions);
    void openNamed(unsigned permissions);
    [[noreturn]] void fail() const;

    std::string m_path;
    std::string m_temporary;
    int m_descriptor = -1;
};

/// The name beside the file under which a save may leave its unfinished successor, were it killed.
std::string temporaryName(const std::string& path);

void writeFile(const std::string& path, std::string_view bytes, unsigned permissions = 0666);
void makeFolders(const std::string& path);

} // namespace vexa::workbench
