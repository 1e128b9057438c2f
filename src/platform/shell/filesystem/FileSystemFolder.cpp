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

#include <algorithm>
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

FileSystemFolder::FileSystemFolder(std::string hostDir, AncestorChain ancestors)
    : hostDir_(std::move(hostDir)), chain_(std::move(ancestors)) {}

HRESULT FileSystemFolder::GetSortPrefix(LPCITEMIDLIST pidl, ItemSortPrefix* prefix) {
    // A deeper list, or a broken one, is ordered by more than its first item.
    if (!prefix || IsEmptyList(pidl) || ItemSize(reinterpret_cast<const BYTE*>(RestOfList(pidl))))
        return S_FALSE;
    const std::optional<FileSystemItem> entry = PeekFileSystemItem(FirstItem(pidl));
    if (!entry)
        return S_FALSE;
    // As CompareItems orders: folders first, then by the key's bytes. A key ends with a zero that
    // no other of its bytes is, so zeros after a short key keep its place.
    prefix->fill(0);
    (*prefix)[0] = entry->isFolder ? 0 : 1;
    const std::size_t keyBytes = std::min(entry->key.size(), prefix->size() - 1);
    std::memcpy(prefix->data() + 1, entry->key.data(), keyBytes);
    return S_OK;
}

std::string FileSystemFolder::childPath(std::string_view name) const {
    return host::JoinPath(hostDir_, name);
}

const FileSystemFolder::FileSystem& FileSystemFolder::fileSystem() {
    if (!fileSystem_) {
        struct stat info;
        const bool known = stat(hostDir_.c_str(), &info) == 0;
        fileSystem_ = FileSystem{FileSystemKindOf(hostDir_), 0, known ? info.st_dev : 0};
        if (known)
            learnDirectory(info);
    }
    return *fileSystem_;
}

void FileSystemFolder::learnDirectory(const struct stat& own) {
    if (chainHoldsSelf_)
        return;
    reachedThroughLoop_ = chain_.Holds(own.st_dev, own.st_ino);
    chain_ = chain_.Below(own.st_dev, own.st_ino);
    chainHoldsSelf_ = true;
}

const AncestorChain& FileSystemFolder::chainOfChildren() {
    fileSystem(); // looks at the directory, once
    return chain_;
}

FileSystemFolder::ChildFacts* FileSystemFolder::lookedAt(std::string_view name) const {
    if (!children_ || children_->empty())
        return nullptr;
    const auto known = children_->find(name);
    return known == children_->end() ? nullptr : &known->second;
}

FileSystemKind FileSystemFolder::kindOfChild(std::string_view name, const ChildFacts& facts) {
    const FileSystem& own = fileSystem();
    // Nothing below a remote folder is asked which file system it is on.
    if (own.kind == FileSystemKind::Remote || !facts.onOtherDevice)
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
    const bool known = fstat(fd, &own) == 0;
    const DirectoryFileSystem mounted = FileSystemOfDirectory(fd);
    fileSystem_ = FileSystem{mounted.kind, mounted.emptyDirectorySize, known ? own.st_dev : 0};
    if (known)
        learnDirectory(own);
    if (reachedThroughLoop_)
        return S_OK;
    const bool folders = flags & SHCONTF_FOLDERS;
    const bool nonFolders = flags & SHCONTF_NONFOLDERS;
    const bool hidden = flags & SHCONTF_INCLUDEHIDDEN;
    if (!folders && !nonFolders)
        return S_OK;
    // What this listing learns replaces what an earlier one did.
    auto children = std::make_unique<LookedAtChildren>();
    // Entries with a network file system, or one a process serves, mounted on them are folders
    // that are not touched: the mount table tells, where asking them could wait on a server.
    const std::string kernelPath = KernelPathOfDirectory(fd).value_or(hostDir_);
    const std::shared_ptr<const xdg::MountedFileSystems> mounts = xdg::CurrentMounts();
    std::unordered_set<std::string> networkMounts =
        NetworkMountNamesIn(kernelPath, mounts->network);
    networkMounts.merge(NetworkMountNamesIn(kernelPath, mounts->served));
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
        std::optional<ChildFacts> facts;
        if (!networkMounts.empty() && networkMounts.contains(name))
            facts = ChildFacts{.isDirectory = true, .hasSubfolder = true};
        else
            facts = factsFromEntry(fd, name, entry->d_type);
        if (facts ? !folders : !nonFolders)
            continue;
        AppendFileSystemItem(items, facts.has_value(), name);
        if (facts && (facts->links != 0 || facts->isLink || facts->hasSubfolder))
            children->emplace(name, *facts);
    }
    if (errno != 0)
        return StatusFromErrno(errno);
    children_ = std::move(children);
    return S_OK;
}

