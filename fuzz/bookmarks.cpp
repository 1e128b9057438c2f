#include "Bookmarks.h"
#include "Limits.h"
#include "Text.h"

#include "Require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<xdg::Bookmark> bookmarks = xdg::ParseBookmarks(AsText(data, size));
    REQUIRE(bookmarks.size() <= xdg::kMaxItems);
    for (const xdg::Bookmark& bookmark : bookmarks) {
        REQUIRE(xdg::IsValidPath(bookmark.path));
        REQUIRE(!bookmark.name.empty());
        REQUIRE(bookmark.name.find('\0') == std::string::npos);
    }
    return 0;
}
