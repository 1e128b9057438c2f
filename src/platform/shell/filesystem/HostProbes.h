// Questions put to the host file system without reading any file or opening anything but a
// directory.
#pragma once

#include "shell/xdg/Mounts.h"
#include "winapi/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_set>
#include <vector>

namespace shelltree {

namespace shell {

// The status for an errno value of a failed directory access.
HRESULT StatusFromErrno(int error);
// What asking a file system costs. A disk keeps link counts; an in-memory file system (sysfs,
// procfs, tmpfs, devtmpfs, ramfs) reads a directory without any disk or network round trip; on a
// network or FUSE file system every call may be a round trip or may hang.
enum class FileSystemKind { Disk, InMemory, Remote };
FileSystemKind FileSystemKindOf(const std::string& path);
// The file system of an open directory, from one look: its kind and, where directory sizes count
// their entries (tmpfs: 40 bytes, and 20 more per entry), the size of an empty directory; 0 where
// a directory's size tells nothing.
struct DirectoryFileSystem {
    FileSystemKind kind;
    std::uint32_t emptyDirectorySize;
};
DirectoryFileSystem FileSystemOfDirectory(int directoryFd);
// What a listing asks of an entry: its type, and of a directory its link count, device, inode (to
// tell a directory it leads back to) and size.
struct EntryStatus {
    bool isDirectory;
    bool isLink;
    unsigned long links;
    dev_t device;
    ino_t inode;
    std::uint64_t size;
};
// The status of an entry of an open directory, of a symbolic link's target where follow, asking
// the file system for those fields alone; nothing when it fails (a dangling link, a loop).
std::optional<EntryStatus> StatEntry(int directoryFd, const char* name, bool follow);
// One early-exiting scan of a directory for a subdirectory (hidden ones count, symbolic links to
// directories where asked). A directory that cannot be read might have some, so it answers true.
bool ScanForSubdirectory(const std::string& path, bool countLinks);
// Whether a directory has a subfolder as its listing would show: read on an in-memory file system,
// so that symbolic links to folders count; on a disk from its link count where that tells, else
// by a scan for real subdirectories; true without touching it on a remote file system.
bool HasSubdirectory(const std::string& path, FileSystemKind kind, unsigned long links);
// The same for a directory not yet looked at.
bool DirectoryHasSubdirectory(const std::string& path);
// The path the kernel gives an open directory, as mount tables spell it whatever links or repeated
// slashes the path it was opened by held; nothing when the process cannot tell.
std::optional<std::string> KernelPathOfDirectory(int directoryFd);
// The names of a directory's entries on which one of the mounts is mounted (network file systems,
// or those a process serves): asking them anything may wait on a slow or dead server.
std::unordered_set<std::string> NetworkMountNamesIn(std::string_view dir,
                                                    const std::vector<xdg::NetworkMount>& mounts);

// An entry of a host directory, found by a path component.
struct HostEntry {
    std::string name;
    std::string path;
    struct stat info; // of the entry itself, not of what a link points at
};
// How a path component spells a name: a Windows path's (EscapeName) or the host's own bytes.
enum class NameSpelling { Escaped, Host };
// The entry a path component names in a directory: the one its escapes spell where it exists,
// else the component as written, else the one entry whose name matches it without regard to
// case. Nothing, with errno set, when there is none, or two that differ only in case.
std::optional<HostEntry> FindHostEntry(const std::string& dir, std::string_view component,
                                       NameSpelling spelling);
// The subdirectory answer a directory's link count gives: > 2 yes, 2 no; 1 (no count kept) and
// 0 (unknown) need a scan.
enum class LinkCountAnswer { Yes, No, Unknown };
LinkCountAnswer SubdirectoriesFromLinkCount(unsigned long links);

} // namespace shell

} // namespace shelltree
