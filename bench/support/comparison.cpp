/*
 * Measures work in this process, in a forked copy or in a spawned program, and turns pairs of
 * figures into benchmarks that report a ratio. Static initialisers elsewhere call `compare` or
 * `compareSizes`, which only register; the measuring happens when `main` runs what is registered.
 * Each result travels as a benchmark's label, which the reporter prints as one table row.
 */
#include "bench/support/comparison.h"

#include "tests/support/places.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <ostream>

namespace vexa::bench {
namespace {

// Linux gives `ru_maxrss` in kilobytes.
double megabytesOf(const rusage& usage)
{
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double secondsOf(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

/// The processor time and the peak of memory of that process alone, and what it printed.
PeerRun runProcess(std::vector<std::string> command, std::string& output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // The pointers refer to the strings in `command`, which is a copy of its own and lives until
    // the end of the function. The null pointer ends the list.
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int failure = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to close its writing end before it reads. While that stays open, the loop
    // below would never see the end of the output.
    close(pipeEnds[1]);

    std::array<char, 4096> chunk;
    // Reads to the end before waiting for the child, which would block forever on a full pipe if
    // nobody emptied it. After a failed spawn nothing is read.
    for (ssize_t size = 0; !failure && (size = read(pipeEnds[0], chunk.data(), chunk.size())) > 0;)
        output.append(chunk.data(), size);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (failure || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error(command[0] + " failed");
    return {secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime), megabytesOf(usage)};
}

/// One row of a Markdown table for each comparison.
class TableReporter : public benchmark::BenchmarkReporter {
    // Returning true lets the benchmarks go ahead; no heading is printed.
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
    // `clock` counts processor time, so waiting is left out, and so is the work of child
    // processes.
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return megabytesOf(usage);
}

void inProcessOfItsOwn(const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        int status = 0;
        try {
            work();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            status = 1;
        }
        // `_exit` skips the exit handlers and static destructors inherited from the parent. It
        // does not flush the streams either, hence the flush first.
        std::fflush(nullptr);
        _exit(status);
    }
    int status = 0;
    // An exception in the child reaches the parent only as a non-zero exit status; its message has
    // gone to stderr.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a process of its own failed");
}

PeerRun runPeer(const std::string& script, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {"/usr/bin/python3", test::sourceFile(script)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string output;
    // The memory, unlike the seconds, is that of the whole process, interpreter included.
    PeerRun run = runProcess(command, output);
    // Its own count leaves out starting the interpreter.
    run.seconds = std::stod(output);
    return run;
}

PeerRun runProgram(const std::string& name, const std::vector<std::string>& arguments)
{
    // Looks beside the running executable, so the current folder does not matter.
    std::vector<std::string> command = {std::filesystem::read_symlink("/proc/self/exe").parent_path() / name};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string output;
    return runProcess(command, output);
}

bool compare(const std::string& name, double aim, std::function<Comparison()> measure)
{
    const auto body = [aim, measure = std::move(measure)](benchmark::State& state) {
        while (state.KeepRunning()) {
            const auto [figure, reference, unit] = measure();
            const double ratio = figure / reference;
            // The label holds the last four columns of the row: figure, reference, ratio and aim.
            // 24 s against 2 s with an aim of 15 gives "24 s | 2 s | 12 | 15"; a ratio above the
            // aim adds "(missed)".
            state.SetLabel(fmt::format("{0:.3g} {2} | {1:.3g} {2} | {3:.3g} | {4:.3g}{5}", figure, reference,
                                       unit, ratio, aim, ratio <= aim ? "" : " (missed)"));
        }
    };
    // One iteration means one measurement. The result only gives a static variable something to be
    // initialised with.
    return benchmark::RegisterBenchmark(name.c_str(), body)->Iterations(1) != nullptr;
}

bool compareSizes(const std::string& name, double aim, int smaller, int larger,
                  std::function<double(int)> seconds)
{
    return compare(fmt::format("{}: {} against {}", name, larger, smaller), aim,
                   [smaller, larger, seconds = std::move(seconds)] {
                       // The smaller size is measured first, though it stands second in the
                       // comparison.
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
