// Lists that no folder handed out, given to every query that takes a list: each fails cleanly and
// reads nothing past the list (the lists are blocks of exactly their size).
#include "support/OnFixtureDrive.h"

#include <cstring>

namespace shelltree {

namespace {

using namespace support;

class MalformedListTest : public OnDriveFolder {
protected:
    void SetUp() override {
        OnDriveFolder::SetUp();
        tree.AddDir("a");
    }

    // The items of C:\ followed by these.
    OwnedList belowDrive(const std::vector<ItemBytes>& items) const {
        std::vector<ItemBytes> all = ListItems(drive.get());
        all.insert(all.end(), items.begin(), items.end());
        return MakeList(all);
    }

    // Binding, attributes and the display name are refused; good is a list of the same folder.
    static void expectRefused(IShellFolder* asked, LPCITEMIDLIST list, LPCITEMIDLIST good) {
        void* bound = reinterpret_cast<void*>(0x1);
        EXPECT_TRUE(FAILED(asked->BindToObject(list, nullptr, IID_IShellFolder, &bound)));
        EXPECT_EQ(bound, nullptr);
        LPCITEMIDLIST both[] = {good, list};
        SFGAOF attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
        EXPECT_TRUE(FAILED(asked->GetAttributesOf(2, both, &attributes)));
        EXPECT_EQ(attributes, SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
        STRRET name;
        EXPECT_TRUE(FAILED(asked->GetDisplayNameOf(list, SHGDN_NORMAL, &name)));
    }
};

ItemBytes folderItem(std::string_view name) {
    std::string data = "\x31";
    data += name;
    data += '\0';
    return Item(data);
}

// A count of 1 cannot count itself: stepping over it would take the next count from the middle of
// this one and walk off the list.
TEST_F(MalformedListTest, AnItemTooShortForItsCountIsRefused) {
    const ItemBytes tooShort = {1, 0};
    const ItemBytes wide = {1, 1}; // read from its second byte, the next count is 0x0100
    const struct {
        const char* what;
        OwnedList list;
    } cases[] = {
        {"first item", MakeList({tooShort, wide})},
        {"after Computer", MakeList({ListItems(drive.get())[0], tooShort, wide})},
        {"after the drive", belowDrive({tooShort, wide})},
        {"after a folder", belowDrive({folderItem("a"), tooShort, wide})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(desktop.get(), c.list.get(), drive.get());
        EXPECT_TRUE(FAILED(desktop->CompareIDs(0, c.list.get(), drive.get())));
        EXPECT_TRUE(FAILED(desktop->CompareIDs(0, drive.get(), c.list.get())));
        EXPECT_EQ(PathOf(c.list.get()), "<none>");
        SHFILEINFOA info{};
        info.iIcon = -7;
        EXPECT_EQ(SHGetFileInfoA(reinterpret_cast<LPCSTR>(c.list.get()), 0, &info, sizeof info,
                                 SHGFI_PIDL | SHGFI_SYSICONINDEX),
                  0u);
        EXPECT_EQ(info.iIcon, -7);
    }
    const OwnedList relative = MakeList({tooShort, wide});
    const OwnedList child = MakeList({folderItem("a")});
    expectRefused(folder.get(), relative.get(), child.get());
    EXPECT_TRUE(FAILED(folder->CompareIDs(0, relative.get(), child.get())));
    EXPECT_TRUE(FAILED(folder->CompareIDs(0, child.get(), relative.get())));
}

// No host path holds more names than fit in PATH_MAX bytes, so a deeper list names nothing; asking
// about one must neither exhaust the stack nor build a folder per level with ever longer paths.
TEST_F(MalformedListTest, AListDeeperThanAnyHostPathIsRefused) {
    const struct {
        const char* what;
        std::size_t levels;
        std::string name;
    } cases[] = {
        {"100,000 short names", 100000, "a"},
        {"3,000 names of 255 bytes", 3000, std::string(255, 'n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ItemBytes> levels(c.levels, folderItem(c.name));
        const OwnedList absolute = belowDrive(levels);
        expectRefused(desktop.get(), absolute.get(), drive.get());
        EXPECT_TRUE(FAILED(desktop->CompareIDs(0, absolute.get(), absolute.get())));
        EXPECT_EQ(PathOf(absolute.get()), "<none>");
        const OwnedList relative = MakeList(levels);
        const OwnedList child = MakeList({folderItem("a")});
        expectRefused(folder.get(), relative.get(), child.get());
    }
}

} // namespace

} // namespace shelltree
