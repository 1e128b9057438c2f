// What the shell tree benchmarks share around Google Benchmark: their runs interleaved and repeated
// alike, the times they take by hand, and the medians of the repetitions kept as they are
// reported, for ratios taken within one run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace shelltree {

// The clock a benchmark that times by hand reads.
using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Repetitions of so many iterations each, in milliseconds.
benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b, int iterations,
                                         int repetitions);
// The same for a benchmark that times its iterations by hand (SetIterationTime), every repetition
// reported beside the medians.
benchmark::internal::Benchmark* RepeatedTimedByHand(benchmark::internal::Benchmark* b,
                                                    int iterations, int repetitions);

// Prints the runs as the console reporter does, and keeps each median: times under
// "function/args", counters under "function/args counter".
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // "label  1.23x": the ratio of two medians' times, when both ran.
    void PrintRatio(const std::string& label, const std::string& over,
                    const std::string& under) const;
    const std::map<std::string, double>& Counters() const { return FCounters; }

private:
    std::map<std::string, double> FTimes;
    std::map<std::string, double> FCounters;
};

// The main of a benchmark of windows: in an offscreen Qt application, the library initialized with
// the program's arguments and the subjects' repetitions interleaved (so that a change in the
// machine's load falls on every subject alike), then prepare (fixtures, registrations), the run,
// each run printed, and print with the medians. The exit status.
int RunOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& prepare,
                           const std::function<void(const MedianReporter&)>& print);

} // namespace shelltree
