// The recently used files, $XDG_DATA_HOME/recently-used.xbel: an XML list of
//   <bookmark href="file:///home/ann/a%20b.txt" ...><title>...</title>...</bookmark>
#pragma once

#include "shell/xdg/Environment.h"

#include <string>
#include <string_view>
#include <vector>

namespace xdg {

struct RecentEntry {
    // The local file, percent-decoded from the href and spelt as NormalPath spells it.
    std::string path;
    // The bookmark's title when it has a usable one, else the file's name.
    std::string name;
    // The bookmark gives the MIME type inode/directory.
    bool isDirectory = false;
};

// The bookmarks with local "file:" hrefs, in document order, each file once (its first bookmark),
// at most kMaxItems; others are dropped, having no file to stand for. Bookmarks completed before
// an XML error, or before elements nested deeper than kMaxXmlDepth, are kept. The text is taken
// in pieces, so that parsing needs little memory beyond the text itself.
std::vector<RecentEntry> ParseRecentFiles(std::string_view xml);

// ParseRecentFiles of $XDG_DATA_HOME/recently-used.xbel; none when it cannot be read. The file is
// parsed again only when it has changed.
std::vector<RecentEntry> ReadRecentFiles(const Environment& env);

// The entries whose file still exists.
std::vector<RecentEntry> KeepExisting(std::vector<RecentEntry> entries);

} // namespace xdg
