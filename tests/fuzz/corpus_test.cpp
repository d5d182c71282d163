// The fuzzers' starting inputs, and each input with which one of them has found a fault.
#include "tests/fuzz/targets.h"
#include "tests/support/places.h"
#include "workbench/system/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vexa::test {
namespace {

TEST(Corpus, NoInputBreaksItsReader)
{
    for (const auto& [name, target] : {std::pair{"dxf", &fuzz::dxf},
                                       {"lisp", &fuzz::lisp},
                                       {"script", &fuzz::script},
                                       {"points", &fuzz::points},
                                       {"config", &fuzz::config}})
        for (const auto& file : std::filesystem::directory_iterator(sourceFile("tests/fuzz/corpus/") + name))
            EXPECT_NO_THROW(target(workbench::readFile(file.path()))) << file.path();
}

} // namespace
} // namespace vexa::test
