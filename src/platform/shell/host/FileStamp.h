// What a file was when it was read: a rewrite, a replacement or a touch changes one of these.
#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace shelltree {

namespace host {

struct FileStamp {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// The stamp of the file at the path (symbolic links followed); nothing when there is none.
std::optional<FileStamp> StampOf(const std::string& path);
// The stamps of the files as one text: equal texts, equal stamps (a file that is missing
// included).
std::string StampsText(const std::vector<std::string>& paths);

} // namespace host

} // namespace shelltree
