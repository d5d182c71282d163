/*
 * Finds paths in the source and samples folders, and makes a temporary folder the working
 * directory of the process while its object lives.
 */
#include "tests/support/places.h"

#include <filesystem>

namespace vexa::test {
namespace fs = std::filesystem;

std::string sourceFile(const std::string& name)
{
    return VEXA_SOURCE "/" + name;
}

namespace {

std::string samplesFolder()
{
    const char* folder = std::getenv("VEXA_SAMPLES");
    return folder ? folder : fs::path(sourceFile("../shared/samples")).lexically_normal().string();
}

} // namespace

std::optional<std::string> sampleFile(const std::string& name)
{
    const std::string path = samplesFolder() + '/' + name;
    return fs::exists(path) ? std::optional(path) : std::nullopt;
}

std::string withoutSamples()
{
    return "the outside samples are not in " + samplesFolder() + "; VEXA_SAMPLES=FOLDER names another place";
}

ScratchFolder::ScratchFolder()
    : m_path(fs::temp_directory_path() / "vexa-XXXXXX"), m_before(fs::current_path())
{
    // `mkdtemp` replaces the six X in place, so `m_path` then holds the real name.
    if (!mkdtemp(m_path.data()))
        throw std::runtime_error("no scratch folder");
    fs::current_path(m_path);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Goes back before the folder is removed; the error code keeps the destructor from throwing.
    fs::current_path(m_before, ignored);
    fs::remove_all(m_path, ignored);
}

} // namespace vexa::test
