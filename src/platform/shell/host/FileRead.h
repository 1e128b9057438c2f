// The one way the readers touch files: never opening anything but a regular file, never reading
// more than a cap, never blocking on a FIFO or a device.
#pragma once

#include "shell/host/Limits.h"

#include <cstddef>
#include <dirent.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace shelltree {

namespace host {

// An open file descriptor, closed with its owner; negative for none.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // The descriptor held before goes with other.
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileDescriptor();
    int get() const { return fd_; }

private:
    int fd_;
};

// A regular file (symbolic links followed) open for reading, or none when there is no such file
// or it cannot be opened.
FileDescriptor OpenRegularFile(const std::string& path);

// The whole content of an open file from its first byte; nothing when it cannot be read or holds
// more than maxBytes.
std::optional<std::string> ReadFromStart(int fd, std::size_t maxBytes = kMaxFileBytes);

// The whole content of a regular file (symbolic links followed). Nothing when it is missing,
// unreadable, not a regular file, or longer than maxBytes.
std::optional<std::string> ReadRegularFile(const std::string& path,
                                           std::size_t maxBytes = kMaxFileBytes);

// A directory open for listing, closed with the pointer.
struct DirectoryCloser {
    void operator()(DIR* dir) const;
};
using DirectoryStream = std::unique_ptr<DIR, DirectoryCloser>;
// Opens a directory for listing, or null with errno set; never opens anything else, never blocks.
DirectoryStream OpenDirectoryStream(const std::string& path);

// Whether something exists at the path (symbolic links followed; a dangling link does not).
bool PathExists(const std::string& path);

// Whether the path names a directory (symbolic links followed).
bool IsDirectory(const std::string& path);

// The names in the directory but "." and "..", in directory order, at most maxEntries (so 1 tells
// whether it is empty with a single read). None when it cannot be listed.
std::vector<std::string> ListDirectory(const std::string& dir, std::size_t maxEntries = kMaxItems);

} // namespace host

} // namespace shelltree
