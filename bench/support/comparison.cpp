#include "bench/support/comparison.h"

#include "tests/support/places.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include <ctime>
#include <ostream>

namespace vexa::bench {
namespace {

double megabytesOf(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// One row of a Markdown table for each comparison.
class TableReporter : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            GetOutputStream() << "| " << run.run_name.function_name << " | " << run.report_label << " |"
                              << std::endl;
    }
};

} // namespace

double secondsFor(const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

double peakMegabytes()
{
    return megabytesOf(RUSAGE_SELF);
}

PeerRun runPeer(const std::string& script, const std::string& arguments)
{
    PeerRun run;
    FILE* output =
        popen(fmt::format("/usr/bin/python3 '{}' {}", test::sourceFile(script), arguments).c_str(), "r");
    const bool printed = output && std::fscanf(output, "%lf", &run.seconds) == 1;
    if (!output || pclose(output) != 0 || !printed)
        throw std::runtime_error(script + " failed");
    run.megabytes = megabytesOf(RUSAGE_CHILDREN);
    return run;
}

bool compare(const std::string& name, double aim, std::function<Comparison()> measure)
{
    const auto body = [aim, measure = std::move(measure)](benchmark::State& state) {
        while (state.KeepRunning()) {
            const auto [figure, reference, unit] = measure();
            const double ratio = figure / reference;
            state.SetLabel(fmt::format("{0:.3g} {2} | {1:.3g} {2} | {3:.3g} | {4:.3g}{5}", figure, reference,
                                       unit, ratio, aim, ratio <= aim ? "" : " (missed)"));
        }
    };
    return benchmark::RegisterBenchmark(name.c_str(), body)->Iterations(1) != nullptr;
}

bool compareSizes(const std::string& name, double aim, int smaller, int larger,
                  std::function<double(int)> seconds)
{
    return compare(fmt::format("{}: {} against {}", name, larger, smaller), aim,
                   [smaller, larger, seconds = std::move(seconds)] {
                       const double reference = seconds(smaller);
                       return Comparison{seconds(larger), reference};
                   });
}

} // namespace vexa::bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    vexa::bench::TableReporter table;
    benchmark::RunSpecifiedBenchmarks(&table);
}
