/*
 * Presents one host directory as a shell folder. Typed text becomes an item list in ParsePath, a
 * listing becomes a run of items in ListItems, and the item methods later decode such items and
 * join their names to hostDir_. What an item does not tell, such as whether it is a link or has
 * subfolders, is kept as ChildFacts in children_: a listing fills it for folders and links, and
 * factsOf adds other names when asked. A listing also clears children_, so a reference from
 * factsOf must not be held across one.
 */
#include "shell/FileSystemFolder.h"

#include "shell/HostProbes.h"
#include "shell/ItemEnumerator.h"
#include "shell/NameOrder.h"
#include "shell/virtual/SystemTables.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace shell {

namespace {

// Longer path texts are refused before any system call, and no folder is made for a longer host
// path: no host path can be longer (PATH_MAX).
constexpr std::size_t maxPathText = 4096;

// Follows links, so a link to a directory counts as one; a dangling link makes stat fail and gives
// false.
bool isDirectoryTarget(const std::string& path) {
    struct stat target;
    return stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
}

} // namespace

FileSystemFolder::FileSystemFolder(std::string hostDir) : hostDir_(std::move(hostDir)) {}

// The separator is added only where it is missing: "/" and "etc" give "/etc", while "/home" and
// "a" give "/home/a".
std::string FileSystemFolder::childPath(std::string_view name) const {
    std::string path = hostDir_;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

// The file system is asked once and the answer kept in remote_. ListItems overwrites it with what
// the opened directory itself reports.
bool FileSystemFolder::isRemote() {
    if (!remote_)
        remote_ = IsRemoteFileSystem(hostDir_);
    return *remote_;
}

// Resolves the text one component at a time, looking each up in the directory found before it and
// appending an item for it. For "Docs\a.txt" this gives a folder item "Docs" and then an item
// "a.txt". The list stays null on every early return, since it is built only after the last
// component is found.
HRESULT FileSystemFolder::ParsePath(std::string_view path, LPITEMIDLIST* list) {
    *list = nullptr;
    if (path.empty() || path.size() > maxPathText)
        return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    // Control characters are bytes a host name may hold: they parse where such an entry exists.
    if (path.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    // One final backslash names the same folder, and only a folder.
    const bool folderOnly = path.back() == '\\';
    // The backslash is dropped so that the loop sees no empty last component; folderOnly keeps its
    // meaning for the check on the last entry. A lone "\" becomes empty here and is refused in the
    // loop.
    if (folderOnly)
        path.remove_suffix(1);
    std::string items;
    std::string directory = hostDir_;
    while (true) {
        const std::size_t end = path.find('\\');
        const std::string_view component = path.substr(0, end);
        const bool last = end == std::string_view::npos;
        // An empty component comes from a leading or doubled backslash. The dot names are refused
        // because an item must name a real child: IsHostName rejects them when items are read
        // back.
        if (component.empty() || component == "." || component == "..")
            return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
        const std::optional<HostEntry> entry = FindHostEntry(directory, component);
        // errno must be read right after the failed lookup, before another call can change it.
        if (!entry && errno == EACCES)
            return E_ACCESSDENIED;
        // With "a\b", a missing "a" is a path that was not found, a missing "b" a file that was
        // not found.
        if (!entry)
            return HRESULT_FROM_WIN32(last ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        const bool isFolder = S_ISDIR(entry->info.st_mode) ||
                              (S_ISLNK(entry->info.st_mode) && isDirectoryTarget(entry->path));
        // A non-folder can stand only at the end, and only without a final backslash: "a.txt\b"
        // and "a.txt\" both fail here.
        if (!isFolder && (!last || folderOnly))
            return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        // The item takes the name the lookup returned, not the text that was typed.
        AppendFileSystemItem(items, isFolder, entry->name);
        if (last)
            break;
        directory = entry->path;
        path.remove_prefix(end + 1);
    }
    *list = NewList(items);
    return *list ? S_OK : E_OUTOFMEMORY;
}

// The whole directory is read before the enumerator exists, so a read error is reported here and
// later changes on disk do not alter a running enumeration.
HRESULT FileSystemFolder::EnumObjects(HWND, SHCONTF grfFlags, IEnumIDList** ppenum) {
    if (!ppenum)
        return E_POINTER;
    *ppenum = nullptr;
    std::string items;
    if (const HRESULT hr = ListItems(grfFlags, items); FAILED(hr))
        return hr;
    *ppenum = new ItemEnumerator(std::move(items));
    return S_OK;
}

// Appends one item per wanted entry and remembers what was learned about folders and links. If
// reading fails midway, items already holds the entries seen so far; EnumObjects discards them by
// returning the error.
HRESULT FileSystemFolder::ListItems(SHCONTF flags, std::string& items) {
    const DirectoryStream dir = OpenDirectoryStream(hostDir_);
    if (!dir)
        return StatusFromErrno(errno);
    const int fd = dirfd(dir.get());
    // Must come before the loop, because factsFromEntry reads remote_ to decide whether a link
    // count is worth a system call.
    remote_ = IsRemoteFileSystem(fd);
    const bool folders = flags & SHCONTF_FOLDERS;
    const bool nonFolders = flags & SHCONTF_NONFOLDERS;
    const bool hidden = flags & SHCONTF_INCLUDEHIDDEN;
    // Nothing can match, so this returns before children_ is cleared and earlier facts survive.
    if (!folders && !nonFolders)
        return S_OK;
    children_.clear(); // what this listing learns replaces what an earlier one did
    // Entries with a network file system mounted on them are folders that are not touched.
    const std::unordered_set<std::string> networkMounts =
        NetworkMountNamesIn(KernelPathOfDirectory(fd).value_or(hostDir_), CurrentNetworkMounts());
    while (true) {
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is reset each round because calls made for the previous entry may have left a value
        // behind.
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
        // Setting both facts here means that neither this loop nor a later hasSubfolder call has
        // to stat or scan the mount point.
        if (!networkMounts.empty() && networkMounts.contains(name)) {
            facts.isDirectory = true;
            facts.hasSubfolder = true;
        } else {
            // Link counts only serve the subfolder question, so they are wanted only when folders
            // are listed.
            facts = factsFromEntry(fd, name, entry->d_type, folders);
        }
        // The test uses the resolved kind, so a link to a directory is filtered as a folder and a
        // dangling link as a file.
        if (facts.isDirectory ? !folders : !nonFolders)
            continue;
        AppendFileSystemItem(items, facts.isDirectory, name);
        // A plain file has nothing to remember; a question about it is rare and answered anew.
        if (facts.isDirectory || facts.isLink)
            children_.emplace(name, facts);
    }
    return errno == 0 ? S_OK : StatusFromErrno(errno);
}

// Works relative to the open directory and uses the type readdir reported where it can, so a plain
// file of known type costs no system call. A directory costs at most one fstatat, for its link
// count, and a link costs one to look at its target.
FileSystemFolder::ChildFacts FileSystemFolder::factsFromEntry(int directoryFd, const char* name,
                                                              unsigned char type,
                                                              bool wantLinks) const {
    ChildFacts facts;
    struct stat info;
    if (type == DT_UNKNOWN) {
        if (fstatat(directoryFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return facts;
        // DT_REG stands here for everything that is neither link nor directory, since the code
        // below treats all of those alike.
        type = S_ISLNK(info.st_mode) ? DT_LNK : S_ISDIR(info.st_mode) ? DT_DIR : DT_REG;
        // The stat just made already holds the link count, so returning here saves a second call.
        if (type == DT_DIR) {
            facts.isDirectory = true;
            facts.links = info.st_nlink;
            return facts;
        }
    }
    if (type == DT_DIR) {
        facts.isDirectory = true;
        // On a remote file system the subfolder answer needs no link count.
        if (wantLinks && !remote_.value_or(false) &&
            fstatat(directoryFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            facts.links = info.st_nlink;
    } else if (type == DT_LNK) {
        facts.isLink = true;
        // A dangling link or a loop fails here and stays a non-folder.
        if (fstatat(directoryFd, name, &info, 0) == 0 && S_ISDIR(info.st_mode)) {
            facts.isDirectory = true;
            facts.links = info.st_nlink;
        }
    }
    return facts;
}

// Returns the remembered facts, or looks the name up and remembers the result. A failed lookup is
// remembered too, so the name is not tried again until a listing clears children_.
FileSystemFolder::ChildFacts& FileSystemFolder::factsOf(std::string_view name) {
    if (auto known = children_.find(name); known != children_.end())
        return known->second;
    ChildFacts facts;
    const std::string path = childPath(name);
    struct stat info;
    if (lstat(path.c_str(), &info) == 0) {
        facts.isLink = S_ISLNK(info.st_mode);
        // When the target cannot be reached, the mode is zeroed so that the directory test below
        // fails and the link counts as a non-folder.
        if (facts.isLink && stat(path.c_str(), &info) != 0)
            info.st_mode = 0;
        facts.isDirectory = S_ISDIR(info.st_mode);
        facts.links = facts.isDirectory ? info.st_nlink : 0;
    }
    return children_.emplace(std::string(name), facts).first->second;
}

// Tries the cheapest source first: the remembered answer, then a plain yes on a remote file
// system, then the link count, and a scan of the directory only when the count settles nothing.
// The result is stored in facts, so a repeated question costs nothing.
bool FileSystemFolder::hasSubfolder(std::string_view name, ChildFacts& facts) {
    if (!facts.hasSubfolder) {
        if (isRemote()) {
            facts.hasSubfolder = true;
        } else {
            switch (SubdirectoriesFromLinkCount(facts.links)) {
            case LinkCountAnswer::Yes:
                facts.hasSubfolder = true;
                break;
            case LinkCountAnswer::No:
                facts.hasSubfolder = false;
                break;
            case LinkCountAnswer::Unknown:
                facts.hasSubfolder = ScanForSubdirectory(childPath(name));
                break;
            }
        }
    }
    return *facts.hasSubfolder;
}

// Folders sort before files whatever their names; the name order decides only within one kind.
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
    // The limit includes the terminating zero, so the longest path accepted is 4095 bytes.
    if (path.size() >= maxPathText)
        return StatusFromErrno(ENAMETOOLONG);
    folder = NewFolder<FileSystemFolder>(std::move(path));
    return S_OK;
}

// Peeking skips the check of the name's characters, which ordering does not need. An item of
// another kind gives no answer rather than an arbitrary order.
std::optional<int> FileSystemFolder::compareItems(ItemBytes a, ItemBytes b) {
    const std::optional<FileSystemItem> entryA = PeekFileSystemItem(a);
    const std::optional<FileSystemItem> entryB = PeekFileSystemItem(b);
    if (!entryA || !entryB)
        return std::nullopt;
    return CompareItems(*entryA, *entryB);
}

// Collects the attributes that apply and masks them with the asked ones at the end, so extra bits
// set on the way do no harm. The disk is consulted only for the link and subfolder questions.
std::optional<SFGAOF> FileSystemFolder::attributesOfItem(ItemBytes item, SFGAOF asked) {
    const std::optional<FileSystemItem> entry = ReadFileSystemItem(item);
    if (!entry)
        return std::nullopt;
    SFGAOF attributes = SFGAO_FILESYSTEM;
    attributes |= entry->isFolder ? SFGAO_FOLDER | SFGAO_FILESYSANCESTOR : SFGAO_STREAM;
    // front() needs a non-empty name, which ReadFileSystemItem guarantees through IsHostName.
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

// Returns no text of its own: the name lies zero-terminated inside the item, so an offset into it
// is enough. The item is checked first so that the offset points at a valid name.
HRESULT FileSystemFolder::displayNameOfItem(ItemBytes item, SHGDNF, STRRET* name) {
    if (!ReadFileSystemItem(item))
        return E_INVALIDARG;
    name->uType = STRRET_OFFSET;
    name->uOffset = FileSystemItemNameOffset;
    return S_OK;
}

} // namespace shell
