#include "shell/host/FileStamp.h"

namespace shelltree {

namespace host {

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

} // namespace host

} // namespace shelltree
