#include "tests/support/places.h"

#include <filesystem>

namespace vexa::test {
namespace fs = std::filesystem;

std::string sourceFile(const std::string& name)
{
    return VEXA_SOURCE "/" + name;
}

std::optional<std::string> sampleFile(const std::string& name)
{
    const char* folder = std::getenv("VEXA_SAMPLES");
    const std::string path = (folder ? folder : sourceFile("../shared/samples")) + '/' + name;
    return fs::exists(path) ? std::optional(path) : std::nullopt;
}

ScratchFolder::ScratchFolder()
    : m_path(fs::temp_directory_path() / "vexa-XXXXXX"), m_before(fs::current_path())
{
    if (!mkdtemp(m_path.data()))
        throw std::runtime_error("no scratch folder");
    fs::current_path(m_path);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    fs::current_path(m_before, ignored);
    fs::remove_all(m_path, ignored);
}

} // namespace vexa::test
