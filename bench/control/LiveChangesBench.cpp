// The shell tree following a folder of 100,000 entries while it is open: the time from 1, 100 and
// 10,000 files made in it until the tree shows them (through inotify, the gathering of changes,
// the merge and a paint), against reading the whole folder again (Refresh, which compares the
// new listing with the nodes, and a new tree opening the folder as a first reading does); and
// what following costs a tree with 1,000 open folders: watches and heap. Each ratio comes from
// one run in which the subjects' repetitions are interleaved.
#include "BenchFolders.h"
#include "Medians.h"
#include "Scenes.h"

#include "platform/Platform.h"
#include "shell/filesystem/DriveMap.h"
#include "shell/notify/ChangeLoop.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace shelltree {

namespace {

constexpr int bigFolder = 100'000;
const std::vector<int> madeCounts{1, 100, 10'000};
constexpr int openFolders = 1'000;
constexpr int repetitions = 7;

std::unique_ptr<BenchFolders> folders;
std::string manyFolders; // openFolders folders, each with one subfolder

// Empty files made in the big folder, with names of their own; taken away when it goes.
class MadeFiles {
public:
    MadeFiles(int count, int round) : FDir(folders->Folder(bigFolder)) {
        for (int i = 0; i < count; ++i) {
            FPaths.push_back(FDir + "/made-" + std::to_string(round) + "-" + std::to_string(i));
            close(open(FPaths.back().c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        }
    }
    ~MadeFiles() {
        for (const std::string& path : FPaths)
            unlink(path.c_str());
    }

private:
    std::string FDir;
    std::vector<std::string> FPaths;
};

int nextRound = 0;

// A shell tree that times its handling of messages: while a test waits for changes to show, the
// messages it gets are the namespace's changes.
class TTimedTree final : public TShellTree {
public:
    using TShellTree::TShellTree;
    double handlingSeconds = 0;

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override {
        const Clock::time_point start = Clock::now();
        const LRESULT result = TShellTree::WndProc(Msg, WParam, LParam);
        handlingSeconds += SecondsSince(start);
        return result;
    }
};

// A shown tree at C:\ that times its messages, with the big folder open, following it or not.
struct OpenBigFolder {
    explicit OpenBigFolder(bool follow)
        : scene("C:\\", [](TForm& form) { return new TTimedTree(&form); }),
          tree(static_cast<TTimedTree&>(scene.Tree())) {
        tree.SetAutoRefresh(follow);
        folder = scene.RootChild(std::to_string(bigFolder));
        if (folder)
            folder->Expand(false);
        PaintWindows();
        tree.handlingSeconds = 0;
    }

    ShellTreeScene scene;
    TTimedTree& tree;
    TTreeNode* folder = nullptr;
};

// Runs the event loop until the folder shows count children, for a minute at most.
bool showsWithin(TTreeNode* folder, int count) {
    QElapsedTimer waited;
    waited.start();
    while (folder->Count() != count) {
        if (waited.elapsed() > 60'000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    PaintWindows();
    return true;
}

void followed(benchmark::State& state) {
    const int made = static_cast<int>(state.range(0));
    for (auto _ : state) {
        OpenBigFolder open(true);
        if (!open.folder) {
            state.SkipWithError("the root does not show the folder");
            break;
        }
        const MadeFiles files(made, ++nextRound);
        const Clock::time_point start = Clock::now();
        const bool shown = showsWithin(open.folder, bigFolder + made);
        state.SetIterationTime(SecondsSince(start));
        state.counters["merge_ms"] = open.tree.handlingSeconds * 1000;
        if (!shown) {
            state.SkipWithError("the tree did not show the files");
            break;
        }
    }
}

void refreshed(benchmark::State& state) {
    const int made = static_cast<int>(state.range(0));
    for (auto _ : state) {
        OpenBigFolder open(false);
        const MadeFiles files(made, ++nextRound);
        const Clock::time_point start = Clock::now();
        open.tree.Refresh();
        PaintWindows();
        state.SetIterationTime(SecondsSince(start));
        if (!open.folder || open.folder->Count() != bigFolder + made) {
            state.SkipWithError("Refresh did not show the files");
            break;
        }
    }
}

void reopened(benchmark::State& state) {
    const int made = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const MadeFiles files(made, ++nextRound);
        ShellTreeScene scene("C:\\");
        TTreeNode* folder = scene.RootChild(std::to_string(bigFolder));
        const Clock::time_point start = Clock::now();
        if (folder)
            folder->Expand(false);
        PaintWindows();
        state.SetIterationTime(SecondsSince(start));
        if (!folder || folder->Count() != bigFolder + made) {
            state.SkipWithError("the new tree did not show the files");
            break;
        }
    }
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// A tree with every one of the many folders open: the watches it holds once it follows them, and
// the heap that following takes, per folder (the same tree measured before and after).
void followingManyFolders(benchmark::State& state) {
    for (auto _ : state) {
        ShellTreeScene scene("C:\\many");
        TTreeNode* root = scene.Tree().Items()->GetFirstNode();
        for (TTreeNode* child = root->getFirstChild(); child; child = child->getNextSibling())
            child->Expand(false);
        PaintWindows();
        const std::size_t watchesBefore = shell::ProcessChangeLoop().Notifier().WatchCount();
        const std::size_t before = heapInUse();
        scene.Tree().SetAutoRefresh(true);
        const std::size_t after = heapInUse();
        const std::size_t watches =
            shell::ProcessChangeLoop().Notifier().WatchCount() - watchesBefore;
        state.counters["watches"] = static_cast<double>(watches);
        state.counters["heap_bytes_per_folder"] =
            (static_cast<double>(after) - static_cast<double>(before)) / (openFolders + 1);
        if (watches != openFolders + 1) // the many folders and their root
            state.SkipWithError("not every open folder is watched");
    }
}

// Ratios of the medians, printed once every repetition has run.
void printRatios(const MedianReporter& medians) {
    std::printf("\nmedians of %d interleaved repetitions, a folder of %d entries\n", repetitions,
                bigFolder);
    for (int made : madeCounts) {
        const std::string count = std::to_string(made);
        medians.PrintRatio(count + " made: followed / Refresh", "followed/" + count,
                           "refreshed/" + count);
        medians.PrintRatio(count + " made: followed / a new tree's first reading",
                           "followed/" + count, "reopened/" + count);
    }
    for (const auto& [name, value] : medians.Counters())
        std::printf("%-62s %10.1f\n", name.c_str(), value);
}

void registerBenchmarks() {
    for (auto* b : {benchmark::RegisterBenchmark("followed", followed),
                    benchmark::RegisterBenchmark("refreshed", refreshed),
                    benchmark::RegisterBenchmark("reopened", reopened)}) {
        for (int made : madeCounts)
            b->Arg(made);
        RepeatedTimedByHand(b, 1, repetitions);
    }
    Repeated(benchmark::RegisterBenchmark("followingManyFolders", followingManyFolders), 1,
             repetitions);
}

void makeManyFolders() {
    manyFolders = folders->Root() + "/many";
    for (int i = 0; i < openFolders; ++i)
        std::filesystem::create_directories(manyFolders + "/f" + std::to_string(10000 + i) +
                                            "/sub");
}

} // namespace

} // namespace shelltree

int main(int argc, char** argv) {
    using namespace shelltree;
    InstallPlatform();
    const int status = RunOffscreenBenchmarks(
        argc, argv,
        [] {
            folders = std::make_unique<BenchFolders>(std::vector<int>{bigFolder});
            makeManyFolders();
            shell::MapDrive('C', folders->Root());
            registerBenchmarks();
        },
        printRatios);
    folders.reset();
    return status;
}
