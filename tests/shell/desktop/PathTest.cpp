#include "support/OnFixtureDrive.h"
#include "support/ScopedEnvironment.h"

#include <algorithm>
#include <string>
#include <utility>

namespace shelltree {

namespace {

using namespace support;

class PathTest : public OnFixtureDrive {};

TEST_F(PathTest, WritesWindowsPathsOfFileSystemItems) {
    tree.AddDir("home");
    tree.AddDir("home/ann");
    tree.AddDir("a\\b:c");
    tree.AddFile("home/ann/notes.txt");
    const struct {
        const char* parse;
        const char* path;
    } cases[] = {
        {"C:\\", "C:\\"},
        {"c:\\home\\ann\\", "C:\\home\\ann"},
        {"C:\\home\\ann\\notes.txt", "C:\\home\\ann\\notes.txt"},
        {"C:\\a\xEF\x81\x9C"
         "b\xEF\x80\xBA"
         "c",
         "C:\\a\xEF\x81\x9C"
         "b\xEF\x80\xBA"
         "c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parse);
        Parsed parsed = Parse(desktop.get(), c.parse);
        ASSERT_EQ(parsed.status, S_OK);
        EXPECT_EQ(PathOf(parsed.list.get()), c.path);
    }
}

TEST_F(PathTest, WritesNothingForItemsWithoutAPath) {
    EXPECT_EQ(PathOf(Locate(CSIDL_DESKTOP).list.get()), "<none>");
    EXPECT_EQ(PathOf(Locate(CSIDL_DRIVES).list.get()), "<none>");
    EXPECT_EQ(PathOf(nullptr), "<none>");
    Parsed drive = Parse(desktop.get(), "C:\\");
    EXPECT_FALSE(SHGetPathFromIDListA(drive.list.get(), nullptr));
    // Nothing lies below a file, whatever a forged list says.
    tree.AddFile("file");
    Parsed file = Parse(desktop.get(), "C:\\file");
    ASSERT_EQ(file.status, S_OK);
    const std::string child("\x05\x00\x31x\x00\x00\x00", 7);
    const OwnedList belowFile =
        JoinLists(file.list.get(), reinterpret_cast<LPCITEMIDLIST>(child.data()));
    EXPECT_EQ(PathOf(belowFile.get()), "<none>");
    driveC.Unmap(); // a drive that is gone has no path either
    EXPECT_EQ(PathOf(drive.list.get()), "<none>");
}

TEST_F(PathTest, WritesNothingForAPathThatDoesNotFit) {
    // "C:\" and names of 50, 50, 50, 50 bytes and one of the length that makes 260 in all.
    std::string relative;
    const std::string name(50, 'd');
    for (int level = 0; level < 4; ++level) {
        relative += (level ? "/" : "") + name;
        tree.AddDir(relative);
    }
    const std::size_t fitting = 260 - (3 + 4 * 51);
    tree.AddDir(relative + "/" + std::string(fitting, 'f'));
    tree.AddDir(relative + "/" + std::string(fitting + 1, 'g'));
    std::string windows = "C:";
    for (int level = 0; level < 4; ++level)
        windows += "\\" + name;
    Parsed fits = Parse(desktop.get(), windows + "\\" + std::string(fitting, 'f'));
    Parsed tooLong = Parse(desktop.get(), windows + "\\" + std::string(fitting + 1, 'g'));
    ASSERT_EQ(fits.status, S_OK);
    ASSERT_EQ(tooLong.status, S_OK); // parsing does not need the path to fit
    EXPECT_EQ(PathOf(fits.list.get()).size(), 260u);
    EXPECT_EQ(PathOf(tooLong.list.get()), "<none>");
}

// The long-path query writes the path whole where it fits the buffer given, the path that
// SHGetPathFromIDListA has no room for included.
TEST_F(PathTest, TheLongPathQueryWritesWholePathsThatFit) {
    const std::string name(150, 'n');
    tree.AddDir("\xC3\xA9/" + name + "/" + name); // "é" and two names of 150 bytes
    Parsed parsed = Parse(desktop.get(), "C:\\\xC3\xA9\\" + name + "\\" + name);
    ASSERT_EQ(parsed.status, S_OK);
    const std::u16string wideName(150, u'n');
    const std::u16string whole = u"C:\\\u00E9\\" + wideName + u"\\" + wideName;
    const auto query = [&](LPCITEMIDLIST list, DWORD units) {
        std::u16string buffer(units + 1, u'?');
        const BOOL found = SHGetPathFromIDListEx(list, buffer.data(), units, GPFIDL_DEFAULT);
        const std::u16string written = buffer.substr(0, buffer.find(u'\0'));
        return std::make_pair(found, written);
    };
    const auto size = static_cast<DWORD>(whole.size());
    EXPECT_EQ(query(parsed.list.get(), size + 1), std::make_pair(TRUE, whole));
    EXPECT_EQ(query(parsed.list.get(), size), std::make_pair(FALSE, std::u16string()));
    const Located computer = Locate(CSIDL_DRIVES);
    EXPECT_EQ(query(computer.list.get(), PATHCCH_MAX_CCH), std::make_pair(FALSE, std::u16string()));
    EXPECT_EQ(query(nullptr, PATHCCH_MAX_CCH), std::make_pair(FALSE, std::u16string()));
    EXPECT_FALSE(SHGetPathFromIDListEx(parsed.list.get(), nullptr, 10, GPFIDL_DEFAULT));
    char16_t untouched = u'?';
    EXPECT_FALSE(SHGetPathFromIDListEx(parsed.list.get(), &untouched, 0, GPFIDL_DEFAULT));
    EXPECT_EQ(untouched, u'?');
}

// Entries of the desktop directory are items of the desktop itself.
class DesktopDirectoryTest : public OnFixtureDrive {
protected:
    void SetUp() override {
        tree.AddDir("home");
        tree.AddDir("home/Desktop");
        tree.AddDir("home/Desktop/Projects");
        tree.AddFile("home/Desktop/Projects/plan.txt");
        tree.AddFile("home/Desktop/notes.txt");
        tree.AddFile("home/Desktop/.hidden");
        environment.Set("HOME", tree.Path("home"));
    }

    // The machine's own settings would move the desktop elsewhere.
    ScopedEnvironment environment{"HOME", "XDG_CONFIG_HOME", "XDG_DESKTOP_DIR",
                                  "XDG_DOCUMENTS_DIR"};
};

TEST_F(DesktopDirectoryTest, ListsComputerThenTheDesktopDirectory) {
    Listing folders = Enumerate(desktop.get(), SHCONTF_FOLDERS);
    EXPECT_EQ(Names(desktop.get(), folders.items),
              (std::vector<std::string>{"Documents", "Computer", "Network", "Trash", "Projects"}));
    Listing all =
        Enumerate(desktop.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
    EXPECT_EQ(all.items.size(), 7u);
    EXPECT_EQ(Enumerate(desktop.get(), SHCONTF_NONFOLDERS).items.size(), 1u);

    const OwnedList& projects = folders.items.back();
    EXPECT_EQ(PathOf(projects.get()), "C:\\home\\Desktop\\Projects");
    // The desktop parses its entries by their names, and their paths to Computer's lists.
    EXPECT_EQ(DisplayName(desktop.get(), projects.get(), SHGDN_FORPARSING),
              "C:\\home\\Desktop\\Projects");
    Parsed byName = Parse(desktop.get(), DisplayName(desktop.get(), projects.get(),
                                                     SHGDN_INFOLDER | SHGDN_FORPARSING));
    ASSERT_EQ(byName.status, S_OK);
    EXPECT_EQ(ListBytes(byName.list.get()), ListBytes(projects.get()));
    EXPECT_EQ(Attributes(desktop.get(), projects.get(), SFGAO_FOLDER | SFGAO_HASSUBFOLDER),
              SFGAO_FOLDER);
    EXPECT_EQ(desktop->CompareIDs(0, folders.items[1].get(), projects.get()), 0xFFFF);
    ComPtr<IShellFolder> bound = Bind(desktop.get(), projects.get());
    ASSERT_TRUE(bound);
    Listing inside = Enumerate(bound.get(), SHCONTF_NONFOLDERS);
    ASSERT_EQ(inside.items.size(), 1u);
    OwnedList plan = JoinLists(projects.get(), inside.items[0].get());
    EXPECT_EQ(DisplayName(desktop.get(), plan.get()), "plan.txt");
    EXPECT_EQ(PathOf(plan.get()), "C:\\home\\Desktop\\Projects\\plan.txt");

    // Under no mapped drive, the entries are still there but have no path.
    const MappedDrive elsewhere('C', tree.Path("elsewhere"));
    EXPECT_EQ(PathOf(projects.get()), "<none>");
}

// An item of the desktop directory is no item of the desktop once there is no such directory:
// it must not stand for the entry of that name in the host's root.
TEST_F(DesktopDirectoryTest, ItsItemsAreNobodysWhenTheDesktopDirectoryIsTurnedOff) {
    tree.AddDir("home/Desktop/tmp");
    Listing folders = Enumerate(desktop.get(), SHCONTF_FOLDERS);
    // The directory's entries come in the file system's order.
    const auto named =
        std::find_if(folders.items.begin(), folders.items.end(), [&](const OwnedList& l) {
            return DisplayName(desktop.get(), l.get()) == "tmp";
        });
    ASSERT_NE(named, folders.items.end());
    const OwnedList& tmp = *named;
    ASSERT_TRUE(Bind(desktop.get(), tmp.get()));

    environment.Set("XDG_DESKTOP_DIR", tree.Path("home")); // the home folder turns it off
    ComPtr<IShellFolder> stale;
    EXPECT_TRUE(
        FAILED(desktop->BindToObject(tmp.get(), nullptr, IID_IShellFolder, stale.putVoid())));
    EXPECT_FALSE(stale);
    LPCITEMIDLIST item = tmp.get();
    SFGAOF attributes = SFGAO_FOLDER;
    EXPECT_TRUE(FAILED(desktop->GetAttributesOf(1, &item, &attributes)));
    EXPECT_EQ(attributes, SFGAO_FOLDER); // left as asked
    EXPECT_EQ(DisplayName(desktop.get(), tmp.get()), "<failed>");
}

// A home that does not exist holds neither documents nor a trash.
TEST_F(DesktopDirectoryTest, AMissingDesktopDirectoryLeavesComputer) {
    environment.Set("HOME", tree.Path("nowhere"));
    Listing folders = Enumerate(desktop.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    EXPECT_EQ(folders.status, S_OK);
    EXPECT_EQ(Names(desktop.get(), folders.items),
              (std::vector<std::string>{"Computer", "Network"}));
}

} // namespace

} // namespace shelltree
