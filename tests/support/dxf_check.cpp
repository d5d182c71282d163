/*
 * Runs `tools/check-dxf` through the shell and turns its exit status and output into one string.
 */
#include "tests/support/dxf_check.h"

#include "platform/text.h"
#include "tests/support/places.h"

#include <cstdio>

namespace vexa::test {
namespace {

std::string shellWord(const std::string& text)
{
    // An empty word vanishes, so without an original the tool gets one argument.
    return text.empty() ? "" : " '" + replaceAll(text, "'", R"('\'')") + "'";
}

} // namespace

std::string dxfFaults(const std::string& path, const std::string& original)
{
    const std::string command =
        shellWord(sourceFile("tools/check-dxf")) + shellWord(path) + shellWord(original) + " 2>&1";
    FILE* output = popen(command.c_str(), "r");
    std::string faults;
    for (int byte = 0; output && (byte = std::fgetc(output)) != EOF;)
        faults += static_cast<char>(byte);
    // A failed `popen` also yields the path, so an empty result means the tool ran and exited with
    // 0.
    return output && pclose(output) == 0 ? "" : path + ":\n" + faults;
}

} // namespace vexa::test
