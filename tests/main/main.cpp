// The test programs' main. A run in which no test failed but some were skipped ends with the status that
// the test driver reports as skipped, and says why they were.
#include <gmock/gmock.h>

#include <iostream>
#include <set>
#include <string>

namespace {

constexpr int skippedStatus = 77;

std::set<std::string> reasonsForSkipping(const testing::UnitTest& run)
{
    std::set<std::string> reasons;
    for (int suite = 0; suite < run.total_test_suite_count(); ++suite) {
        const testing::TestSuite& tests = *run.GetTestSuite(suite);
        for (int test = 0; test < tests.total_test_count(); ++test) {
            const testing::TestResult& result = *tests.GetTestInfo(test)->result();
            for (int part = 0; result.Skipped() && part < result.total_part_count(); ++part)
                if (result.GetTestPartResult(part).skipped())
                    reasons.insert(result.GetTestPartResult(part).message());
        }
    }
    return reasons;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const int status = RUN_ALL_TESTS();
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (status != 0 || run.skipped_test_count() == 0)
        return status;
    for (const std::string& reason : reasonsForSkipping(run))
        std::cout << "skipped: " << reason << '\n';
    return skippedStatus;
}
