#include "shell/filesystem/FileSystemFolder.h"

#include "shell/filesystem/DriveMap.h"
#include "shell/filesystem/HostProbes.h"
#include "shell/filesystem/TypedPaths.h"
#include "shell/folder/DisplayNameFlags.h"
#include "shell/folder/StrRetText.h"
#include "shell/host/FileRead.h"
#include "shell/host/Paths.h"
#include "shell/names/NameEscapes.h"
#include "shell/names/NameOrder.h"
#include "shell/xdg/SystemTables.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace shelltree {

namespace shell {

namespace {

// No folder is made for a longer host path: no host path can be longer (PATH_MAX).
constexpr std::size_t maxPathText = 4096;

} // namespace

FileSystemFolder::FileSystemFolder(std::string hostDir) : hostDir_(std::move(hostDir)) {}

std::string FileSystemFolder::childPath(std::string_view name) const {
    return host::JoinPath(hostDir_, name);
}

const FileSystemFolder::FileSystem& FileSystemFolder::fileSystem() {
    if (!fileSystem_) {
        struct stat info;
        const dev_t device = stat(hostDir_.c_str(), &info) == 0 ? info.st_dev : 0;
        fileSystem_ = FileSystem{FileSystemKindOf(hostDir_), device};
    }
    return *fileSystem_;
}

FileSystemKind FileSystemFolder::kindOfChild(std::string_view name, const ChildFacts& facts) {
    const FileSystem& own = fileSystem();
    // Nothing below a remote folder is asked which file system it is on.
    if (own.kind == FileSystemKind::Remote || facts.device == 0 || facts.device == own.device)
        return own.kind;
    return FileSystemKindOf(childPath(name));
}

HRESULT FileSystemFolder::ParsePath(std::string_view path, LPITEMIDLIST* list) {
    *list = nullptr;
    std::vector<PathEntry> entries;
    if (const HRESULT hr = ResolveRelativePath(hostDir_, path, entries); FAILED(hr))
        return hr;
    *list = NewList(ItemsOfEntries(entries));
    return *list ? S_OK : E_OUTOFMEMORY;
}

HRESULT FileSystemFolder::ListItems(SHCONTF flags, std::string& items) {
    const host::DirectoryStream dir = host::OpenDirectoryStream(hostDir_);
    if (!dir)
        return StatusFromErrno(errno);
    const int fd = dirfd(dir.get());
    struct stat own;
    fileSystem_ = FileSystem{FileSystemKindOf(fd), fstat(fd, &own) == 0 ? own.st_dev : 0};
    const bool folders = flags & SHCONTF_FOLDERS;
    const bool nonFolders = flags & SHCONTF_NONFOLDERS;
    const bool hidden = flags & SHCONTF_INCLUDEHIDDEN;
    if (!folders && !nonFolders)
        return S_OK;
    children_.reset(); // what this listing learns replaces what an earlier one did
    // Entries with a network file system, or one a process serves, mounted on them are folders
    // that are not touched: the mount table tells, where asking them could wait on a server.
    const std::string kernelPath = KernelPathOfDirectory(fd).value_or(hostDir_);
    std::unordered_set<std::string> networkMounts =
        NetworkMountNamesIn(kernelPath, *xdg::CurrentNetworkMounts());
    networkMounts.merge(NetworkMountNamesIn(kernelPath, *xdg::CurrentServedMounts()));
    while (true) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry)
            break;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (name[0] == '.' && !hidden)
            continue;
        ChildFacts facts;
        if (!networkMounts.empty() && networkMounts.contains(name)) {
            facts.isDirectory = true;
            facts.hasSubfolder = true;
        } else {
            facts = factsFromEntry(fd, name, entry->d_type, folders);
        }
        if (facts.isDirectory ? !folders : !nonFolders)
            continue;
        AppendFileSystemItem(items, facts.isDirectory, name);
        // A plain file has nothing to remember; a question about it is rare and answered anew.
        if (facts.isDirectory || facts.isLink)
            knownChildren().emplace(name, facts);
    }
    return errno == 0 ? S_OK : StatusFromErrno(errno);
}

