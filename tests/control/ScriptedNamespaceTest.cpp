// The shell tree's path, folder and icon queries on a namespace the test scripts, without the real
// one being asked.
#include "ShellTreeProcs.h"

#include "support/FakeNamespace.h"
#include "support/ItemLists.h"
#include "support/ShellCalls.h"
#include "winapi/FileApi.h"

#include <gtest/gtest.h>

#include <bit>

#include <optional>
#include <string>

namespace shelltree {

using support::FakeShellFolder;
using support::ListItems;
using support::OwnedList;
using support::ParsedPath;

namespace {

// The shell tree's queries over a scripted tree: C: holds Docs (holding Letters) and notes.txt.
// The control's ShellMalloc is the fake's allocator, as when a control is made on it.
class OnScriptedTree : public support::OnFakeNamespace {
protected:
    OnScriptedTree() {
        FakeShellFolder& drive = FNamespace.Desktop().AddFolder("C:");
        FDocs = &drive.AddFolder("Docs");
        FDocs->AddFolder("Letters");
        drive.AddFile("notes.txt");
        for (const char* directory : {"C:\\", "C:\\Docs", "C:\\Docs\\Letters"})
            FNamespace.ScriptFileAttributes(directory, FILE_ATTRIBUTE_DIRECTORY);
        FNamespace.ScriptFileAttributes("C:\\notes.txt", FILE_ATTRIBUTE_NORMAL);
        SHGetMalloc(ShellMalloc.put());
    }
    ~OnScriptedTree() override { ShellMalloc = nullptr; }

