#include "shell/items/ItemIdList.h"
#include "support/OnFixtureDrive.h"

namespace shelltree {

namespace {

using namespace support;

class DisplayNameTest : public OnFixtureDrive {};

// The list without its last item, and the last item alone.
std::pair<OwnedList, OwnedList> SplitLast(LPCITEMIDLIST list) {
    std::vector<ItemBytes> items = ListItems(list);
    if (items.empty())
        return {MakeList({}), MakeList({})};
    OwnedList last = MakeList({items.back()});
    items.pop_back();
    return {MakeList(items), std::move(last)};
}

TEST_F(DisplayNameTest, NamesTheVirtualItemsAndDrives) {
    EXPECT_EQ(DisplayName(desktop.get(), nullptr), "Desktop"); // no list names the root too
    const Located empty = Locate(CSIDL_DESKTOP);
    ASSERT_EQ(empty.status, S_OK);
    EXPECT_EQ(DisplayName(desktop.get(), empty.list.get()), "Desktop");
    const Located computer = Locate(CSIDL_DRIVES);
    ASSERT_EQ(computer.status, S_OK);
    EXPECT_EQ(DisplayName(desktop.get(), computer.list.get()), "Computer");

    const MappedDrive driveD('D', "/");
    Parsed c = Parse(desktop.get(), "C:\\");
    Parsed d = Parse(desktop.get(), "d:\\");
    const std::string base = tree.Root().substr(tree.Root().rfind('/') + 1);
    EXPECT_EQ(DisplayName(desktop.get(), c.list.get()), base + " (C:)");
    EXPECT_EQ(DisplayName(desktop.get(), d.list.get()), "Local Disk (D:)");
    driveD.Unmap(); // a drive that is gone has no name, as it has no folder
    EXPECT_EQ(DisplayName(desktop.get(), d.list.get()), "<failed>");
}

// A drive's name fits the record whole: a long label is cut, at a character, before the letter.
TEST_F(DisplayNameTest, ALongDriveLabelGivesWayToTheLetter) {
    std::string label = "a";
    for (int i = 0; i < 127; ++i)
        label += "\xC3\xA9"; // 255 bytes in all
    tree.AddDir(label);
    const MappedDrive driveD('D', tree.Path(label));
    Parsed d = Parse(desktop.get(), "D:\\");
    ASSERT_EQ(d.status, S_OK);
    // 259 bytes fit: 5 for " (D:)", and of the label's first 254 the last is half a character.
    EXPECT_EQ(DisplayName(desktop.get(), d.list.get()), label.substr(0, 253) + " (D:)");
}

// The caller reads an offset from the first byte of the list it queried, which may hold several
// items; a name is the host's bytes, whatever their encoding and up to 255 of them.
TEST_F(DisplayNameTest, GivesTheHostBytesOfTheLastItem) {
    const std::string longName(255, 'n');
    const std::string names[] = {"plain",         "caf\xE9",  "\xFF\xFE", "with space",
                                 "trailing dot.", ".leading", longName};
    tree.AddDir("dir");
    for (const std::string& name : names)
        tree.AddFile("dir/" + name);
    Parsed dir = Parse(desktop.get(), "C:\\dir");
    ComPtr<IShellFolder> folder = Bind(desktop.get(), dir.list.get());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Parsed relative = Parse(folder.get(), name);
        ASSERT_EQ(relative.status, S_OK);
        OwnedList absolute = JoinLists(dir.list.get(), relative.list.get());
        for (const auto& [asked, list] : {std::pair{folder.get(), relative.list.get()},
                                          std::pair{desktop.get(), absolute.get()}}) {
            STRRET strret;
            ASSERT_EQ(asked->GetDisplayNameOf(list, SHGDN_NORMAL, &strret), S_OK);
            EXPECT_EQ(strret.uType, STRRET_OFFSET);
            EXPECT_EQ(DisplayName(asked, list), name);
        }
    }
}

// Each flag asks for its own name: the name itself, the Windows path that the desktop parses, or
// the name that the item's folder parses; items without a path are parsed by parse names.
TEST_F(DisplayNameTest, GivesTheNameEachFlagAsksFor) {
    tree.AddDir("dir");
    tree.AddDir("dir/a\\b");
    const std::string base = tree.Root().substr(tree.Root().rfind('/') + 1);
    const std::string escaped = "a\xEF\x81\x9C"
                                "b";
    const Located computer = Locate(CSIDL_DRIVES);
    ASSERT_EQ(computer.status, S_OK);
    const Located trash = Locate(CSIDL_BITBUCKET);
    ASSERT_EQ(trash.status, S_OK);
    const Located empty = Locate(CSIDL_DESKTOP);
    ASSERT_EQ(empty.status, S_OK);
    Parsed drive = Parse(desktop.get(), "C:\\");
    Parsed item = Parse(desktop.get(), "C:\\dir\\" + escaped);
    ASSERT_EQ(item.status, S_OK);
    const SHGDNF flags[] = {SHGDN_NORMAL,        SHGDN_INFOLDER,
                            SHGDN_FORPARSING,    SHGDN_INFOLDER | SHGDN_FORPARSING,
                            SHGDN_FOREDITING,    SHGDN_INFOLDER | SHGDN_FOREDITING,
                            SHGDN_FORADDRESSBAR, SHGDN_FORADDRESSBAR | SHGDN_FORPARSING};
    const struct {
        const char* what;
        LPCITEMIDLIST list;
        std::vector<std::string> names; // one per flag above
    } cases[] = {
        {"a file-system folder",
         item.list.get(),
         {"a\\b", "a\\b", "C:\\dir\\" + escaped, escaped, "a\\b", "a\\b", "C:\\dir\\" + escaped,
          "C:\\dir\\" + escaped}},
        {"a drive",
         drive.list.get(),
         {base + " (C:)", base + " (C:)", "C:\\", "C:\\", base + " (C:)", base + " (C:)", "C:\\",
          "C:\\"}},
        {"Computer",
         computer.list.get(),
         {"Computer", "Computer", "::{01}", "::{01}", "Computer", "Computer", "Computer",
          "Computer"}},
        {"the trash",
         trash.list.get(),
         {"Trash", "Trash", "::{42}", "::{42}", "Trash", "Trash", "Trash", "Trash"}},
        {"the desktop",
         empty.list.get(),
         {"Desktop", "Desktop", "::{}", "::{}", "Desktop", "Desktop", "Desktop", "Desktop"}},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < std::size(flags); ++i) {
            SCOPED_TRACE(std::string(c.what) + ", flags " + std::to_string(flags[i]));
            EXPECT_EQ(DisplayName(desktop.get(), c.list, flags[i]), c.names[i]);
        }
        // The parse name from the desktop parses back to the list, and the one in its folder to
        // the last item.
        SCOPED_TRACE(c.what);
        Parsed back = Parse(desktop.get(), DisplayName(desktop.get(), c.list, SHGDN_FORPARSING));
        ASSERT_EQ(back.status, S_OK);
        EXPECT_EQ(ListBytes(back.list.get()), ListBytes(c.list));
        const auto [parent, last] = SplitLast(c.list);
        ComPtr<IShellFolder> folder =
            shell::ItemCount(parent.get()) == 0 ? desktop : Bind(desktop.get(), parent.get());
        ASSERT_TRUE(folder);
        Parsed inFolder = Parse(
            folder.get(), DisplayName(desktop.get(), c.list, SHGDN_INFOLDER | SHGDN_FORPARSING));
        ASSERT_EQ(inFolder.status, S_OK);
        EXPECT_EQ(ListBytes(inFolder.list.get()), ListBytes(last.get()));
    }
}

