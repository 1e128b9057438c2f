#include "shell/xdg/Bookmarks.h"
#include "shell/xdg/Limits.h"
#include "shell/xdg/NameChecks.h"

#include "Require.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<xdg::Bookmark> bookmarks = xdg::ParseBookmarks(AsText(data, size));
    REQUIRE(bookmarks.size() <= xdg::kMaxItems);
    std::set<std::string> paths;
    for (const xdg::Bookmark& bookmark : bookmarks) {
        REQUIRE(xdg::IsValidPath(bookmark.path));
        REQUIRE(paths.insert(bookmark.path).second);
        REQUIRE(!bookmark.name.empty());
        REQUIRE(bookmark.name.find('\0') == std::string::npos);
    }
    return 0;
}
