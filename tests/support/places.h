// Where tests find files, and where they leave theirs.
#pragma once

#include <optional>
#include <string>

namespace vexa::test {

std::string sourceFile(const std::string& name);
/// A file of the outside samples, such as "points/lidar.txt"; nothing where they are absent.
std::optional<std::string> sampleFile(const std::string& name);
/// Why a test that needs them is skipped: where they are looked for, and how to name another place.
std::string withoutSamples();

/// A new, empty folder, which is the working directory for as long as this lives.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::string m_before;
};

} // namespace vexa::test
