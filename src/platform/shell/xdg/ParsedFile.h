// What the readers made of files, kept for as long as each file stays the same (device, inode,
// size and modification time), so that listing a folder again parses none of its files again.
#pragma once

#include "shell/host/FileRead.h"
#include "shell/host/FileStamp.h"

#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

namespace shelltree {

namespace xdg {

template <class Parsed> class ParsedFiles {
public:
    // Files larger than maxBytes are refused. What is kept stands for at most keptBytes of files
    // (each parse takes a few times its file's size); beyond that the kept parses are let go.
    ParsedFiles(std::size_t maxBytes, std::size_t keptBytes)
        : maxBytes_(maxBytes), keptBytes_(keptBytes) {}

    // What parse (called with the text) makes of the regular file at the path, symbolic links
    // followed; context names whatever else the parse depends on (a locale). Nothing parsed when
    // the file is missing, unreadable, not a regular file or longer than the cap.
    template <class Parse>
    Parsed Read(const std::string& path, std::string_view context, Parse&& parse) {
        const host::FileDescriptor fd = host::OpenRegularFile(path);
        struct stat info {};
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 ||
            static_cast<std::size_t>(info.st_size) > maxBytes_)
            return {};
        const host::FileStamp stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
        std::lock_guard lock(mutex_);
        if (const auto kept = files_.find(path);
            kept != files_.end() && kept->second.stamp == stamp && kept->second.context == context)
            return kept->second.parsed;
        const std::optional<std::string> text = host::ReadFromStart(fd.get(), maxBytes_);
        if (!text)
            return {}; // tried again next time
        Parsed parsed = parse(std::string_view(*text));
        if (const auto before = files_.find(path); before != files_.end()) {
            keptSize_ -= before->second.size;
            files_.erase(before);
        }
        if (keptSize_ + text->size() > keptBytes_) {
            files_.clear();
            keptSize_ = 0;
        }
        files_.emplace(path, Kept{stamp, std::string(context), text->size(), parsed});
        keptSize_ += text->size();
        return parsed;
    }

private:
    struct Kept {
        host::FileStamp stamp;
        std::string context;
        std::size_t size; // of the text parsed
        Parsed parsed;
    };

    const std::size_t maxBytes_;
    const std::size_t keptBytes_;
    std::mutex mutex_;
    std::unordered_map<std::string, Kept> files_; // by path
    std::size_t keptSize_ = 0;                    // the sum of their sizes
};

} // namespace xdg

} // namespace shelltree
