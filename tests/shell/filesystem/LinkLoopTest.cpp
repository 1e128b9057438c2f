// A folder reached through a link to one of the directories above it opens into nothing, so a
// walk down the tree ends; links that lead elsewhere stay folders to walk.
#include "support/OnFixtureDrive.h"

#include <set>
#include <string>

namespace shelltree {

namespace {

using namespace support;

class LinkLoopTest : public OnFixtureDrive {
protected:
    void SetUp() override {
        tree.AddDir("top/inner");
        tree.AddLink("..", "top/inner/back");           // the parent's parent
        tree.AddLink(".", "top/inner/here");            // the parent
        tree.AddLink("../other", "top/inner/sideways"); // a sibling of the parent
        tree.AddLink(".", "top/self");
        tree.AddDir("top/other/sub");
    }

    // The names a listing of the folder at the path shows, folders and files, in their order.
    Texts listingOf(const std::string& path) {
        const OwnedList list = ParsedPath(path);
        const ComPtr<IShellFolder> folder = Bind(desktop.get(), list.get());
        if (!folder)
            return {"<no folder>"};
        SortedNames listing = SortedListing(folder.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
        EXPECT_EQ(listing.status, S_OK) << path;
        return listing.names;
    }

    // Every folder below the folder, as a walk that opens each of them finds them (with subfolders
    // reported or not), to twice the fixture's depth and more.
    void walk(IShellFolder* folder, const std::string& path, int depth,
              std::set<std::string>& found) {
        if (depth == 0) {
            found.insert(path + "\\...");
            return;
        }
        Listing listing = Enumerate(folder, SHCONTF_FOLDERS);
        for (const OwnedList& item : listing.items) {
            const std::string child = path + "\\" + DisplayName(folder, item.get());
            found.insert(child);
            const ComPtr<IShellFolder> subfolder = Bind(folder, item.get());
            if (subfolder)
                walk(subfolder.get(), child, depth - 1, found);
        }
    }
};

TEST_F(LinkLoopTest, AFolderReachedThroughALinkToAnAncestorListsNothing) {
    const struct {
        const char* path;
        Texts names;
    } cases[] = {
        {"C:\\top", {"inner", "other", "self"}},
        {"C:\\top\\inner", {"back", "here", "sideways"}},
        {"C:\\top\\inner\\back", {}},
        {"C:\\top\\inner\\here", {}},
        {"C:\\top\\self", {}},
        {"C:\\top\\inner\\back\\inner", {}}, // the inner folder again, below itself
        {"C:\\top\\inner\\sideways", {"sub"}},
        {"C:\\top\\self\\other", {"sub"}}, // reached through a loop, itself none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(listingOf(c.path), c.names);
    }
}

TEST_F(LinkLoopTest, ALinkToAnAncestorHasNoSubfolders) {
    const OwnedList inner = ParsedPath("C:\\top\\inner");
    const struct {
        const char* name;
        bool hasSubfolder;
    } cases[] = {{"back", false}, {"here", false}, {"sideways", true}};
    for (bool listFirst : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (listFirst ? " after a listing" : " unlisted"));
            const ComPtr<IShellFolder> folder = Bind(desktop.get(), inner.get());
            if (listFirst)
                Enumerate(folder.get(), SHCONTF_FOLDERS);
            const Parsed item = Parse(folder.get(), c.name);
            ASSERT_EQ(item.status, S_OK);
            EXPECT_EQ(Attributes(folder.get(), item.list.get(), SFGAO_HASSUBFOLDER | SFGAO_FOLDER),
                      c.hasSubfolder ? SFGAO_HASSUBFOLDER | SFGAO_FOLDER : SFGAO_FOLDER);
        }
}

TEST_F(LinkLoopTest, AWalkThatOpensEverySubfolderEnds) {
    const OwnedList top = ParsedPath("C:\\top");
    std::set<std::string> found;
    walk(Bind(desktop.get(), top.get()).get(), "top", 8, found);
    EXPECT_EQ(found, (std::set<std::string>{"top\\inner", "top\\inner\\back", "top\\inner\\here",
                                            "top\\inner\\sideways", "top\\inner\\sideways\\sub",
                                            "top\\other", "top\\other\\sub", "top\\self"}));
}

} // namespace

} // namespace shelltree
