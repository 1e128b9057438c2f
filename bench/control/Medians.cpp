/*
 * Runs the registered benchmarks inside a Qt application and remembers their medians.
 * RunOffscreenBenchmarks sets the order: platform, application, library flags, prepare, run,
 * print. During the run the library hands results to ReportRuns, which fills the two maps that
 * PrintRatio and Counters read afterwards.
 */
#include "Medians.h"

#include <QApplication>

#include <cstdio>

namespace shelltree {

benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b, int iterations,
                                         int repetitions) {
    return b->Iterations(iterations)->Repetitions(repetitions)->Unit(benchmark::kMillisecond);
}

benchmark::internal::Benchmark* RepeatedTimedByHand(benchmark::internal::Benchmark* b,
                                                    int iterations, int repetitions) {
    return Repeated(b->UseManualTime()->ReportAggregatesOnly(false), iterations, repetitions);
}

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Single repetitions and other aggregates, such as the mean, arrive through the same call
        // and are passed over.
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median" ||
            run.error_occurred)
            continue;
        // The slash stays when there are no arguments: "openRaw/1000", but "setDirectoryRaw/".
        // Callers of PrintRatio must spell subjects the same way.
        const std::string subject = run.run_name.function_name + "/" + run.run_name.args;
        FTimes[subject] = run.GetAdjustedRealTime();
        for (const auto& [name, counter] : run.counters)
            FCounters[subject + " " + name] = counter;
    }
}

void MedianReporter::PrintRatio(const std::string& label, const std::string& over,
                                const std::string& under) const {
    const auto a = FTimes.find(over);
    const auto b = FTimes.find(under);
    // A pair with a median missing prints nothing. Medians of 12 ms over 8 ms print as 1.50x.
    if (a != FTimes.end() && b != FTimes.end())
        std::printf("%-62s %8.2fx\n", label.c_str(), a->second / b->second);
}

int RunOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& prepare,
                           const std::function<void(const MedianReporter&)>& print) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Copied after QApplication has taken its own options out of argc and argv, so the library
    // sees what is left.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int benchArgc = static_cast<int>(args.size());
    benchmark::Initialize(&benchArgc, args.data());
    prepare();
    MedianReporter medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    print(medians);
    benchmark::Shutdown();
    return 0;
}

} // namespace shelltree
