#include "support/OnFixtureDrive.h"

#include "shell/desktop/DesktopFolder.h"
#include "shell/names/NameEscapes.h"
#include "winapi/FileApi.h"

#include <algorithm>
#include <optional>

namespace shelltree {

namespace {

using namespace support;

class ParseDisplayNameTest : public OnFixtureDrive {
protected:
    void SetUp() override {
        for (const char* dir : {"dir", "dir/sub", "home", "home/ann", "home/bob", "back\\slash",
                                "co:lon", "Dup", "dup", "..."})
            tree.AddDir(dir);
        tree.AddFile("file.txt");
    }

    // The list that enumerations hand over for the names below a drive's root: the drive's item
    // as Computer lists it, then each name's item as its folder lists it, found by the name that
    // folder parses.
    std::string enumeratedList(char letter, const std::vector<std::string>& names) {
        Located computer = Locate(CSIDL_DRIVES);
        EXPECT_EQ(computer.status, S_OK);
        OwnedList list = std::move(computer.list);
        ComPtr<IShellFolder> folder = Bind(desktop.get(), list.get());
        const std::string driveName = std::string(1, letter) + ":\\";
        std::vector<std::pair<std::string, SHCONTF>> steps = {{driveName, SHCONTF_FOLDERS}};
        for (const std::string& name : names)
            steps.emplace_back(shell::EscapeName(name),
                               SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
        for (const auto& step : steps) {
            if (!folder)
                return "<no folder>";
            const std::string& name = step.first;
            Listing listing = Enumerate(folder.get(), step.second);
            const auto found = std::find_if(
                listing.items.begin(), listing.items.end(), [&](const OwnedList& item) {
                    return DisplayName(folder.get(), item.get(),
                                       SHGDN_INFOLDER | SHGDN_FORPARSING) == name;
                });
            if (found == listing.items.end())
                return "<not listed: " + name + ">";
            folder = Bind(folder.get(), found->get());
            list = JoinLists(list.get(), found->get());
        }
        return ListBytes(list.get());
    }
};

// What a person types, and what each parses to: the names below a drive's root, or a failure.
TEST_F(ParseDisplayNameTest, TypedPathsGiveTheListsTheirFoldersHandOver) {
    const MappedDrive driveE('E', tree.Path("dir"));
    const std::string root = tree.Root();
    const std::string base = root.substr(root.rfind('/') + 1);
    using Names = std::vector<std::string>;
    const struct {
        std::string typed;
        std::optional<Names> names; // nothing: the text names nothing
        char drive = 'C';
    } cases[] = {
        {"C:", Names{}},
        {"c:", Names{}},
        {"C:\\", Names{}},
        {"c:/", Names{}},
        {"C:\\dir", Names{"dir"}},
        {"C:/dir/sub/", Names{"dir", "sub"}},
        {"C:\\dir/sub", Names{"dir", "sub"}},
        {"C:\\dir\\\\sub", Names{"dir", "sub"}},
        {"C:\\\\dir", Names{"dir"}},
        {"C:\\dir\\\\", Names{"dir"}},
        {"C:\\.\\dir", Names{"dir"}},
        {"C:\\dir\\.", Names{"dir"}},
        {"C:\\dir\\sub\\..", Names{"dir"}},
        {"C:\\home\\ann\\..\\bob", Names{"home", "bob"}},
        {"C:\\home\\.\\", Names{"home"}},
        {"C:\\home\\x\\..", Names{"home"}}, // resolved on the text: x need not exist
        {"C:\\..\\dir", Names{"dir"}},      // never above the drive's directory
        {"C:\\..\\..\\.", Names{}},
        {"C:\\...", Names{"..."}},
        {"C:\\...\\..", Names{}},
        {"C:\\file.txt", Names{"file.txt"}},
        {"C:\\HOME", Names{"home"}},
        {"c:/HOME/", Names{"home"}},
        {"C:\\FILE.TXT", Names{"file.txt"}},
        {"C:\\Dup", Names{"Dup"}}, // an exact name wins over a case-only match
        {"C:\\dup", Names{"dup"}},
        {"C:\\back\xEF\x81\x9Cslash", Names{"back\\slash"}},
        {"C:\\BACK\xEF\x81\x9CSLASH", Names{"back\\slash"}},
        {"C:\\co\xEF\x80\xBAlon", Names{"co:lon"}},
        {"C:\\co:lon", Names{"co:lon"}},
        // Host paths, through the drive whose directory holds them most closely.
        {root, Names{}},
        {root + "/", Names{}},
        {root + "/home/ann", Names{"home", "ann"}},
        {root + "//home/./ann/", Names{"home", "ann"}},
        {root + "/home/../home/bob", Names{"home", "bob"}},
        {root + "/../" + base + "/file.txt", Names{"file.txt"}},
        {root + "/back\\slash", Names{"back\\slash"}},
        {root + "/dir/sub", Names{"sub"}, 'E'},
        {"e:\\sub", Names{"sub"}, 'E'},
        // Nothing else.
        {"", std::nullopt},
        {"C", std::nullopt},
        {"C:dir", std::nullopt},
        {"Q:", std::nullopt},
        {"Q:\\", std::nullopt},
        {"1:\\x", std::nullopt},
        {"\\\\server\\share", std::nullopt},
        {"\\dir", std::nullopt},
        {"C:\\missing", std::nullopt},
        {"C:\\missing\\sub", std::nullopt},
        {"C:\\dir\\missing", std::nullopt},
        {"C:\\file.txt\\x", std::nullopt},
        {"C:\\file.txt\\", std::nullopt},
        {"C:\\file.txt\\.", std::nullopt},
        {"C:\\DUP", std::nullopt},                   // two names match only without regard to case
        {"C:\\back\xEF\x80\xBAslash", std::nullopt}, // the escape spells no existing name
        {"C:\\dir\x01", std::nullopt},
        {"C:\\d\tir", std::nullopt},
        {"C:\\dir\n", std::nullopt},
        // ".." stops at the drive's directory, so the tree's own name is no entry of it.
        {"C:\\..\\" + base + "\\dir", std::nullopt},
        {"C:\\dir\\sub\\..\\..\\..\\" + base + "\\home", std::nullopt},
        {root + "/..", std::nullopt},
        {root + "x", std::nullopt},
        {"/", std::nullopt},
        {"C:\\" + std::string(10000, 'a'), std::nullopt},
        // 100,000 characters that would resolve to C:\dir.
        {[] {
             std::string text = "C:";
             while (text.size() < 100000)
                 text += "\\dir\\..";
             return text + "\\dir";
         }(),
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 300));
        Parsed parsed = Parse(desktop.get(), c.typed);
        const DWORD attributes = GetFileAttributesA(c.typed.c_str());
        if (!c.names) {
            EXPECT_TRUE(FAILED(parsed.status)) << std::hex << parsed.status;
            EXPECT_EQ(parsed.list, nullptr);
            EXPECT_EQ(attributes, INVALID_FILE_ATTRIBUTES);
            continue;
        }
        ASSERT_EQ(parsed.status, S_OK);
        EXPECT_EQ(ListBytes(parsed.list.get()), enumeratedList(c.drive, *c.names));
        // The directory test resolves the text as parsing does.
        const bool isFile = !c.names->empty() && c.names->back() == "file.txt";
        EXPECT_EQ(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_NORMAL),
                  isFile ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DIRECTORY);
    }
}

// Text reaches the namespace as a counted string: a NUL inside it ends nothing early.
TEST_F(ParseDisplayNameTest, ANulInsideTheTextNamesNothing) {
    const ComPtr<shell::DesktopFolder> folder = MakeCounted<shell::DesktopFolder>();
    for (const std::string_view text :
         {std::string_view("C:\\dir\0\\sub", 11), std::string_view("C:\\dir\0", 7)}) {
        LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(0x1);
        EXPECT_TRUE(FAILED(folder->ParsePath(text, &list)));
        EXPECT_EQ(list, nullptr);
    }
}

// Wide text without an ANSI form names nothing.
TEST_F(ParseDisplayNameTest, RefusesLoneSurrogatesAndLeavesNoList) {
    for (const std::u16string& text :
         {std::u16string(u"C:\\dir\xD800"), std::u16string(u"C:\\dir\xDC7F"),
          std::u16string(u"C:\\dir\xDD00")}) {
        Parsed parsed = ParseWide(desktop.get(), text);
        EXPECT_TRUE(FAILED(parsed.status)) << std::hex << parsed.status;
        EXPECT_EQ(parsed.list, nullptr);
    }
}

TEST_F(ParseDisplayNameTest, RefusesMissingOutputsAndDriveOverAFile) {
    std::u16string text = u"C:\\dir";
    EXPECT_EQ(desktop->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, nullptr, nullptr),
              E_POINTER);
    LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(0x1);
    EXPECT_TRUE(
        FAILED(desktop->ParseDisplayName(nullptr, nullptr, nullptr, nullptr, &list, nullptr)));
    EXPECT_EQ(list, nullptr);
    const MappedDrive driveD('D', tree.Path("file.txt"));
    EXPECT_TRUE(FAILED(Parse(desktop.get(), "D:\\").status));
}

