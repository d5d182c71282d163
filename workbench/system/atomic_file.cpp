#include "workbench/system/atomic_file.h"

#include "platform/host_error.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace vexa::workbench {
namespace fs = std::filesystem;

std::string readFile(const std::string& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    std::string bytes(error ? 0 : size, '\0');
    if (error || !std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        throw HostError(fmt::format("{}: Die Datei kann nicht gelesen werden ({})", path,
                                    error ? error.message() : std::strerror(errno)));
    return bytes;
}

AtomicFile::AtomicFile(const std::string& path, unsigned permissions) : m_path(path)
{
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

    m_temporary = fmt::format("{}.{:08x}.tmp", m_path, std::random_device()());
    m_descriptor = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (m_descriptor < 0)
        fail();
    if (exists)
        fchmod(m_descriptor, old.st_mode & ACCESSPERMS);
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
    if (fsync(m_descriptor) != 0 || rename(m_temporary.c_str(), m_path.c_str()) != 0)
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
