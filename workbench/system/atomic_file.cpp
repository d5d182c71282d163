#include "workbench/system/atomic_file.h"

#include "platform/host_error.h"
#include "workbench/system/paths.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace vexa::workbench {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void failReading(const std::string& path, const std::string& reason)
{
    throw HostError(fmt::format("{}: Die Datei kann nicht gelesen werden ({})", path, reason));
}

} // namespace

std::string readFile(const std::string& path)
{
    checkPath(path);
    std::error_code error;
    const auto size = fs::file_size(path, error);
    std::string bytes(error ? 0 : size, '\0');
    if (error || !std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        failReading(path, error ? error.message() : std::strerror(errno));
    return bytes;
}

FileReader::FileReader(const std::string& path) : m_path(path)
{
    checkPath(path);
    // A folder opens, but cannot be read.
    std::error_code error;
    m_size = fs::file_size(path, error);
    if (error)
        failReading(path, error.message());
    m_file.open(path, std::ios::binary);
    if (!m_file)
        fail();
}

std::size_t FileReader::read(char* buffer, std::size_t size)
{
    m_file.read(buffer, static_cast<std::streamsize>(size));
    if (m_file.bad())
        fail();
    return static_cast<std::size_t>(m_file.gcount());
}

void FileReader::rewind()
{
    m_file.clear();
    if (!m_file.seekg(0))
        fail();
}

void FileReader::fail() const
{
    failReading(m_path, std::strerror(errno));
}

namespace {

// A temporary is named ".plan.dxf.vexa-" and sixteen hexadecimal digits: eight at random, and eight that
// only this writer derives from them and the file's name. No one types such a name, nor hits the check.
// Where the file's name is too long for that, the temporary's begins with as much of it as fits; the check
// still comes from the whole name.
constexpr std::string_view temporaryMark = ".vexa-";
constexpr std::size_t halfDigits = 8;

/// The part of the file's name that its temporary's begins with, ending on a whole UTF-8 character.
std::string_view stemOf(std::string_view file)
{
    constexpr std::size_t room = NAME_MAX - 1 - temporaryMark.size() - 2 * halfDigits;
    if (file.size() <= room)
        return file;
    // A character takes at most three bytes after its first; a name in no UTF-8 is cut there at most.
    std::size_t end = room;
    while (end > room - 3 && (static_cast<unsigned char>(file[end]) & 0xC0) == 0x80)
        --end;
    return file.substr(0, end);
}

std::uint32_t checkOf(std::uint32_t random, std::string_view file)
{
    // FNV-1a over the file's name and the random digits, with a key of our own.
    std::uint32_t hash = 0x5645'5841;
    const auto mix = [&](unsigned char byte) { hash = (hash ^ byte) * 0x0100'0193; };
    for (const char byte : file)
        mix(static_cast<unsigned char>(byte));
    for (int shift = 0; shift < 32; shift += 8)
        mix(static_cast<unsigned char>(random >> shift));
    return hash;
}

bool isTemporaryOf(std::string_view name, std::string_view file)
{
    const std::string_view stem = stemOf(file);
    const std::size_t head = 1 + stem.size() + temporaryMark.size();
    if (name.size() != head + 2 * halfDigits || !name.starts_with('.') ||
        name.substr(1, stem.size()) != stem ||
        name.substr(1 + stem.size(), temporaryMark.size()) != temporaryMark)
        return false;
    std::uint32_t random = 0;
    std::uint32_t check = 0;
    const auto hex = [&](std::size_t at, std::uint32_t& value) {
        const char* first = name.data() + at;
        const auto [end, error] = std::from_chars(first, first + halfDigits, value, 16);
        return error == std::errc() && end == first + halfDigits;
    };
    return hex(head, random) && hex(head + halfDigits, check) && check == checkOf(random, file);
}

fs::path folderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : ".";
}

/// Whether the name still leads to the open file.
bool isNamed(int descriptor, const std::string& name)
{
    struct stat opened {};
    struct stat named {};
    return fstat(descriptor, &opened) == 0 && lstat(name.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

/// Removes the temporary files of this one that a killed program left. A program that is still writing
/// holds a lock on its own, which dies with it. Only a plain file of this user, under no other name, goes.
void removeAbandoned(const fs::path& file)
{
    std::error_code error;
    for (fs::directory_iterator entry(folderOf(file), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().string();
        if (!isTemporaryOf(entry->path().filename().native(), file.filename().native()))
            continue;
        const int descriptor = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (descriptor < 0)
            continue;
        struct stat found {};
        if (fstat(descriptor, &found) == 0 && S_ISREG(found.st_mode) && found.st_nlink == 1 &&
            found.st_uid == geteuid() && flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
            isNamed(descriptor, name))
            unlink(name.c_str());
        close(descriptor);
    }
}

std::string procPath(int descriptor)
{
    return fmt::format("/proc/self/fd/{}", descriptor);
}

} // namespace

std::string temporaryName(const std::string& path)
{
    const fs::path file(path);
    const std::string name = file.filename().native();
    const std::uint32_t random = std::random_device()();
    return (file.parent_path() /
            fmt::format(".{}{}{:08x}{:08x}", stemOf(name), temporaryMark, random, checkOf(random, name)))
        .native();
}

AtomicFile::AtomicFile(const std::string& path, unsigned permissions) : m_path(path)
{
    checkPath(path);
    constexpr int longestChain = 40;
    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        throw HostError(path + ": Das ist keine gewöhnliche Datei");
    if (exists && access(path.c_str(), W_OK) != 0)
        fail();
    // A link stays a link, even one whose file is yet to be made.
    std::error_code error;
    for (int links = 0; links < longestChain && fs::is_symlink(m_path, error); ++links)
        m_path = fs::path(m_path).parent_path() / fs::read_symlink(m_path, error);

    removeAbandoned(m_path);
    if (!openUnnamed(permissions))
        openNamed(permissions);
    if (exists)
        fchmod(m_descriptor, old.st_mode & ACCESSPERMS);
}

/// A file without a name dies with the program; it is named only to take the old one's place.
bool AtomicFile::openUnnamed(unsigned permissions)
{
    m_descriptor = open(folderOf(m_path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions);
    if (m_descriptor >= 0 && access(procPath(m_descriptor).c_str(), F_OK) == 0) {
        // Where there are no locks, nothing is taken for abandoned either.
        flock(m_descriptor, LOCK_EX);
        return true;
    }
    close(m_descriptor);
    m_descriptor = -1;
    return false;
}

/// Where the file system has no files without a name.
void AtomicFile::openNamed(unsigned permissions)
{
    constexpr int tries = 10;
    for (int i = 0; i < tries; ++i) {
        m_temporary = temporaryName(m_path);
        m_descriptor = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (m_descriptor < 0 && errno == EEXIST)
            continue;
        if (m_descriptor < 0)
            fail();
        // Another program may have taken it for abandoned before the lock was ours.
        flock(m_descriptor, LOCK_EX);
        if (isNamed(m_descriptor, m_temporary))
            return;
        close(m_descriptor);
        m_descriptor = -1;
    }
    m_temporary.clear();
    fail();
}

AtomicFile::~AtomicFile()
{
    close(m_descriptor);
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
}

void AtomicFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(written);
        else if (errno != EINTR)
            fail();
    }
}

void AtomicFile::commit()
{
    if (fsync(m_descriptor) != 0)
        fail();
    // Another name is tried where one is taken, as rarely as a random number repeats.
    constexpr int tries = 10;
    for (int i = 0; i < tries && m_temporary.empty(); ++i) {
        std::string name = temporaryName(m_path);
        if (linkat(AT_FDCWD, procPath(m_descriptor).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            m_temporary = std::move(name);
        else if (errno != EEXIST)
            fail();
    }
    if (m_temporary.empty())
        fail();
    if (rename(m_temporary.c_str(), m_path.c_str()) != 0)
        fail();
    m_temporary.clear();
}

void AtomicFile::fail() const
{
    throw HostError(
        fmt::format("{}: Die Datei kann nicht geschrieben werden ({})", m_path, std::strerror(errno)));
}

void writeFile(const std::string& path, std::string_view bytes, unsigned permissions)
{
    AtomicFile file(path, permissions);
    file.write(bytes);
    file.commit();
}

void makeFolders(const std::string& path)
{
    std::error_code error;
    if (fs::create_directories(path, error); error)
        throw HostError(fmt::format("{}: Der Ordner kann nicht angelegt werden ({})", path, error.message()));
}

} // namespace vexa::workbench