TEST_F(ParseDisplayNameTest, ParsesRelativeNamesOnAFileSystemFolder) {
    Parsed drive = Parse(desktop.get(), "C:\\");
    Parsed absolute = Parse(desktop.get(), "C:\\dir\\sub");
    ASSERT_EQ(absolute.status, S_OK);
    ComPtr<IShellFolder> folder = Bind(desktop.get(), drive.list.get());
    ASSERT_TRUE(folder);
    Parsed relative = Parse(folder.get(), "dir\\sub\\");
    ASSERT_EQ(relative.status, S_OK);
    EXPECT_EQ(ListBytes(JoinLists(drive.list.get(), relative.list.get()).get()),
              ListBytes(absolute.list.get()));
    // Typed forms parse inside the folder too, and never leave it.
    for (const char* typed : {"dir/sub", "dir\\\\sub\\.", "dir\\..\\dir\\sub", "..\\dir\\sub"}) {
        SCOPED_TRACE(typed);
        Parsed same = Parse(folder.get(), typed);
        ASSERT_EQ(same.status, S_OK);
        EXPECT_EQ(ListBytes(same.list.get()), ListBytes(relative.list.get()));
    }
    for (const char* typed : {"C:\\dir", "", "\\dir", ".", "dir\\..", "/dir"}) {
        SCOPED_TRACE(typed);
        EXPECT_TRUE(FAILED(Parse(folder.get(), typed).status));
    }
}

