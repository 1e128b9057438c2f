// Lists folders of 1,000 to 100,000 entries (half of them folders) through the namespace the way
// the tree does, and the same folders with readdir and fstatat, and prints the ratio of the two
// medians and the sort's share of the namespace's time.
#include "bench/FixtureRoot.h"
#include "shell/RealNamespace.h"
#include "shell/filesystem/DriveMap.h"
#include "winapi/FolderViewHints.h"
#include "winapi/ShlObj.h"
#include "winapi/TextConv.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace shelltree {

namespace {

// One fixture folder per size, made on first use under a temporary directory mapped as C:.
class Fixtures {
public:
    // The host directory holding `entries` entries.
    const std::string& folder(int entries) {
        if (folders_.empty()) // not at static initialisation, before the drive map exists
            shell::MapDrive('C', root_.path());
        auto [at, added] = folders_.try_emplace(entries);
        if (added) {
            at->second = root_.path() + "/" + std::to_string(entries);
            mkdir(at->second.c_str(), 0755);
            for (int i = 0; i < entries; ++i) {
                const std::string base = at->second + "/entry " + std::to_string(i);
                if (i % 2 == 0)
                    mkdir(base.c_str(), 0755);
                else
                    close(open((base + ".txt").c_str(), O_CREAT | O_WRONLY, 0644));
            }
        }
        return at->second;
    }

private:
    FixtureRoot root_{"bench-shell"};
    std::map<int, std::string> folders_;
};

Fixtures fixtures;

IMalloc* allocator() {
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    return malloc;
}

std::size_t listSize(LPCITEMIDLIST list) {
    const auto* at = reinterpret_cast<const BYTE*>(list);
    std::size_t size = 0;
    WORD count;
    while (std::memcpy(&count, at + size, 2), count != 0)
        size += count;
    return size;
}

// A child's absolute list, made as the tree makes it: one allocation, two copies.
LPITEMIDLIST makeAbsolute(LPCITEMIDLIST parent, std::size_t parentSize, LPCITEMIDLIST child) {
    WORD count;
    std::memcpy(&count, child, 2);
    auto* list = static_cast<BYTE*>(allocator()->Alloc(parentSize + count + 2));
    std::memcpy(list, parent, parentSize);
    std::memcpy(list + parentSize, child, count);
    list[parentSize + count] = list[parentSize + count + 1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(list);
}

struct Node {
    ItemSortPrefix prefix;
    LPITEMIDLIST relative;
    LPITEMIDLIST absolute;
    IShellFolder* folder; // null for a non-folder
    std::string name;
    bool hasChildren;
    int image;
    int selectedImage;
};

void listThroughNamespace(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    fixtures.folder(entries);
    std::u16string path = AnsiToWide("C:\\" + std::to_string(entries));
    IShellFolder* desktop = nullptr;
    SHGetDesktopFolder(&desktop);
    std::chrono::steady_clock::duration sorting{};
    for (auto _ : state) {
        LPITEMIDLIST parent = nullptr;
        desktop->ParseDisplayName(nullptr, nullptr, path.data(), nullptr, &parent, nullptr);
        const std::size_t parentSize = listSize(parent);
        IShellFolder* folder = nullptr;
        desktop->BindToObject(parent, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder));
        IFolderViewHints* hints = nullptr;
        folder->QueryInterface(IID_IFolderViewHints, reinterpret_cast<void**>(&hints));
        IEnumIDList* enumerator = nullptr;
        folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &enumerator);
        std::vector<Node> nodes;
        nodes.reserve(entries); // the tree adds nodes one by one and never moves them
        LPITEMIDLIST item = nullptr;
        ULONG fetched = 0;
        while (enumerator->Next(1, &item, &fetched) == S_OK) {
            Node node{{}, item, nullptr, nullptr, {}, false, 0, 0};
            STRRET name;
            folder->GetDisplayNameOf(item, SHGDN_NORMAL, &name);
            node.name = name.uType == STRRET_OFFSET
                            ? reinterpret_cast<const char*>(item) + name.uOffset
                            : name.cStr;
            // An answer that costs a look at the item waits, in the tree, until its row is
            // drawn: most rows of a big folder never are.
            if (!hints || hints->IsSubfolderAnswerAtHand(item) == S_OK) {
                LPCITEMIDLIST asked = item;
                SFGAOF attributes = SFGAO_HASSUBFOLDER;
                folder->GetAttributesOf(1, &asked, &attributes);
                node.hasChildren = attributes & SFGAO_HASSUBFOLDER;
            } else {
                node.hasChildren = true; // undecided, laid out with a button
            }
            folder->BindToObject(item, nullptr, IID_IShellFolder,
                                 reinterpret_cast<void**>(&node.folder));
            node.absolute = makeAbsolute(parent, parentSize, item);
            SHFILEINFOA info;
            SHGetFileInfoA(reinterpret_cast<LPCSTR>(node.absolute), 0, &info, sizeof info,
                           SHGFI_SYSICONINDEX | SHGFI_PIDL);
            node.image = info.iIcon;
            SHGetFileInfoA(reinterpret_cast<LPCSTR>(node.absolute), 0, &info, sizeof info,
                           SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_OPENICON);
            node.selectedImage = info.iIcon;
            if (hints)
                hints->GetSortPrefix(item, &node.prefix);
            nodes.push_back(std::move(node));
        }
        // The tree sorts its nodes by their prefixes, next to each other in one array, and asks
        // CompareIDs where prefixes tie; the nodes themselves stay where they are.
        const auto sortStart = std::chrono::steady_clock::now();
        std::vector<std::pair<ItemSortPrefix, const Node*>> order;
        order.reserve(nodes.size());
        for (const Node& node : nodes)
            order.emplace_back(node.prefix, &node);
        std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
            if (const int bytes = std::memcmp(a.first.data(), b.first.data(), a.first.size()))
                return bytes < 0;
            return folder->CompareIDs(0, a.second->relative, b.second->relative) == 0xFFFF;
        });
        benchmark::DoNotOptimize(order.data());
        sorting += std::chrono::steady_clock::now() - sortStart;
        state.PauseTiming(); // the tree's teardown is not part of a listing
        for (Node& node : nodes) {
            if (node.folder)
                node.folder->Release();
            allocator()->Free(node.relative);
            allocator()->Free(node.absolute);
        }
        enumerator->Release();
        if (hints)
            hints->Release();
        folder->Release();
        allocator()->Free(parent);
        state.ResumeTiming();
        if (static_cast<int>(nodes.size()) != entries)
            state.SkipWithError("the namespace listed the wrong number of entries");
    }
    state.counters["sort_ms"] =
        benchmark::Counter(std::chrono::duration<double, std::milli>(sorting).count(),
                           benchmark::Counter::kAvgIterations);
    desktop->Release();
}

