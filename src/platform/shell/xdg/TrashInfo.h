// The ".trashinfo" file that records where a trashed file came from:
//   [Trash Info]
//   Path=/home/ann/a%20b.txt
//   DeletionDate=2024-05-01T10:20:30
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shelltree {

namespace xdg {

struct TrashInfo {
    // The original location, percent-decoded. Absolute for the home trash; relative to the top
    // directory of the volume for a trash on another volume.
    std::string path;
    // "YYYY-MM-DDThh:mm:ss" in local time; empty when missing or malformed.
    std::string deletionDate;
};

// Nothing without a [Trash Info] group holding a Path that decodes to a non-empty path free of
// NUL bytes and within the path cap.
std::optional<TrashInfo> ParseTrashInfo(std::string_view text);

} // namespace xdg

} // namespace shelltree
