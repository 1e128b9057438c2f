/*
 * Feeds arbitrary bytes to the bookmark parser and checks that whatever it returns is bounded in
 * number, free of duplicates and fit to be shown by name.
 */
#include "shell/xdg/Bookmarks.h"
#include "shell/host/Limits.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/RemoteUri.h"

#include "Require.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shelltree;
    const std::vector<xdg::Bookmark> bookmarks = xdg::ParseBookmarks(AsText(data, size));
    REQUIRE(bookmarks.size() <= host::kMaxItems);
    std::set<std::string> paths;
    for (const xdg::Bookmark& bookmark : bookmarks) {
        // Exactly one of the two is set: a bookmark is either local or remote.
        REQUIRE(bookmark.path.empty() != bookmark.remoteUri.empty());
        if (bookmark.remoteUri.empty())
            REQUIRE(xdg::IsValidPath(bookmark.path));
        else
            REQUIRE(xdg::ParseRemoteUri(bookmark.remoteUri).has_value());
        // As one part is empty, the joined text is simply the target, and insert fails on a
        // repeated one.
        REQUIRE(paths.insert(bookmark.path + bookmark.remoteUri).second);
        REQUIRE(xdg::IsValidName(bookmark.name));
        REQUIRE(!bookmark.name.empty());
        REQUIRE(bookmark.name.find('\0') == std::string::npos);
    }
    return 0;
}
