// The folders the shell tree benchmarks open, made on disk once per run under TMPDIR.
#pragma once

#include "bench/FixtureRoot.h"

#include <memory>
#include <string>
#include <vector>

namespace shelltree {

// Under one temporary directory: "<n>" holding n entries, half of them folders, with names of
// 12 characters in no particular order; "bare<n>" holding n files named without an extension
// ("f000001"); "deep", a chain of chainDepth folders ("lv01" to "lv30"), each level with a few
// other folders and files beside the next one; and a file, "notes.txt", so that showing the root
// already loads what every file's icon needs once per process (the MIME database, the theme's file
// icons).
class BenchFolders {
public:
    static constexpr int chainDepth = 30;

    // Makes the folders of the sizes, the bare folders and the chain under a new directory in
    // TMPDIR, removed with them when the process ends; throws when the file system refuses.
    explicit BenchFolders(const std::vector<int>& sizes, const std::vector<int>& bareSizes = {});
    // The same under a new directory in parent.
    BenchFolders(const std::string& parent, const std::vector<int>& sizes,
                 const std::vector<int>& bareSizes = {});
    // Attaches to folders another process made: nothing is made, nothing removed.
    static BenchFolders Existing(std::string root);
    ~BenchFolders();
    BenchFolders(BenchFolders&& other) noexcept;
    BenchFolders(const BenchFolders&) = delete;
    BenchFolders& operator=(const BenchFolders&) = delete;
    BenchFolders& operator=(BenchFolders&&) = delete;

    const std::string& Root() const { return FRoot; }
    std::string Folder(int entries) const { return FRoot + "/" + FolderName(entries); }
    std::string BareFolder(int entries) const { return FRoot + "/" + BareFolderName(entries); }
    static std::string FolderName(int entries) { return std::to_string(entries); }
    static std::string BareFolderName(int entries) { return "bare" + std::to_string(entries); }
    // The host directories the walk down the chain lists: "deep" and every level above the last.
    std::vector<std::string> ChainListings() const;
    // The chain's last level as the shell writes it, with C: mapped on Root().
    static std::string ChainTarget();

private:
    explicit BenchFolders(std::string root) : FRoot(std::move(root)) {}
    BenchFolders(std::unique_ptr<FixtureRoot> owned, const std::vector<int>& sizes,
                 const std::vector<int>& bareSizes);

    std::unique_ptr<FixtureRoot> FOwned; // none for folders another process made
    std::string FRoot;
};

} // namespace shelltree
