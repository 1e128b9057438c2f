#include "support/ShellTestSupport.h"

#include "shell/DriveMap.h"

#include <cstring>

namespace shelltest {
namespace {

class DisplayNameTest : public ShellTest {};

TEST_F(DisplayNameTest, NamesTheVirtualItemsAndDrives) {
    EXPECT_EQ(DisplayName(desktop.get(), nullptr), "Desktop"); // no list names the root too
    LPITEMIDLIST empty = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &empty), S_OK);
    List ownedEmpty(empty);
    EXPECT_EQ(DisplayName(desktop.get(), empty), "Desktop");
    LPITEMIDLIST computer = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer), S_OK);
    List ownedComputer(computer);
    EXPECT_EQ(DisplayName(desktop.get(), computer), "Computer");

    shell::MapDrive('D', "/");
    Parsed c = Parse(desktop.get(), "C:\\");
    Parsed d = Parse(desktop.get(), "d:\\");
    const std::string base = tree.Root().substr(tree.Root().rfind('/') + 1);
    EXPECT_EQ(DisplayName(desktop.get(), c.list.get()), base + " (C:)");
    EXPECT_EQ(DisplayName(desktop.get(), d.list.get()), "Local Disk (D:)");
    shell::UnmapDrive('D'); // a drive that is gone has no name, as it has no folder
    EXPECT_EQ(DisplayName(desktop.get(), d.list.get()), "<failed>");
}

// A drive's name fits the record whole: a long label is cut, at a character, before the letter.
TEST_F(DisplayNameTest, ALongDriveLabelGivesWayToTheLetter) {
    std::string label = "a";
    for (int i = 0; i < 127; ++i)
        label += "\xC3\xA9"; // 255 bytes in all
    tree.AddDir(label);
    shell::MapDrive('D', tree.Path(label));
    Parsed d = Parse(desktop.get(), "D:\\");
    ASSERT_EQ(d.status, S_OK);
    // 259 bytes fit: 5 for " (D:)", and of the label's first 254 the last is half a character.
    EXPECT_EQ(DisplayName(desktop.get(), d.list.get()), label.substr(0, 253) + " (D:)");
    shell::UnmapDrive('D');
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
        List absolute = Join(dir.list.get(), relative.list.get());
        for (const auto& [asked, list] : {std::pair{folder.get(), relative.list.get()},
                                          std::pair{desktop.get(), absolute.get()}}) {
            STRRET strret;
            ASSERT_EQ(asked->GetDisplayNameOf(list, SHGDN_NORMAL, &strret), S_OK);
            EXPECT_EQ(strret.uType, STRRET_OFFSET);
            EXPECT_EQ(DisplayName(asked, list), name);
        }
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
} // namespace shelltest
