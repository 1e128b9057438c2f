// Opens a trash of 100 to 10,000 entries the way the tree does: one listing, then for every item
// its name through the folder and its icon through its absolute list. The entries are read once
// per listing, so the cost per item stays flat as the trash grows.
#include "bench/FixtureRoot.h"
#include "shell/RealNamespace.h"
#include "winapi/ShlObj.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace shelltree {

namespace {

// One fixture home per size under a temporary directory.
class TrashHomes {
public:
    // A home whose trash holds `entries` files, each with its info file.
    const std::string& home(int entries) {
        auto [at, added] = homes_.try_emplace(entries);
        if (added) {
            at->second = root_.path() + "/" + std::to_string(entries);
            const std::string trash = at->second + "/.local/share/Trash";
            std::filesystem::create_directories(trash + "/files");
            std::filesystem::create_directories(trash + "/info");
            for (int i = 0; i < entries; ++i) {
                const std::string id = "report " + std::to_string(i) + ".txt";
                std::ofstream(trash + "/files/" + id);
                std::ofstream(trash + "/info/" + id + ".trashinfo")
                    << "[Trash Info]\nPath=/home/ann/report%20" << i
                    << ".txt\nDeletionDate=2024-05-01T10:20:30\n";
            }
        }
        return at->second;
    }

private:
    FixtureRoot root_{"bench-special"};
    std::map<int, std::string> homes_;
};

TrashHomes homes;

LPITEMIDLIST joined(LPCITEMIDLIST head, std::size_t headSize, LPCITEMIDLIST item) {
    WORD count;
    std::memcpy(&count, item, sizeof count);
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    auto* bytes = static_cast<BYTE*>(malloc->Alloc(headSize + count + 2));
    std::memcpy(bytes, head, headSize);
    std::memcpy(bytes + headSize, item, count);
    bytes[headSize + count] = bytes[headSize + count + 1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(bytes);
}

void BM_OpenTrash(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    setenv("HOME", homes.home(entries).c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    IShellFolder* desktop = nullptr;
    SHGetDesktopFolder(&desktop);
    LPITEMIDLIST root = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &root);
    WORD rootSize;
    std::memcpy(&rootSize, root, sizeof rootSize);
    IShellFolder* trash = nullptr;
    desktop->BindToObject(root, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&trash));

    for (auto _ : state) {
        IEnumIDList* listing = nullptr;
        trash->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &listing);
        LPITEMIDLIST item = nullptr;
        ULONG fetched = 0;
        int seen = 0;
        while (listing->Next(1, &item, &fetched) == S_OK) {
            STRRET name;
            trash->GetDisplayNameOf(item, SHGDN_NORMAL, &name);
            LPITEMIDLIST absolute = joined(root, rootSize, item);
            SHFILEINFOA info;
            SHGetFileInfoA(reinterpret_cast<LPCSTR>(absolute), 0, &info, sizeof info,
                           SHGFI_SYSICONINDEX | SHGFI_PIDL);
            benchmark::DoNotOptimize(info.iIcon);
            malloc->Free(absolute);
            malloc->Free(item);
            ++seen;
        }
        listing->Release();
        if (seen != entries)
            state.SkipWithError("the trash did not list every entry");
    }
    state.SetItemsProcessed(state.iterations() * entries);
    state.SetComplexityN(entries);
    trash->Release();
    malloc->Free(root);
    desktop->Release();
}

BENCHMARK(BM_OpenTrash)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

} // namespace shelltree

// The main of both files' benchmarks, on the real namespace.
int main(int argc, char** argv) {
    using namespace shelltree;
    InstallNamespace(&shell::RealNamespace());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