void listWithReaddir(benchmark::State& state) {
    const std::string& folder = fixtures.folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DIR* dir = opendir(folder.c_str());
        const int fd = dirfd(dir);
        int listed = 0;
        while (const dirent* entry = readdir(dir)) {
            struct stat info;
            if (entry->d_name[0] != '.' && fstatat(fd, entry->d_name, &info, 0) == 0)
                ++listed;
        }
        closedir(dir);
        benchmark::DoNotOptimize(listed);
    }
}

// Seven repetitions of a second each, interleaved with the other subjects' in random order, so that
// a change in the machine's load falls on every subject alike; the medians decide.
BENCHMARK(listThroughNamespace)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(1.0)
    ->Repetitions(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(listWithReaddir)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(1.0)
    ->Repetitions(7)
    ->Unit(benchmark::kMillisecond);

// Remembers the time per iteration of every benchmark, the median where it was repeated, to print
// the ratios and the sort's share at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool decides = run.repetitions > 1 ? run.run_type == Run::RT_Aggregate &&
                                                           run.aggregate_name == "median"
                                                     : run.run_type == Run::RT_Iteration;
            if (!decides || run.error_occurred)
                continue;
            Figures& figures = figures_[run.run_name.function_name + "/" + run.run_name.args];
            figures.time = run.GetAdjustedRealTime();
            if (const auto sort = run.counters.find("sort_ms"); sort != run.counters.end())
                figures.sortShare = sort->second.value / run.GetAdjustedRealTime();
        }
    }
    void printRatios() const {
        for (const char* size : {"1000", "10000", "100000"}) {
            const auto shell = figures_.find(std::string("listThroughNamespace/") + size);
            const auto raw = figures_.find(std::string("listWithReaddir/") + size);
            if (shell != figures_.end() && raw != figures_.end())
                std::printf("namespace / readdir+fstatat at %6s entries: %.2fx, the sort %.0f%% of "
                            "the namespace's time\n",
                            size, shell->second.time / raw->second.time,
                            100 * shell->second.sortShare);
        }
    }

private:
    struct Figures {
        double time = 0;      // per iteration, in the benchmark's unit (ms)
        double sortShare = 0; // of the time
    };
    std::map<std::string, Figures> figures_;
};

} // namespace

} // namespace shelltree

int main(int argc, char** argv) {
    using namespace shelltree;
    InstallNamespace(&shell::RealNamespace());
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int benchArgc = static_cast<int>(args.size());
    benchmark::Initialize(&benchArgc, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
