// The parse of one file, kept for as long as the file stays the same (device, inode, size and
// modification time), so that listing a folder again does not parse its file again.
#pragma once

#include "shell/xdg/FileRead.h"
#include "shell/xdg/FileStamp.h"

#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace xdg {

template <class Parsed> class ParsedFile {
public:
    using Parser = Parsed (*)(std::string_view);

    ParsedFile(Parser parse, std::size_t maxBytes) : parse_(parse), maxBytes_(maxBytes) {}

    // What the parser made of the regular file at the path (symbolic links followed); nothing
    // parsed when it is missing, unreadable, not a regular file or longer than the cap.
    Parsed Read(const std::string& path) {
        const FileDescriptor fd = OpenRegularFile(path);
        struct stat info {};
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 ||
            static_cast<std::size_t>(info.st_size) > maxBytes_)
            return {};
        const FileStamp stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
        std::lock_guard lock(mutex_);
        if (!(read_ && path_ == path && stamp_ == stamp)) {
            const std::optional<std::string> text = ReadFromStart(fd.get(), maxBytes_);
            parsed_ = text ? parse_(*text) : Parsed{};
            // A file that could not be read is tried again next time.
            read_ = text.has_value();
            path_ = path;
            stamp_ = stamp;
        }
        return parsed_;
    }

private:
    const Parser parse_;
    const std::size_t maxBytes_;
    std::mutex mutex_;
    bool read_ = false;
    std::string path_;
    FileStamp stamp_{};
    Parsed parsed_{};
};

} // namespace xdg
