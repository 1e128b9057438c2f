#include "shell/host/FileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltree {

namespace host {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor OpenRegularFile(const std::string& path) {
    struct stat info {};
    // Checked before opening, since opening a FIFO for reading blocks until a writer comes.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return FileDescriptor(-1);
    // O_NONBLOCK keeps the open from hanging should the file be swapped for a FIFO meanwhile;
    // the second check on the descriptor then refuses it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return FileDescriptor(-1);
    return fd;
}

std::optional<std::string> ReadFromStart(int fd, std::size_t maxBytes) {
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return std::nullopt;
    // Files under /proc report a size of 0, so the cap is enforced on what is actually read.
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (got == 0)
            return content;
        if (content.size() + static_cast<std::size_t>(got) > maxBytes)
            return std::nullopt;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    const FileDescriptor fd = OpenRegularFile(path);
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0)
        return std::nullopt;
    // A size over the cap is refused without reading; a size of 0 may still hold something.
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        return std::nullopt;
    return ReadFromStart(fd.get(), maxBytes);
}

void DirectoryCloser::operator()(DIR* dir) const {
    ::closedir(dir);
}

DirectoryStream OpenDirectoryStream(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    DirectoryStream dir(::fdopendir(fd));
    if (!dir) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return dir;
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> ListDirectory(const std::string& dir, std::size_t maxEntries) {
    std::vector<std::string> names;
    const DirectoryStream handle = OpenDirectoryStream(dir);
    if (!handle)
        return names;
    while (names.size() < maxEntries) {
        const dirent* entry = ::readdir(handle.get());
        if (entry == nullptr)
            break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

} // namespace host

} // namespace shelltree
