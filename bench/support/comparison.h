// Figures side by side. Each benchmark measures two things in one run and reports their ratio.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vexa::bench {

/// The processor time that the work takes, in seconds.
double secondsFor(const std::function<void()>& work);
/// The most memory that this process has held so far, in megabytes.
double peakMegabytes();

struct PeerRun {
    double seconds = 0;
    double megabytes = 0;
};

/// Does the work in a process of its own, so that what that takes counts for nobody else. A process's peak of
/// memory includes the largest of its parent's until then.
void inProcessOfItsOwn(const std::function<void()>& work);
/// Runs a Python script of the source tree, which prints the seconds that its work took.
PeerRun runPeer(const std::string& script, const std::vector<std::string>& arguments);
/// Runs a program that is built beside the benchmarks as a process of its own, which is measured whole.
PeerRun runProgram(const std::string& name, const std::vector<std::string>& arguments);

struct Comparison {
    double figure = 0;
    double reference = 0; ///< the peer's figure, or the smaller size's
    std::string unit = "s";
};

/// Registers a benchmark whose figure is meant to be at most `aim` times its reference. For a static
/// variable's initialiser.
bool compare(const std::string& name, double aim, std::function<Comparison()> measure);
/// The usual one: how much longer the larger size takes than the smaller.
bool compareSizes(const std::string& name, double aim, int smaller, int larger,
                  std::function<double(int)> seconds);

} // namespace vexa::bench