FileSystemFolder::ChildFacts FileSystemFolder::factsFromEntry(int directoryFd, const char* name,
                                                              unsigned char type,
                                                              bool wantLinks) const {
    ChildFacts facts;
    struct stat info;
    // On a remote file system an entry of unknown type is not asked what it is, one round trip
    // per entry: it is taken for a folder that may have subfolders.
    if (type == DT_UNKNOWN && fileSystem_ && fileSystem_->kind == FileSystemKind::Remote) {
        facts.isDirectory = true;
        facts.hasSubfolder = true;
        return facts;
    }
    if (type == DT_UNKNOWN) {
        if (fstatat(directoryFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return facts;
        type = S_ISLNK(info.st_mode) ? DT_LNK : S_ISDIR(info.st_mode) ? DT_DIR : DT_REG;
        if (type == DT_DIR) {
            facts.isDirectory = true;
            facts.links = info.st_nlink;
            facts.device = info.st_dev;
            return facts;
        }
    }
    if (type == DT_DIR) {
        facts.isDirectory = true;
        // On a remote file system the subfolder answer needs no link count.
        if (wantLinks && fileSystem_ && fileSystem_->kind != FileSystemKind::Remote &&
            fstatat(directoryFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            facts.links = info.st_nlink;
            facts.device = info.st_dev;
        }
    } else if (type == DT_LNK) {
        facts.isLink = true;
        // A dangling link or a loop fails here and stays a non-folder.
        if (fstatat(directoryFd, name, &info, 0) == 0 && S_ISDIR(info.st_mode)) {
            facts.isDirectory = true;
            facts.links = info.st_nlink;
            facts.device = info.st_dev;
        }
    }
    return facts;
}

FileSystemFolder::ChildFacts& FileSystemFolder::factsOf(std::string_view name) {
    if (children_)
        if (auto known = children_->find(name); known != children_->end())
            return known->second;
    ChildFacts facts;
    const std::string path = childPath(name);
    struct stat info;
    if (lstat(path.c_str(), &info) == 0) {
        facts.isLink = S_ISLNK(info.st_mode);
        if (facts.isLink && stat(path.c_str(), &info) != 0)
            info.st_mode = 0;
        facts.isDirectory = S_ISDIR(info.st_mode);
        facts.links = facts.isDirectory ? info.st_nlink : 0;
        facts.device = facts.isDirectory ? info.st_dev : 0;
    }
    return knownChildren().emplace(std::string(name), facts).first->second;
}

FileSystemFolder::FactsMap& FileSystemFolder::knownChildren() {
    if (!children_)
        children_ = std::make_unique<FactsMap>();
    return *children_;
}

bool FileSystemFolder::hasSubfolder(std::string_view name, ChildFacts& facts) {
    if (!facts.hasSubfolder)
        facts.hasSubfolder =
            HasSubdirectory(childPath(name), kindOfChild(name, facts), facts.links);
    return *facts.hasSubfolder;
}

int FileSystemFolder::CompareItems(const FileSystemItem& a, const FileSystemItem& b) {
    if (a.isFolder != b.isFolder)
        return a.isFolder ? -1 : 1;
    return CompareKeyedNames(a.key, a.name, b.key, b.name);
}

HRESULT FileSystemFolder::bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) {
    const std::optional<FileSystemItem> entry = ReadFileSystemItem(item);
    if (!entry || !entry->isFolder)
        return E_INVALIDARG;
    std::string path = childPath(entry->name);
    if (path.size() >= maxPathText)
        return StatusFromErrno(ENAMETOOLONG);
    folder = MakeCounted<FileSystemFolder>(std::move(path));
    return S_OK;
}

std::optional<int> FileSystemFolder::compareItems(ItemBytes a, ItemBytes b) {
    const std::optional<FileSystemItem> entryA = PeekFileSystemItem(a);
    const std::optional<FileSystemItem> entryB = PeekFileSystemItem(b);
    if (!entryA || !entryB)
        return std::nullopt;
    return CompareItems(*entryA, *entryB);
}

std::optional<SFGAOF> FileSystemFolder::attributesOfItem(ItemBytes item, SFGAOF asked) {
    const std::optional<FileSystemItem> entry = ReadFileSystemItem(item);
    if (!entry)
        return std::nullopt;
    SFGAOF attributes = SFGAO_FILESYSTEM;
    attributes |= entry->isFolder ? SFGAO_FOLDER | SFGAO_FILESYSANCESTOR : SFGAO_STREAM;
    if (entry->name.front() == '.')
        attributes |= SFGAO_HIDDEN;
    // Only these two need more than the item; a file's subfolders need nothing.
    const bool asksSubfolder = entry->isFolder && (asked & SFGAO_HASSUBFOLDER);
    if (asksSubfolder || (asked & SFGAO_LINK)) {
        ChildFacts& facts = factsOf(entry->name);
        if (facts.isLink)
            attributes |= SFGAO_LINK;
        if (asksSubfolder && hasSubfolder(entry->name, facts))
            attributes |= SFGAO_HASSUBFOLDER;
    }
    return attributes & asked;
}

HRESULT FileSystemFolder::displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) {
    const std::optional<FileSystemItem> entry = ReadFileSystemItem(item);
    if (!entry)
        return E_INVALIDARG;
    // A folder under no mapped drive has no path: its items answer with their names.
    if (AsksForFullPath(flags))
        if (const std::optional<std::string> path = WindowsPathFromHostPath(childPath(entry->name)))
            return SetStrRetWhole(name, *path);
    if (AsksForFullPath(flags) || AsksForParsingNameInFolder(flags))
        return SetStrRetWhole(name, EscapeName(entry->name));
    name->uType = STRRET_OFFSET;
    name->uOffset = FileSystemItemNameOffset;
    return S_OK;
}

} // namespace shell

} // namespace shelltree
