// The shell tree against the work it cannot avoid and against Qt's own file-system model, each
// ratio from one run in which the subjects' repetitions are interleaved: opening a folder of 1,000
// to 100,000 entries until its sorted children are painted, on the disk and in memory (tmpfs, up
// to 1,000,000 entries), and a folder of files without extensions; writing Directory 30 levels
// below an unread root; and the heap a shown child takes.
#include "BenchFolders.h"
#include "HeapProbe.h"
#include "Medians.h"
#include "Scenes.h"

#include "platform/Platform.h"
#include "shell/filesystem/DriveMap.h"

#include <benchmark/benchmark.h>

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
const std::vector<int> bareSizes{100'000};
const std::vector<int> memorySizes{10'000, 100'000, 1'000'000};
// Qt's model takes most of a minute a repetition at a million entries; it is left out there.
constexpr int largestFileModel = 100'000;
constexpr int heapEntries = 100'000;
constexpr int repetitions = 7;
// In memory wherever a desktop has it.
constexpr const char* memoryParent = "/dev/shm";

std::unique_ptr<BenchFolders> folders;       // on the disk of TMPDIR, mapped as C:
std::unique_ptr<BenchFolders> memoryFolders; // on tmpfs, mapped as D:

// Where a benchmark opens its folder.
enum class Place { Disk, Bare, Memory };

struct Opened {
    std::string shellRoot; // the tree's RootDir
    std::string childText; // the folder's node under it
    std::string hostDir;
};

Opened openedAt(Place place, int entries) {
    switch (place) {
    case Place::Disk:
        return {"C:\\", BenchFolders::FolderName(entries), folders->Folder(entries)};
    case Place::Bare:
        return {"C:\\", BenchFolders::BareFolderName(entries), folders->BareFolder(entries)};
    case Place::Memory:
        break;
    }
    return {"D:\\", BenchFolders::FolderName(entries), memoryFolders->Folder(entries)};
}

// Each place's folders: the suffix of the benchmarks' names, what the ratios' labels add.
const struct {
    const char* suffix;
    const char* where;
    Place place;
    const std::vector<int>& sizes;
} places[] = {{"", "", Place::Disk, folderSizes},
              {"Bare", " files without extensions", Place::Bare, bareSizes},
              {"Memory", " on tmpfs", Place::Memory, memorySizes}};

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

void openShellTree(benchmark::State& state, Place place) {
    const int entries = static_cast<int>(state.range(0));
    const Opened opened = openedAt(place, entries);
    for (auto _ : state) {
        ShellTreeScene scene(opened.shellRoot);
        TTreeNode* folder = scene.RootChild(opened.childText);
        if (!folder) {
            state.SkipWithError("the root does not show the folder");
            break;
        }
        const Clock::time_point start = Clock::now();
        folder->Expand(false);
        PaintWindows();
        state.SetIterationTime(SecondsSince(start));
        if (folder->Count() != entries) {
            state.SkipWithError("the folder shows the wrong number of children");
            break;
        }
    }
}

void openRaw(benchmark::State& state, Place place) {
    const int entries = static_cast<int>(state.range(0));
    const std::string dir = openedAt(place, entries).hostDir;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const int listed = listRaw(dir);
        state.SetIterationTime(SecondsSince(start));
        if (listed != entries) {
            state.SkipWithError("the raw listing found the wrong number of entries");
            break;
        }
    }
}

void openFileModel(benchmark::State& state, Place place) {
    const int entries = static_cast<int>(state.range(0));
    const std::string hostDir = openedAt(place, entries).hostDir;
    const QString folder = QString::fromStdString(hostDir);
    const QString parent = QString::fromStdString(hostDir.substr(0, hostDir.rfind('/')));
    for (auto _ : state) {
        FileModelScene scene(parent);
        const Clock::time_point start = Clock::now();
        const bool opened = scene.Open(folder);
        PaintWindows();
        state.SetIterationTime(SecondsSince(start));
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
        state.SetIterationTime(SecondsSince(start));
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
        state.SetIterationTime(SecondsSince(start));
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
    for (const auto& place : places)
        for (int entries : place.sizes) {
            const std::string size = std::to_string(entries) + place.where;
            const std::string arg = std::string(place.suffix) + "/" + std::to_string(entries);
            medians.PrintRatio("open " + size + ": shell tree / readdir+fstatat",
                               "openShellTree" + arg, "openRaw" + arg);
            medians.PrintRatio("open " + size + ": QFileSystemModel / shell tree",
                               "openFileModel" + arg, "openShellTree" + arg);
        }
    medians.PrintRatio("Directory 30 levels down: shell tree / 30 x readdir+fstatat",
                       "setDirectoryShellTree/", "setDirectoryRaw/");
    for (const auto& [name, value] : medians.Counters())
        if (name.ends_with(" bytes_per_child"))
            std::printf("%-62s %8.1f bytes\n",
                        (name.substr(0, name.find('/')) + ", per child").c_str(), value);
}

void registerBenchmarks() {
    for (const auto& at : places) {
        const std::string suffix = at.suffix;
        auto* tree = benchmark::RegisterBenchmark(("openShellTree" + suffix).c_str(), openShellTree,
                                                  at.place);
        auto* raw = benchmark::RegisterBenchmark(("openRaw" + suffix).c_str(), openRaw, at.place);
        auto* model = at.place == Place::Bare
                          ? nullptr
                          : benchmark::RegisterBenchmark(("openFileModel" + suffix).c_str(),
                                                         openFileModel, at.place);
        for (int entries : at.sizes) {
            tree->Arg(entries);
            raw->Arg(entries);
            if (model && entries <= largestFileModel)
                model->Arg(entries);
        }
        for (auto* b : {tree, raw, model})
            if (b)
                RepeatedTimedByHand(b, 1, repetitions);
    }
    // A walk takes a few milliseconds: a repetition times ten, each on a new tree.
    RepeatedTimedByHand(
        benchmark::RegisterBenchmark("setDirectoryShellTree", setDirectoryShellTree), 10,
        repetitions);
    RepeatedTimedByHand(benchmark::RegisterBenchmark("setDirectoryRaw", setDirectoryRaw), 10,
                        repetitions);
    for (auto [name, subject] : {std::pair{"heapShellTree", HeapSubject::ShellTree},
                                 std::pair{"heapFileModel", HeapSubject::FileModel}})
        Repeated(benchmark::RegisterBenchmark(name, heapPerChild, subject), 1, repetitions);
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
            folders = std::make_unique<BenchFolders>(folderSizes, bareSizes);
            memoryFolders = std::make_unique<BenchFolders>(memoryParent, memorySizes);
            shell::MapDrive('C', folders->Root());
            shell::MapDrive('D', memoryFolders->Root());
            registerBenchmarks();
        },
        printRatios);
    folders.reset();
    memoryFolders.reset();
    return status;
}
