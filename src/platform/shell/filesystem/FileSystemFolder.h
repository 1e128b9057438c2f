// A folder over one host directory. Its items are FileSystemItem; it learns what it can about its
// children while listing them (kind, link count), so that attribute queries and binds that follow
// need no further system call.
#pragma once

#include "shell/filesystem/AncestorChain.h"
#include "shell/filesystem/FileSystemItem.h"
#include "shell/filesystem/HostProbes.h"
#include "shell/folder/FolderBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>

namespace shelltree {

namespace shell {

class FileSystemFolder final : public FolderBase {
public:
    // Binding costs nothing: the directory is first opened by EnumObjects. A folder whose
    // directory is one of the ancestors it was reached through lists nothing, and none of its
    // children that leads back so has subfolders: every walk down the tree ends there.
    explicit FileSystemFolder(std::string hostDir, AncestorChain ancestors = {});

    // The kind (folders first) and the first bytes of the name's key, for a one-item list of a
    // file-system item.
    HRESULT GetSortPrefix(LPCITEMIDLIST pidl, ItemSortPrefix* prefix) override;
    // At hand for a file, and for a folder whose listing settled it or whose link count tells.
    HRESULT IsSubfolderAnswerAtHand(LPCITEMIDLIST pidl) override;

    const std::string& hostDir() const { return hostDir_; }

    // A typed relative path ("dir\sub", "dir/sub", "\" and ":" in names escaped) to a relative
    // list; it cannot leave the folder.
    HRESULT ParsePath(std::string_view path, LPITEMIDLIST* list) override;
    // Reads the whole directory now: an unreadable or vanished one fails here.
    HRESULT ListItems(SHCONTF flags, std::string& items) override;

    static int CompareItems(const FileSystemItem& a, const FileSystemItem& b);

    std::optional<std::string> listedDirectory() override { return hostDir_; }

protected:
    HRESULT bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) override;
    std::optional<int> compareItems(ItemBytes a, ItemBytes b) override;
    std::optional<SFGAOF> attributesOfItem(ItemBytes item, SFGAOF asked) override;
    HRESULT displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) override;

private:
    // What the folder knows about one child: a directory (a symbolic link to one included) or any
    // entry looked at anew.
    struct ChildFacts {
        std::uint32_t links = 0; // of the directory, at most 2^32 - 1; 0 while not looked at
        bool isDirectory = false;
        bool isLink = false;              // the entry itself is a symbolic link
        bool onOtherDevice = false;       // below a mount point or across a link
        std::optional<bool> hasSubfolder; // once answered
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    // The children a listing learned more of than their items tell: directories it looked at
    // (links to directories, entries of a file system that gives no types) and those with a
    // network file system on them. A plain directory is looked at once it is asked about, as a
    // view asks about the rows it shows: most folders keep nothing here.
    using LookedAtChildren = std::unordered_map<std::string, ChildFacts, NameHash, std::equal_to<>>;

    // The listing's facts of a child, nullptr for one it kept none of.
    ChildFacts* lookedAt(std::string_view name) const;
    // A child directory of the listing as its entry and status tell, or nothing for an entry that
    // is no directory: a plain file has nothing to remember, a question about it is rare and is
    // answered anew.
    std::optional<ChildFacts> factsFromEntry(int directoryFd, const char* name,
                                             unsigned char type) const;
    // The facts of a child the listing did not keep, looked at now; none for one that is gone.
    ChildFacts freshFacts(std::string_view name) const;
    // Fills in the status of a listed child directory that the listing did not look at.
    void lookAtDirectory(std::string_view name, ChildFacts& facts) const;
    bool hasSubfolder(std::string_view name, ChildFacts& facts);
    // Whether hasSubfolder answers without a system call.
    bool subfolderAnswerAtHand(const ChildFacts& facts);
    // The file system of the folder, and that of a child, which differs only below a mount point
    // or across a link.
    struct FileSystem {
        FileSystemKind kind;
        std::uint32_t emptyDirectorySize; // 0 where sizes tell nothing
        dev_t device;
    };
    const FileSystem& fileSystem();
    // Takes in the folder's own directory once: whether it is one of the ancestors, and the chain
    // its children get.
    void learnDirectory(const struct stat& own);
    const AncestorChain& chainOfChildren();
    FileSystemKind kindOfChild(std::string_view name, const ChildFacts& facts);
    std::string childPath(std::string_view name) const;
    // The facts of a child directory from its status, with what the status already answers (a
    // directory of the chain has no subfolders).
    ChildFacts factsOfDirectory(const EntryStatus& status, bool isLink) const;

    // First, so that they take no room beside the reference count.
    bool chainHoldsSelf_ = false;     // chain_ holds the folder's own directory
    bool reachedThroughLoop_ = false; // its directory is an ancestor's
    const std::string hostDir_;
    std::optional<FileSystem> fileSystem_; // once known
    // The ancestors, and once the folder has looked at its directory, that directory before them.
    AncestorChain chain_;
    // Made by a listing: most folders are bound for a question or two and never listed.
    std::unique_ptr<LookedAtChildren> children_;
};

} // namespace shell

} // namespace shelltree
