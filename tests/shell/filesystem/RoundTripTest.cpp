#include "support/OnFixtureDrive.h"

namespace shelltree {

namespace {

using namespace support;

class RoundTripTest : public OnFixtureDrive {
protected:
    // Walks every item below the folder of an absolute list: the parse name each one gives from
    // the desktop must parse back to exactly the list the enumeration made, the name in its folder
    // to the item, and the path SHGetPathFromIDListA writes is that name while it fits.
    void walk(LPCITEMIDLIST absolute, IShellFolder* folder, int& checked, int& tooLong) {
        Listing listing =
            Enumerate(folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
        ASSERT_EQ(listing.status, S_OK);
        for (const OwnedList& item : listing.items) {
            OwnedList child = JoinLists(absolute, item.get());
            const std::string name = DisplayName(desktop.get(), child.get(), SHGDN_FORPARSING);
            SCOPED_TRACE(name);
            ExpectParsesBack(folder, item.get(), child.get());
            const bool fits = name.size() <= MAX_PATH;
            EXPECT_EQ(PathOf(child.get()), fits ? name : "<none>");
            ++(fits ? checked : tooLong);
            if (ComPtr<IShellFolder> sub = Bind(folder, item.get()))
                walk(child.get(), sub.get(), checked, tooLong);
        }
    }
};

TEST_F(RoundTripTest, EveryEntryParsesBackFromItsPath) {
    const std::string names[] = {
        "plain",
        "back\\slash",
        "co:lon",
        "both\\and:",
        "caf\xE9",
        "\xFF\xFE\xFD",
        "with space",
        " leading space",
        "trailing dot.",
        ".leading",
        "..double",
        "...",
        "#%&'()+,;=@[]^`{}~",
        "\xE2\x82\xAC uro",
        "tab\there",
        "new\nline",
        "\x01\x1F controls",
        std::string(255, 'n'),
        std::string(254, 'x') + "\\",
        // The private-use characters beside the characters they stand for.
        "\xEF\x81\x9C and \\, \xEF\x80\xBA and :",
    };
    tree.AddDir("top");
    for (const std::string& name : names) {
        tree.AddDir("top/" + name);
        tree.AddFile("top/" + name + "/file " + (name.size() < 200 ? name : "long"));
    }
    tree.AddDir("pua");
    tree.AddDir("pua/a\xEF\x81\x9C"
                "b"); // holds the escape itself; no "a\b" beside it
    // Names beside the names their private-use characters would spell: each one has a name of its
    // own all the same.
    const std::string backslash = "\xEF\x81\x9C", colon = "\xEF\x80\xBA", marker = "\xEF\x80\x80";
    const std::string pairs[] = {
        "x\\y", "x" + backslash + "y", "a:b",         "a" + colon + "b",
        marker, marker + backslash,    marker + "\\",
    };
    for (const std::string& name : pairs)
        tree.AddDir("pairs/" + name);
    tree.AddLink("top", "link to top");
    tree.AddLink("missing", "dangling");
    tree.AddFifo("fifo");
    const MappedDrive driveD('D', tree.Path("top"));

    for (const char* drive : {"C:\\", "D:\\"}) {
        Parsed root = Parse(desktop.get(), drive);
        ASSERT_EQ(root.status, S_OK);
        EXPECT_EQ(PathOf(root.list.get()), drive);
        ComPtr<IShellFolder> folder = Bind(desktop.get(), root.list.get());
        int checked = 0, tooLong = 0;
        walk(root.list.get(), folder.get(), checked, tooLong);
        // Only the 255-byte names do not fit below C:\top (and C:\link to top): "C:\top\" and
        // 255 bytes make 262. Below D:\ the folders fit, the files inside them do not.
        const int entries = 2 * static_cast<int>(std::size(names));
        if (std::string_view(drive) == "C:\\") {
            EXPECT_EQ(tooLong, 2 * 4);
            // The entries below both, then the six in C:\, the one in C:\pua and C:\pairs'.
            EXPECT_EQ(checked, 2 * (entries - 4) + 6 + 1 + static_cast<int>(std::size(pairs)));
        } else {
            EXPECT_EQ(tooLong, 2);
            EXPECT_EQ(checked, entries - 2);
        }
    }
}

// Paths longer than the buffer of SHGetPathFromIDListA have their parse names all the same.
TEST_F(RoundTripTest, EntriesDeeperOrLongerThanAPathBufferParseBackFromTheirNames) {
    std::string deep = "deep";
    tree.AddDir(deep);
    for (int level = 0; level < 205; ++level)
        tree.AddDir(deep += "/d");
    const std::string longName = "\xC3\xA9" + std::string(252, 'x'); // 254 bytes
    tree.AddDir("long");
    tree.AddDir("long/" + longName);
    tree.AddFile("long/" + longName + "/file");
    Parsed root = Parse(desktop.get(), "C:\\");
    ASSERT_EQ(root.status, S_OK);
    ComPtr<IShellFolder> folder = Bind(desktop.get(), root.list.get());
    int checked = 0, tooLong = 0;
    walk(root.list.get(), folder.get(), checked, tooLong);
    // "C:\deep" and 126 levels of "\d" fit in 260 bytes, the other 79 levels do not; below
    // "C:\long" nothing does.
    EXPECT_EQ(checked, 1 + 126 + 1);
    EXPECT_EQ(tooLong, 79 + 2);
}

} // namespace

} // namespace shelltree