FileSystemFolder::ChildFacts FileSystemFolder::factsOfDirectory(const EntryStatus& status,
                                                                bool isLink) const {
    ChildFacts facts;
    facts.isDirectory = true;
    facts.isLink = isLink;
    facts.links = static_cast<std::uint32_t>(std::min<unsigned long>(status.links, UINT32_MAX));
    facts.onOtherDevice = fileSystem_ && status.device != fileSystem_->device;
    if (chain_.Holds(status.device, status.inode)) {
        facts.hasSubfolder = false; // it leads back: opening it shows nothing
        return facts;
    }
    // An empty directory where sizes count entries has no subfolder, whatever reading costs.
    if (!facts.onOtherDevice && fileSystem_ && fileSystem_->emptyDirectorySize != 0 &&
        status.size == fileSystem_->emptyDirectorySize)
        facts.hasSubfolder = false;
    return facts;
}

std::optional<FileSystemFolder::ChildFacts>
FileSystemFolder::factsFromEntry(int directoryFd, const char* name, unsigned char type) const {
    // On a remote file system an entry of unknown type is not asked what it is, one round trip
    // per entry: it is taken for a folder that may have subfolders.
    if (type == DT_UNKNOWN && fileSystem_ && fileSystem_->kind == FileSystemKind::Remote) {
        ChildFacts facts;
        facts.isDirectory = true;
        facts.hasSubfolder = true;
        return facts;
    }
    if (type == DT_UNKNOWN) {
        const std::optional<EntryStatus> status = StatEntry(directoryFd, name, false);
        if (!status)
            return std::nullopt;
        if (status->isDirectory)
            return factsOfDirectory(*status, false);
        if (!status->isLink)
            return std::nullopt;
        type = DT_LNK;
    }
    if (type == DT_DIR) {
        // Its link count is asked only once its subfolders are: most rows of a big folder are
        // never shown.
        ChildFacts facts;
        facts.isDirectory = true;
        return facts;
    }
    if (type == DT_LNK) {
        // A dangling link or a loop fails here and stays a non-folder.
        const std::optional<EntryStatus> status = StatEntry(directoryFd, name, true);
        if (status && status->isDirectory)
            return factsOfDirectory(*status, true);
    }
    return std::nullopt;
}

FileSystemFolder::ChildFacts FileSystemFolder::freshFacts(std::string_view name) const {
    ChildFacts facts;
    const std::string path = childPath(name);
    const std::optional<EntryStatus> entry = StatEntry(AT_FDCWD, path.c_str(), false);
    if (!entry)
        return facts;
    if (entry->isDirectory)
        return factsOfDirectory(*entry, false);
    facts.isLink = entry->isLink;
    if (facts.isLink)
        if (const std::optional<EntryStatus> target = StatEntry(AT_FDCWD, path.c_str(), true);
            target && target->isDirectory)
            return factsOfDirectory(*target, true);
    return facts;
}

void FileSystemFolder::lookAtDirectory(std::string_view name, ChildFacts& facts) const {
    if (const std::optional<EntryStatus> status =
            StatEntry(AT_FDCWD, childPath(name).c_str(), true);
        status && status->isDirectory)
        facts = factsOfDirectory(*status, facts.isLink);
}

bool FileSystemFolder::subfolderAnswerAtHand(const ChildFacts& facts) {
    if (facts.hasSubfolder || fileSystem().kind == FileSystemKind::Remote)
        return true;
    const bool onDisk = !facts.onOtherDevice && fileSystem().kind == FileSystemKind::Disk;
    switch (SubdirectoriesFromLinkCount(facts.links)) {
    case LinkCountAnswer::Yes:
        return true;
    case LinkCountAnswer::No:
        return onDisk;
    case LinkCountAnswer::Unknown:
        break;
    }
    return false;
}

HRESULT FileSystemFolder::IsSubfolderAnswerAtHand(LPCITEMIDLIST pidl) {
    const std::optional<FileSystemItem> entry = ReadFileSystemItem(FirstItem(pidl));
    if (!entry || !entry->isFolder)
        return S_OK; // answered from the item alone
    const ChildFacts* known = lookedAt(entry->name);
    if (!known)
        return fileSystem().kind == FileSystemKind::Remote ? S_OK : S_FALSE;
    return subfolderAnswerAtHand(*known) ? S_OK : S_FALSE;
}

bool FileSystemFolder::hasSubfolder(std::string_view name, ChildFacts& facts) {
    if (!facts.hasSubfolder && facts.links == 0 && fileSystem().kind != FileSystemKind::Remote)
        lookAtDirectory(name, facts); // a listed folder not looked at yet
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
    folder = MakeCounted<FileSystemFolder>(std::move(path), chainOfChildren());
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
        fileSystem(); // the children's devices are told apart from the folder's
        ChildFacts* known = lookedAt(entry->name);
        ChildFacts fresh = known ? ChildFacts{} : freshFacts(entry->name);
        ChildFacts& facts = known ? *known : fresh;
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
