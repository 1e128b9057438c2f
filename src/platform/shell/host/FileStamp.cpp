/*
 * Reads a file's identity, size and modification time through the host's stat, and can flatten the
 * stamps of several paths into one text to be compared as a whole.
 */
#include "shell/host/FileStamp.h"

namespace shelltree {

namespace host {

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

std::string StampsText(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        text += path;
        // A path that stat refuses leaves a line with the path alone, so a file that appears or
        // goes changes the text.
        if (const std::optional<FileStamp> stamp = StampOf(path))
            for (const long long field :
                 {static_cast<long long>(stamp->device), static_cast<long long>(stamp->inode),
                  static_cast<long long>(stamp->size),
                  static_cast<long long>(stamp->modified.tv_sec),
                  static_cast<long long>(stamp->modified.tv_nsec)})
                text += ' ' + std::to_string(field);
        text += '\n';
    }
    return text;
}

} // namespace host

} // namespace shelltree
