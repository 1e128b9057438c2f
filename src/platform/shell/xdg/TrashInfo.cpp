/*
 * Reads the text of one info file into the original path and the deletion date. The path is
 * required and decides whether there is a result at all; the date is optional and is dropped on
 * its own when malformed.
 */
#include "shell/xdg/TrashInfo.h"

#include "shell/host/Limits.h"
#include "shell/xdg/KeyFile.h"
#include "shell/xdg/PercentDecoding.h"

namespace shelltree {

namespace xdg {

namespace {

// Compares the shape only: "d" stands for a digit and the other characters for themselves.
bool IsDeletionDate(std::string_view date) {
    constexpr std::string_view pattern = "dddd-dd-ddTdd:dd:dd";
    if (date.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool ok =
            pattern[i] == 'd' ? date[i] >= '0' && date[i] <= '9' : date[i] == pattern[i];
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

std::optional<TrashInfo> ParseTrashInfo(std::string_view text) {
    const std::vector<KeyFileGroup> groups = ParseKeyFile(text);
    const KeyFileGroup* group = FindGroup(groups, "Trash Info");
    if (group == nullptr)
        return std::nullopt;
    const std::optional<std::string_view> encoded = group->Raw("Path");
    if (!encoded)
        return std::nullopt;
    // Length and NUL bytes are judged on the decoded path, since "%00" looks harmless while still
    // encoded.
    std::optional<std::string> path = PercentDecode(*encoded);
    if (!path || path->empty() || path->size() > host::kMaxPathBytes ||
        path->find('\0') != std::string::npos)
        return std::nullopt;
    TrashInfo info{std::move(*path), {}};
    if (std::optional<std::string_view> date = group->Raw("DeletionDate");
        date && IsDeletionDate(*date))
        info.deletionDate = *date;
    return info;
}

} // namespace xdg

} // namespace shelltree
