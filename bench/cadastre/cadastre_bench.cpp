/*
 * Places posts with their signs, enters them all into a database, fetches them back into a new
 * drawing, and compares the processor time for 10,000 posts with that for 1,000.
 */
#include "bench/support/comparison.h"
#include "foundation/blocks.h"
#include "tests/support/session.h"

namespace vexa::bench {
namespace {

const std::string connect =
    "click CMD_TrelInt_DBConnect(0)\nset txtUserName a\nset txtPassword b\nclick cmdOK\n";

double secondsThereAndBack(int posts)
{
    test::Session session;
    for (int i = 0; i < posts; ++i)
        for (const char* block : {"AL_AL_MAST_ALLGEMEIN", "VT_VZ_MASTSICHT", "VZ_HALT"})
            Block_Insert(session.cx(), block, {33e6 + i, 55e5}, 1, 0)
                ->GetAttributes()
                .at(0)
                ->SetTextString(std::to_string(i));
    session.run(connect);
    const double entering = secondsFor([&] { session.run("click CMD_TrelInt_AddToDB\n> all\n>"); });
    // Connecting again happens between the two timings, so only entering and fetching count. The
    // total below must be three entities for each post.
    session.run("new\n" + connect);
    const double fetching = secondsFor([&] { session.run("click CMD_TrelInt_DBgetVZ"); });
    if (std::ssize(session.entities()) != 3 * posts)
        throw std::runtime_error("the posts have not come back");
    return entering + fetching;
}

const bool growth =
    compareSizes("cadastre: enter and fetch posts with a sign", 15, 1'000, 10'000, secondsThereAndBack);

} // namespace
} // namespace vexa::bench
