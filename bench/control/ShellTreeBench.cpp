// The shell tree against the work it cannot avoid and against Qt's own file-system model, each
// ratio from one run in which the subjects' repetitions are interleaved: opening a folder of 1,000
// to 100,000 entries until its sorted children are painted, writing Directory 30 levels below an
// unread root, and the heap a shown child takes.
#include "BenchFolders.h"
#include "HeapProbe.h"
#include "Medians.h"
#include "Scenes.h"

#include "platform/Platform.h"
#include "shell/filesystem/DriveMap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace shelltree {

namespace {

const std::vector<int> folderSizes{1'000, 10'000, 30'000, 100'000};
constexpr int heapEntries = 100'000;
constexpr int repetitions = 7;

std::unique_ptr<BenchFolders> folders;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What the shell cannot do with less: one readdir pass and an fstatat per entry.
int listRaw(const std::string& dir) {
    DIR* stream = opendir(dir.c_str());
    if (!stream)
        return -1;
    const int fd = dirfd(stream);
    int listed = 0;
    while (const dirent* entry = readdir(stream)) {
        struct stat info;
        const bool dot = entry->d_name[0] == '.' &&
                         (entry->d_name[1] == 0 || (entry->d_name[1] == '.' && !entry->d_name[2]));
        if (!dot && fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            ++listed;
    }
    closedir(stream);
    return listed;
}

void openShellTree(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ShellTreeScene scene("C:\\");
        TTreeNode* folder = scene.RootChild(std::to_string(entries));
        if (!folder) {
            state.SkipWithError("the root does not show the folder");
            break;
        }
        const Clock::time_point start = Clock::now();
        folder->Expand(false);
        PaintWindows();
        state.SetIterationTime(secondsSince(start));
        if (folder->Count() != entries) {
            state.SkipWithError("the folder shows the wrong number of children");
            break;
        }
    }
}

void openRaw(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const std::string dir = folders->Folder(entries);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const int listed = listRaw(dir);
        state.SetIterationTime(secondsSince(start));
        if (listed != entries) {
            state.SkipWithError("the raw listing found the wrong number of entries");
            break;
        }
    }
}

void openFileModel(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const QString folder = QString::fromStdString(folders->Folder(entries));
    for (auto _ : state) {
        FileModelScene scene(QString::fromStdString(folders->Root()));
        const Clock::time_point start = Clock::now();
        const bool opened = scene.Open(folder);
        PaintWindows();
        state.SetIterationTime(secondsSince(start));
        if (!opened || scene.Rows(folder) != entries) {
            state.SkipWithError("the model did not load the folder");
            break;
        }
    }
}

void setDirectoryShellTree(benchmark::State& state) {
    const std::string target = BenchFolders::ChainTarget();
    for (auto _ : state) {
        ShellTreeScene scene("C:\\deep");
        const Clock::time_point start = Clock::now();
        scene.Tree().SetDirectory(target);
        state.SetIterationTime(secondsSince(start));
        PaintWindows();
        if (scene.Tree().GetDirectory() != target) {
            state.SkipWithError("the walk did not select the target");
            break;
        }
    }
}

void setDirectoryRaw(benchmark::State& state) {
    const std::vector<std::string> dirs = folders->ChainListings();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        int listed = 0;
        for (const std::string& dir : dirs)
            listed += listRaw(dir);
        state.SetIterationTime(secondsSince(start));
        benchmark::DoNotOptimize(listed);
    }
}

void heapPerChild(benchmark::State& state, HeapSubject subject) {
    std::optional<double> bytes;
    for (auto _ : state)
        bytes = MeasureHeapPerChild(subject, folders->Root(), heapEntries);
    if (!bytes)
        state.SkipWithError("the heap probe failed");
    else
        state.counters["bytes_per_child"] = *bytes;
}

// Ratios of the medians, printed once every repetition has run.
void printRatios(const MedianReporter& medians) {
    std::printf("\nmedians of %d interleaved repetitions\n", repetitions);
    for (int entries : folderSizes) {
        const std::string size = std::to_string(entries);
        medians.PrintRatio("open " + size + ": shell tree / readdir+fstatat",
                           "openShellTree/" + size, "openRaw/" + size);
        medians.PrintRatio("open " + size + ": QFileSystemModel / shell tree",
                           "openFileModel/" + size, "openShellTree/" + size);
    }
    medians.PrintRatio("Directory 30 levels down: shell tree / 30 x readdir+fstatat",
                       "setDirectoryShellTree/", "setDirectoryRaw/");
    for (const auto& [name, value] : medians.Counters())
        if (name.ends_with(" bytes_per_child"))
            std::printf("%-62s %8.1f bytes\n",
                        (name.substr(0, name.find('/')) + ", per child").c_str(), value);
}

void registerBenchmarks() {
    const auto timed = [](benchmark::internal::Benchmark* b, int iterations) {
        b->UseManualTime()
            ->Iterations(iterations)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(false)
            ->Unit(benchmark::kMillisecond);
    };
    for (auto* b : {benchmark::RegisterBenchmark("openShellTree", openShellTree),
                    benchmark::RegisterBenchmark("openRaw", openRaw),
                    benchmark::RegisterBenchmark("openFileModel", openFileModel)}) {
        for (int entries : folderSizes)
            b->Arg(entries);
        timed(b, 1);
    }
    // A walk takes a few milliseconds: a repetition times ten, each on a new tree.
    timed(benchmark::RegisterBenchmark("setDirectoryShellTree", setDirectoryShellTree), 10);
    timed(benchmark::RegisterBenchmark("setDirectoryRaw", setDirectoryRaw), 10);
    for (auto [name, subject] : {std::pair{"heapShellTree", HeapSubject::ShellTree},
                                 std::pair{"heapFileModel", HeapSubject::FileModel}})
        benchmark::RegisterBenchmark(name, heapPerChild, subject)
            ->Iterations(1)
            ->Repetitions(repetitions)
            ->Unit(benchmark::kMillisecond);
}

} // namespace

} // namespace shelltree

int main(int argc, char** argv) {
    using namespace shelltree;
    InstallPlatform();
    if (const std::optional<int> status = RunHeapProbe(argc, argv))
        return *status;
    const int status = RunOffscreenBenchmarks(
        argc, argv,
        [] {
            folders = std::make_unique<BenchFolders>(folderSizes);
            shell::MapDrive('C', folders->Root());
            registerBenchmarks();
        },
        printRatios);
    folders.reset();
    return status;
}
