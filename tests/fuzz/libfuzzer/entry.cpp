#include "tests/fuzz/targets.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// Some targets work in a folder of their own, so the folders and files that libFuzzer is given, and the
/// prefix of its findings, are made absolute before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    for (int i = 0; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        const auto flag = argument.find('=') + 1;
        if (i > 0 && !argument.starts_with('-'))
            argument = std::filesystem::absolute(argument);
        else if ((argument.starts_with("-artifact_prefix=") ||
                  argument.starts_with("-exact_artifact_path=")) &&
                 flag < argument.size())
            argument = argument.substr(0, flag) + std::filesystem::absolute(argument.substr(flag)).string();
        arguments.push_back(std::move(argument));
    }
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argv = pointers.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    vexa::test::fuzz::VEXA_FUZZ_TARGET({reinterpret_cast<const char*>(bytes), size});
    return 0;
}
