// Lists Recent from a history file just under the cap in two shapes: 2.39 million nested
// elements (16.7 MB), and flat bookmarks as many as fit. Each run reports the peak memory one
// listing takes, measured in a forked child whose peak resident set is reset just before it, and
// the time of a listing while the file is unchanged, which is not parsed again.
#include "bench/FixtureRoot.h"
#include "winapi/ShlObj.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace shelltree {

namespace {

constexpr std::size_t nestedElements = 2390000;
constexpr std::size_t flatBookmarks = 250000;

// A home whose history has the shape asked for, under a temporary directory.
class HistoryHome {
public:
    explicit HistoryHome(bool nested) {
        const std::string& root = root_.path();
        std::filesystem::create_directories(root + "/.local/share");
        std::ofstream file(root + "/.local/share/recently-used.xbel", std::ios::binary);
        file << "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n";
        file << "<bookmark href=\"file://" << root << "\"><title>Home</title></bookmark>\n";
        if (nested) {
            for (std::size_t i = 0; i < nestedElements; ++i)
                file << "<a>";
            for (std::size_t i = 0; i < nestedElements; ++i)
                file << "</a>";
        } else {
            for (std::size_t i = 0; i < flatBookmarks; ++i)
                file << "<bookmark href=\"file://" << root << "/f" << i << "\"/>";
        }
        file << "</xbel>\n";
    }
    const std::string& root() const { return root_.path(); }

private:
    FixtureRoot root_{"bench-recent"};
};

// One listing of Recent, as the tree makes it; the number of items.
int listRecent() {
    IShellFolder* desktop = nullptr;
    SHGetDesktopFolder(&desktop);
    LPITEMIDLIST root = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_RECENT, &root);
    IShellFolder* recent = nullptr;
    desktop->BindToObject(root, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&recent));
    IEnumIDList* listing = nullptr;
    recent->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &listing);
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    LPITEMIDLIST item = nullptr;
    ULONG fetched = 0;
    int seen = 0;
    while (listing->Next(1, &item, &fetched) == S_OK) {
        malloc->Free(item);
        ++seen;
    }
    listing->Release();
    recent->Release();
    malloc->Free(root);
    desktop->Release();
    return seen;
}

long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == field) {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    return -1;
}

// How far one first listing raises the peak resident set above where it stood, in MiB; negative
// when it cannot be measured.
double peakGrowthOfFirstListing() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        // Resets the peak to the current resident set.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKilobytes("VmRSS:");
        listRecent();
        const long growth = statusKilobytes("VmHWM:") - before;
        const bool written = write(pipeEnds[1], &growth, sizeof growth) == sizeof growth;
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    long growth = -1024;
    if (read(pipeEnds[0], &growth, sizeof growth) != sizeof growth)
        growth = -1024;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<double>(growth) / 1024.0;
}

void BM_ListRecentFromAHistoryUnderTheCap(benchmark::State& state) {
    const bool nested = state.range(0) != 0;
    const HistoryHome home(nested);
    setenv("HOME", home.root().c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(
                                    home.root() + "/.local/share/recently-used.xbel")) /
                                (1024.0 * 1024.0);
    state.counters["first_listing_peak_MB"] = peakGrowthOfFirstListing();
    int items = listRecent(); // parsed once here; the runs below find the file unchanged
    for (auto _ : state)
        benchmark::DoNotOptimize(items = listRecent());
    state.counters["items"] = items;
    state.SetLabel(nested ? "nested elements" : "flat bookmarks");
}

BENCHMARK(BM_ListRecentFromAHistoryUnderTheCap)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

} // namespace shelltree
