/*
 * Answers what a folder asks about host directories: which file system they are on, whether they
 * have subdirectories, and which entry a path component means. The subdirectory answer goes from
 * cheap to dear: the file system's kind first, then the link count, and a scan only where those
 * two do not settle it. A component is looked up directly under its possible spellings before the
 * whole directory is read. FindHostEntry reports its reason through errno, so the order of calls
 * in it matters.
 */
#include "shell/filesystem/HostProbes.h"

#include "shell/filesystem/FileSystemItem.h"
#include "shell/host/FileRead.h"
#include "shell/host/Paths.h"
#include "shell/names/NameEscapes.h"
#include "shell/names/NameOrder.h"
#include "shell/xdg/NetworkFileSystems.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace shelltree {

namespace shell {

namespace {

// The name of the directory's own that the component spells: the one whose escaped form it is,
// else the one name it matches without regard to case. Nothing, with errno set, when there is
// neither or two names match it only so.
std::optional<std::string> nameSpeltBy(const std::string& dir, std::string_view component,
                                       NameSpelling spelling) {
    const host::DirectoryStream stream = host::OpenDirectoryStream(dir);
    if (!stream)
        return std::nullopt;
    const std::string folded = FoldedName(component);
    std::optional<std::string> caseMatch;
    bool twoCaseMatches = false;
    while (const dirent* entry = readdir(stream.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string spelt =
            spelling == NameSpelling::Escaped ? EscapeName(name) : std::string(name);
        // An exact spelling wins at once, even after several case matches have been seen;
        // ambiguity counts only when the scan ends without one.
        if (spelt == component)
            return std::string(name);
        if (FoldedName(spelt) == folded) {
            // With "Foo" and "FOO" in the directory, "foo" matches twice and yields nothing, while
            // "FOO" still finds its own entry.
            twoCaseMatches = twoCaseMatches || caseMatch;
            caseMatch = name;
        }
    }
    // Reaching the end of a directory does not set errno, so the reason the caller may read is set
    // here.
    errno = ENOENT;
    return twoCaseMatches ? std::nullopt : caseMatch;
}

FileSystemKind kindOfMagic(unsigned long magic) {
    if (xdg::IsNetworkFileSystemMagic(magic))
        return FileSystemKind::Remote;
    switch (magic) {
    case SYSFS_MAGIC:
    case PROC_SUPER_MAGIC:
    case TMPFS_MAGIC: // devtmpfs too
    case RAMFS_MAGIC:
        return FileSystemKind::InMemory;
    default:
        return FileSystemKind::Disk;
    }
}

} // namespace

HRESULT StatusFromErrno(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return E_ACCESSDENIED;
    // A component that is no directory, or a loop of links, is reported like a missing path: no
    // directory can be reached there.
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    case ENAMETOOLONG:
        return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    case ENOMEM:
        return E_OUTOFMEMORY;
    default:
        return E_FAIL;
    }
}

FileSystemKind FileSystemKindOf(const std::string& path) {
    struct statfs info;
    return statfs(path.c_str(), &info) == 0 ? kindOfMagic(static_cast<unsigned long>(info.f_type))
                                            : FileSystemKind::Disk;
}

DirectoryFileSystem FileSystemOfDirectory(int directoryFd) {
    struct statfs info;
    if (fstatfs(directoryFd, &info) != 0)
        return {FileSystemKind::Disk, 0};
    return {kindOfMagic(static_cast<unsigned long>(info.f_type)),
            info.f_type == TMPFS_MAGIC ? 40u : 0u};
}

std::optional<EntryStatus> StatEntry(int directoryFd, const char* name, bool follow) {
    struct statx info;
    // The file system may leave out fields it was asked for, so the mask is checked: without a
    // type there is no answer, while a missing link count or size becomes 0, which stands for
    // unknown.
    if (statx(directoryFd, name, follow ? 0 : AT_SYMLINK_NOFOLLOW,
              STATX_TYPE | STATX_INO | STATX_NLINK | STATX_SIZE, &info) != 0 ||
        !(info.stx_mask & STATX_TYPE))
        return std::nullopt;
    const bool isDirectory = S_ISDIR(info.stx_mode);
    return EntryStatus{isDirectory,
                       S_ISLNK(info.stx_mode),
                       isDirectory && (info.stx_mask & STATX_NLINK) ? info.stx_nlink : 0,
                       makedev(info.stx_dev_major, info.stx_dev_minor),
                       info.stx_ino,
                       info.stx_mask & STATX_SIZE ? info.stx_size : 0};
}

bool ScanForSubdirectory(const std::string& path, bool countLinks) {
    const host::DirectoryStream dir = host::OpenDirectoryStream(path);
    if (!dir)
        return true;
    const int fd = dirfd(dir.get());
    while (const dirent* entry = readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (entry->d_type == DT_DIR)
            return true;
        // An entry known to be a link costs a status call only where links count. One of unknown
        // type always needs the call, and the flag then keeps a link to a directory from passing
        // for a real subdirectory.
        const bool follow = countLinks && entry->d_type == DT_LNK;
        if (follow || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            if (fstatat(fd, entry->d_name, &info, countLinks ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISDIR(info.st_mode))
                return true;
        }
    }
    return false;
}

// On file systems that keep the count, a directory has one link from its parent, one from its own
// "." and one from the ".." of each subdirectory: 5 links mean 3 subdirectories.
LinkCountAnswer SubdirectoriesFromLinkCount(unsigned long links) {
    if (links > 2)
        return LinkCountAnswer::Yes;
    if (links == 2)
        return LinkCountAnswer::No;
    return LinkCountAnswer::Unknown;
}

bool HasSubdirectory(const std::string& path, FileSystemKind kind, unsigned long links) {
    if (kind == FileSystemKind::Remote)
        return true;
    switch (SubdirectoriesFromLinkCount(links)) {
    case LinkCountAnswer::Yes:
        return true;
    case LinkCountAnswer::No:
        // Only a disk answers from the count alone: reading costs a round trip there.
        if (kind == FileSystemKind::Disk)
            return false;
        break;
    case LinkCountAnswer::Unknown:
        break;
    }
    // In memory, a count of 2 still leads here, because it says nothing of symbolic links to
    // directories, which are counted there. On a disk only an unknown count gets this far, and
    // links are left out.
    return ScanForSubdirectory(path, kind == FileSystemKind::InMemory);
}

bool DirectoryHasSubdirectory(const std::string& path) {
    // The kind comes first so that a remote directory is answered without a stat of it. One whose
    // status cannot be had is said to have no subdirectory.
    const FileSystemKind kind = FileSystemKindOf(path);
    if (kind == FileSystemKind::Remote)
        return true;
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    return HasSubdirectory(path, kind, info.st_nlink);
}

std::optional<HostEntry> FindHostEntry(const std::string& dir, std::string_view component,
                                       NameSpelling spelling) {
    HostEntry entry;
    // Whether the name is an entry of dir, which entry then describes; errno tells why not.
    auto exists = [&](std::string name) {
        entry.path = host::JoinPath(dir, name);
        entry.name = std::move(name);
        return lstat(entry.path.c_str(), &entry.info) == 0;
    };
    // When the unescaped name is no host name, lstat is never called; presetting errno keeps the
    // test for EACCES from seeing a value left by an earlier call.
    errno = ENOENT;
    // The name the escapes spell, then the component as written: the spelling a name holding a
    // private-use character had before such characters were escaped in turn.
    const std::string unescaped =
        spelling == NameSpelling::Escaped ? UnescapeName(component) : std::string(component);
    if (IsHostName(unescaped) && exists(unescaped))
        return entry;
    // The directory may not be searched, so another spelling would fail the same way. Returning
    // now also keeps EACCES for the caller, which the scan could replace with ENOENT.
    if (errno == EACCES)
        return std::nullopt;
    if (unescaped != component && IsHostName(component)) {
        if (exists(std::string(component)))
            return entry;
        if (errno == EACCES)
            return std::nullopt;
    }
    // The last resort, as it reads the directory. The name found is looked up again to fill in the
    // entry, and that fails if it has vanished meanwhile.
    if (std::optional<std::string> name = nameSpeltBy(dir, component, spelling);
        name && exists(*name))
        return entry;
    return std::nullopt;
}

std::optional<std::string> KernelPathOfDirectory(int directoryFd) {
    const std::string link = "/proc/self/fd/" + std::to_string(directoryFd);
    char path[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), path, sizeof path);
    // readlink adds no NUL and cuts a long target silently, so a full buffer counts as a failure.
    // A result that does not start with "/" is no absolute path.
    if (length <= 0 || length == static_cast<ssize_t>(sizeof path) || path[0] != '/')
        return std::nullopt;
    return std::string(path, static_cast<std::size_t>(length));
}

std::unordered_set<std::string> NetworkMountNamesIn(std::string_view dir,
                                                    const std::vector<xdg::NetworkMount>& mounts) {
    // The root becomes an empty string, so that "/mnt" passes the tests below with its slash at
    // index 0 and gives "mnt".
    while (!dir.empty() && dir.back() == '/')
        dir.remove_suffix(1);
    std::unordered_set<std::string> names;
    for (const xdg::NetworkMount& mount : mounts) {
        const std::string_view point = mount.mountPoint;
        // The slash must follow directly: for "/home", the mount "/home2/x" shares the prefix but
        // is rejected at the "2".
        if (point.size() <= dir.size() + 1 || !point.starts_with(dir) || point[dir.size()] != '/')
            continue;
        const std::string_view name = point.substr(dir.size() + 1);
        // This also drops deeper mounts: below "/mnt", "/mnt/a/b" leaves "a/b", which holds a
        // slash and is no entry of the directory.
        if (IsHostName(name))
            names.emplace(name);
    }
    return names;
}

} // namespace shell

} // namespace shelltree