    FakeShellFolder* FDocs;
};

TEST_F(OnScriptedTree, NormalizeDirAsksTheFakesAttributes) {
    struct Case {
        std::string path;
        std::string directory;
    };
    const Case cases[] = {
        {"C:\\Docs\\Letters", "C:\\Docs\\Letters"}, // nowhere on the host
        {"C:\\Docs\\Letters\\", "C:\\Docs\\Letters"},
        {"C:\\Docs\\gone\\deeper", "C:\\Docs"},
        {"C:\\notes.txt", "C:\\"},
        {"C:\\tmp", "C:\\"}, // a host directory the fake does not hold
        {"Z:\\nowhere", "C:\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeDir(c.path), c.directory) << c.path;
}

// However many separators or names a text holds, the climb asks about a few times its length:
// one question for what the shell spells shorter, about one per halving of the names otherwise.
TEST_F(OnScriptedTree, NormalizeDirAsksAboutLongTextsInLittleMoreThanTheirLength) {
    constexpr std::size_t count = 100000;
    std::string names = "C:\\Docs";
    for (std::size_t i = 0; i < count / 2; ++i)
        names += "\\q";
    std::string dots = "C:\\Docs";
    for (std::size_t i = 0; i < count / 2; ++i)
        dots += "\\.";
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"backslashes", "C:\\Docs" + std::string(count, '\\')},
        {"mixed separators", "C:\\Docs\\Letters" + std::string(count, '/') + "\\"},
        {"names that do not exist", names},
        {"dots", dots},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = FNamespace.FileAttributeTextAsked();
        const std::string directory = NormalizeDir(c.path);
        EXPECT_TRUE(directory == "C:\\Docs" || directory == "C:\\Docs\\Letters") << directory;
        const std::size_t asked = FNamespace.FileAttributeTextAsked() - before;
        EXPECT_LE(asked, 2 * c.path.size() * std::bit_width(c.path.size()));
    }
}

TEST_F(OnScriptedTree, PidlToPathGivesTheScriptedPathOrNone) {
    FNamespace.ScriptPath("C:\\Docs", "C:\\Docs");
    const std::string longPath(MAX_PATH + 1, 'x');
    FNamespace.ScriptPath("C:\\notes.txt", longPath);
    FNamespace.ScriptPath("C:\\Docs\\Letters", std::string(PATHCCH_MAX_CCH, 'y'));
    struct Case {
        std::string item;
        std::string path;
    };
    const Case cases[] = {
        {"C:\\Docs", "C:\\Docs"},
        {"C:\\notes.txt", longPath}, // longer than MAX_PATH: the long-path query gives it
        {"C:\\Docs\\Letters", ""},   // longer than the longest path
        {"", ""},
    };
    for (const Case& c : cases) {
        const OwnedList list = ParsedPath(c.item);
        ASSERT_TRUE(list) << c.item;
        EXPECT_EQ(PidlToPath(list.get()), c.path) << c.item;
    }
}

TEST_F(OnScriptedTree, BindFolderBindsThroughTheFakeDesktop) {
    const ComPtr<IShellFolder> desktop = support::Desktop();
    struct Case {
        std::string item;
        IShellFolder* folder;
    };
    const Case cases[] = {
        {"", desktop.get()},
        {"C:\\Docs", FDocs},
        {"C:\\notes.txt", nullptr},
    };
    for (const Case& c : cases) {
        const OwnedList list = ParsedPath(c.item);
        ComPtr<IShellFolder> folder;
        BindFolder(desktop.get(), list.get(), folder);
        EXPECT_EQ(folder.get(), c.folder) << c.item;
    }
}

TEST_F(OnScriptedTree, IconLookupsGiveTheScriptedIndexAndImageList) {
    FNamespace.ScriptIcon("C:\\Docs", {.index = 3, .openIndex = 4});
    const auto small = reinterpret_cast<DWORD_PTR>(FNamespace.ImageList(true));
    const auto large = reinterpret_cast<DWORD_PTR>(FNamespace.ImageList(false));
    EXPECT_NE(small, large);
    struct Case {
        const char* item;
        UINT flags;
        DWORD_PTR images;
        int index;
    };
    const Case cases[] = {
        {"C:\\Docs", 0x4009, small, 3},
        {"C:\\Docs", 0x4008, large, 3},
        {"C:\\Docs", 0x400A, large, 4},
        {"C:\\Docs", SHGFI_SYSICONINDEX, 0, -1}, // a path, not a list: nothing looked up
        {"C:\\Docs\\Letters", 0x4009, 0, -1},    // no icon scripted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.flags));
        const OwnedList list = ParsedPath(c.item);
        SHFILEINFOA info{};
        info.iIcon = -1;
        EXPECT_EQ(
            SHGetFileInfoA(reinterpret_cast<LPCSTR>(list.get()), 0, &info, sizeof info, c.flags),
            c.images);
        EXPECT_EQ(info.iIcon, c.index);
    }
}

TEST_F(OnScriptedTree, SpecialFoldersAreLocatedAsScriptedAndFreedThroughShellMalloc) {
    FNamespace.ScriptSpecialFolder(CSIDL_PERSONAL, "C:\\Docs");
    FNamespace.ScriptSpecialFolder(CSIDL_DESKTOPDIRECTORY, "C:\\Docs");
    FNamespace.ScriptSpecialFolder(CSIDL_DESKTOPDIRECTORY, std::nullopt);
    struct Case {
        int csidl;
        std::optional<std::string> item;
    };
    const Case cases[] = {
        {CSIDL_DESKTOP, ""},
        {CSIDL_PERSONAL, "C:\\Docs"},
        {CSIDL_DESKTOPDIRECTORY, std::nullopt},
        {CSIDL_FAVORITES, std::nullopt},
    };
    for (const Case& c : cases) {
        LPITEMIDLIST list = nullptr;
        const HRESULT status = SHGetSpecialFolderLocation(nullptr, c.csidl, &list);
        EXPECT_EQ(SUCCEEDED(status), c.item.has_value()) << c.csidl;
        if (c.item) {
            ASSERT_TRUE(list) << c.csidl;
            EXPECT_EQ(ListItems(list), ListItems(ParsedPath(*c.item).get())) << c.csidl;
        } else {
            EXPECT_EQ(list, nullptr) << c.csidl;
        }
        FreePidl(list);
    }
}

} // namespace

} // namespace shelltree