TEST_F(ParseDisplayNameTest, ReportsAttributesWhenAsked) {
    std::u16string text = u"C:\\dir";
    LPITEMIDLIST list = nullptr;
    ULONG eaten = 0;
    ULONG attributes = SFGAO_FOLDER | SFGAO_STREAM | SFGAO_HASSUBFOLDER;
    ASSERT_EQ(desktop->ParseDisplayName(nullptr, nullptr, text.data(), &eaten, &list, &attributes),
              S_OK);
    OwnedList owned(list);
    EXPECT_EQ(eaten, text.size());
    EXPECT_EQ(attributes, SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
}

// Each name parses from a spelling of its own: U+F05C spells a backslash, and a name that really
// holds U+F05C writes it after U+F000. A name's spelling from before its private-use character was
// marked still finds it where no other name takes that spelling.
TEST_F(ParseDisplayNameTest, EachNameParsesFromASpellingOfItsOwn) {
    const std::string standIn = "\xEF\x81\x9C"; // U+F05C
    const std::string marker = "\xEF\x80\x80";  // U+F000
    const std::string literal = "a" + standIn + "b";
    tree.AddDir("both/a\\b");
    tree.AddDir("both/" + literal);
    tree.AddDir("old/" + literal);
    tree.AddDir("mixed/" + literal + "\\c");
    const struct {
        const char* name;
        std::string path;
        std::string found;
        std::string spelt; // the path the shell gives what was found
    } cases[] = {
        {"the stand-in spells the backslash", "C:\\both\\" + literal, "a\\b",
         "C:\\both\\" + literal},
        {"the marked stand-in spells itself", "C:\\both\\a" + marker + standIn + "b", literal,
         "C:\\both\\a" + marker + standIn + "b"},
        {"a spelling from before the mark", "C:\\old\\" + literal, literal,
         "C:\\old\\a" + marker + standIn + "b"},
        {"a stand-in beside a backslash", "C:\\mixed\\a" + marker + standIn + "b" + standIn + "c",
         literal + "\\c", "C:\\mixed\\a" + marker + standIn + "b" + standIn + "c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Parsed parsed = Parse(desktop.get(), c.path);
        ASSERT_EQ(parsed.status, S_OK);
        EXPECT_EQ(DisplayName(desktop.get(), parsed.list.get()), c.found);
        EXPECT_EQ(PathOf(parsed.list.get()), c.spelt);
    }
}

} // namespace

} // namespace shelltree
