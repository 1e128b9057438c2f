// The recently used files, $XDG_DATA_HOME/recently-used.xbel: an XML list of
//   <bookmark href="file:///home/ann/a%20b.txt" ...><title>...</title>...</bookmark>
#pragma once

#include "shell/xdg/Environment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace xdg {

struct RecentEntry {
    // The local file, percent-decoded from the href and spelt as NormalPath spells it.
    std::string path;
    // The bookmark's title when it has a usable one, else the file's name.
    std::string name;
    // The bookmark gives the MIME type inode/directory.
    bool isDirectory = false;
    // When the file was last visited or modified, the later of the two, in microseconds since
    // 1970; 0 when the bookmark tells neither.
    std::int64_t time = 0;
};

// The bookmarks with local "file:" hrefs, in document order, each file once (its first bookmark);
// others are dropped, having no file to stand for. The cap on the file's size bounds how many.
// Bookmarks completed before an XML error, or before elements nested deeper than kMaxXmlDepth,
// are kept. The text is taken in pieces, so that parsing needs little memory beyond the text
// itself and its entries.
std::vector<RecentEntry> ParseRecentFiles(std::string_view xml);

// $XDG_DATA_HOME/recently-used.xbel; nothing without a data home.
std::optional<std::string> RecentFilesPath(const Environment& env);
// ParseRecentFiles of that file; none when it cannot be read.
std::vector<RecentEntry> ReadRecentFiles(const Environment& env);

// The entries whose file still exists.
std::vector<RecentEntry> KeepExisting(std::vector<RecentEntry> entries);

// The indexes of the count latest of the times, in increasing order. Of equal times the later
// index counts as the newer, as a history adds its newest entries at its end.
std::vector<std::size_t> NewestIndexes(const std::vector<std::int64_t>& times, std::size_t count);

} // namespace xdg

} // namespace shelltree