TEST_F(DisplayNameTest, RefusesItemsOfOtherFolders) {
    Parsed drive = Parse(desktop.get(), "C:\\");
    ComPtr<IShellFolder> folder = Bind(desktop.get(), drive.list.get());
    STRRET name;
    name.uType = 99;
    EXPECT_TRUE(FAILED(folder->GetDisplayNameOf(drive.list.get(), SHGDN_NORMAL, &name)));
    EXPECT_TRUE(FAILED(folder->GetDisplayNameOf(drive.list.get(), SHGDN_NORMAL, nullptr)));
    // A forged item whose name is no single host name.
    const unsigned char forged[] = {7, 0, 0x31, 'a', '/', 'b', 0, 0, 0};
    EXPECT_TRUE(FAILED(
        folder->GetDisplayNameOf(reinterpret_cast<LPCITEMIDLIST>(forged), SHGDN_NORMAL, &name)));
    const unsigned char unterminated[] = {5, 0, 0x31, 'a', 'b', 0, 0};
    EXPECT_TRUE(FAILED(folder->GetDisplayNameOf(reinterpret_cast<LPCITEMIDLIST>(unterminated),
                                                SHGDN_NORMAL, &name)));
    EXPECT_EQ(name.uType, 99u);
}

} // namespace

} // namespace shelltree
