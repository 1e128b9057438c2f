// A folder over one host directory. Its items are FileSystemItem; it learns what it can about its
// children while listing them (kind, link count), so that attribute queries and binds that follow
// need no further system call.
#pragma once

#include "shell/filesystem/FileSystemItem.h"
#include "shell/filesystem/HostProbes.h"
#include "shell/folder/FolderBase.h"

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
    // Binding costs nothing: the directory is first opened by EnumObjects.
    explicit FileSystemFolder(std::string hostDir);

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
    // What the folder knows about one child.
    // The flags share a word, so that an entry of the map fits a smaller heap chunk.
    struct ChildFacts {
        unsigned long links = 0;  // of the directory; 0 while unknown
        dev_t device = 0;         // of the directory; 0 while unknown
        bool isDirectory = false; // symbolic links to directories included
        bool isLink = false;
        std::optional<bool> hasSubfolder; // once answered
    };
    static_assert(sizeof(ChildFacts) == 24);
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    ChildFacts factsFromEntry(int directoryFd, const char* name, unsigned char type,
                              bool wantLinks) const;
    using FactsMap = std::unordered_map<std::string, ChildFacts, NameHash, std::equal_to<>>;

    ChildFacts& factsOf(std::string_view name);
    FactsMap& knownChildren();
    bool hasSubfolder(std::string_view name, ChildFacts& facts);
    // The file system of the folder, and that of a child, which differs only below a mount point
    // or across a link.
    struct FileSystem {
        FileSystemKind kind;
        dev_t device;
    };
    const FileSystem& fileSystem();
    FileSystemKind kindOfChild(std::string_view name, const ChildFacts& facts);
    std::string childPath(std::string_view name) const;

    const std::string hostDir_;
    std::optional<FileSystem> fileSystem_; // once known
    // Made on first use: most folders are bound for a question or two and never listed.
    std::unique_ptr<FactsMap> children_;
};

} // namespace shell

} // namespace shelltree
