/*
 * Checks which icon the shell reports for an item and how the small and large system image lists
 * agree on indexes. The tests build files in a fixture tree, parse their C: paths into item lists
 * and pass those to SHGetFileInfoA. The answer is an image list handle and an index, which are
 * turned back into an icon name for comparison. The image lists are reached through
 * SystemImageList rather than owned by a test, so the checks compare counts and indexes with each
 * other instead of expecting fixed numbers.
 */
#include "support/OnFixtureDrive.h"

#include "shell/icons/SystemImageList.h"
#include "winapi/CommCtrl.h"

namespace shelltree {

namespace {

using namespace support;

// Adds the one lookup most tests share to the fixture, which supplies the tree and the desktop
// folder.
class IconTest : public OnFixtureDrive {
protected:
    // The icon name of an item in the list SHGetFileInfoA hands back.
    std::string iconOf(LPCITEMIDLIST list, UINT flags) {
        SHFILEINFOA info{};
        // A negative start value shows whether the call stored an index. Left at zero, an
        // untouched record would look like a valid answer for image 0.
        info.iIcon = -7;
        const DWORD_PTR result =
            SHGetFileInfoA(reinterpret_cast<LPCSTR>(list), 0, &info, sizeof info, flags);
        const auto imageList = reinterpret_cast<HIMAGELIST>(result);
        // The returned handle must be the list of the size asked for: 0x4009 has the small bit set
        // and selects the small list, 0x4008 the large one.
        EXPECT_EQ(imageList, shell::SystemImageList(flags & SHGFI_SMALLICON));
        EXPECT_GE(info.iIcon, 0);
        return ImageList_GetIconName(imageList, info.iIcon);
    }
};

// SHGFI_PIDL makes the first argument an item list instead of a path, which is why callers cast
// the list to LPCSTR. The size and open bits are the only differences between the three sets.
constexpr UINT smallIcon = SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON; // 0x4009
constexpr UINT icon = SHGFI_SYSICONINDEX | SHGFI_PIDL;                        // 0x4008
constexpr UINT openIcon = SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_OPENICON;   // 0x400A

TEST_F(IconTest, ChoosesIconsByKind) {
    tree.AddDir("folder");
    for (const char* file : {"notes.txt", "photo.png", "archive.tar.gz", "noextension", "fifo"})
        tree.AddFile(file);
    // The desktop and the computer have no path to parse here, so they are located by their CSIDL.
    EXPECT_EQ(iconOf(Locate(CSIDL_DESKTOP).list.get(), smallIcon), "user-desktop");
    EXPECT_EQ(iconOf(Locate(CSIDL_DRIVES).list.get(), icon), "computer");
    const struct {
        const char* path;
        UINT flags;
        const char* icon;
    } cases[] = {
        {"C:\\", icon, "drive-harddisk"},
        {"C:\\folder", icon, "folder"},
        {"C:\\folder", smallIcon, "folder"},
        {"C:\\folder", openIcon, "folder-open"},
        {"C:\\notes.txt", icon, "text-plain"},
        {"C:\\notes.txt", openIcon, "text-plain"},
        {"C:\\photo.png", icon, "image-png"},
        {"C:\\archive.tar.gz", icon, "application-x-compressed-tar"},
        {"C:\\noextension", icon, "application-octet-stream"},
    };
    // The open flag changes a folder's icon but not a file's: with 0x400A "folder" gives
    // "folder-open", while notes.txt stays "text-plain".
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.flags));
        Parsed parsed = Parse(desktop.get(), c.path);
        ASSERT_EQ(parsed.status, S_OK);
        EXPECT_EQ(iconOf(parsed.list.get(), c.flags), c.icon);
    }
}

// Some MIME types are known by a whole name, not by its extension: a file's icon must not depend
// on which other file of the same extension was asked about first.
TEST_F(IconTest, WholeNamesAndExtensionsDoNotShareAnswers) {
    // The order of the rows matters. If answers were remembered by extension alone, first.txt
    // would make CMakeLists.txt "text-plain", or CMakeLists.txt would make second.txt
    // "text-x-cmake".
    const struct {
        const char* file;
        const char* icon;
    } cases[] = {
        {"first.txt", "text-plain"},
        {"CMakeLists.txt", "text-x-cmake"},
        {"second.txt", "text-plain"},
        {"meson.build", "text-x-meson"},
        {"other.build", "application-octet-stream"},
        {"Makefile.am", "text-x-makefile"},
        {"cmakelists.txt", "text-x-cmake"},
        {"third.txt", "text-plain"},
        // globs matched at a name's head or tail, in any case
        {"other.AM", "application-octet-stream"},
        {"MAKEFILE.AM", "text-x-makefile"},
        {"other.first", "application-octet-stream"},
        {"ReadMe.first", "text-x-readme"},
        {"other.VDR", "application-octet-stream"},
        {"001.VDR", "video-mpeg"},
        // names without an extension share one answer, but for those a glob knows
        {"f000001", "application-octet-stream"},
        {"README", "text-x-readme"},
        {"f000002", "application-octet-stream"},
        {"notes~", "application-x-trash"},
        {"Makefile", "text-x-makefile"},
        {"f000003", "application-octet-stream"},
    };
    // All files exist before the first lookup, so the second loop asks about them in table order
    // with no change to the tree in between.
    for (const auto& c : cases)
        tree.AddFile(c.file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Parsed parsed = Parse(desktop.get(), std::string("C:\\") + c.file);
        ASSERT_EQ(parsed.status, S_OK);
        EXPECT_EQ(iconOf(parsed.list.get(), icon), c.icon);
    }
}

TEST_F(IconTest, KeepsIndexesStableAndListsApart) {
    tree.AddFile("a.txt");
    tree.AddFile("b.txt");
    Parsed a = Parse(desktop.get(), "C:\\a.txt");
    Parsed b = Parse(desktop.get(), "C:\\b.txt");
    SHFILEINFOA first{}, second{}, again{};
    SHGetFileInfoA(reinterpret_cast<LPCSTR>(a.list.get()), 0, &first, sizeof first, icon);
    // Counted after the first lookup, when the icon of a.txt already has its place. The lookups
    // that follow need the same icon, so they must not add an image.
    const int count = ImageList_GetImageCount(shell::SystemImageList(false));
    SHGetFileInfoA(reinterpret_cast<LPCSTR>(b.list.get()), 0, &second, sizeof second, icon);
    SHGetFileInfoA(reinterpret_cast<LPCSTR>(a.list.get()), 0, &again, sizeof again, icon);
    // Two files of one kind share an index, and asking again about the first gives the index it
    // had before.
    EXPECT_EQ(first.iIcon, second.iIcon);
    EXPECT_EQ(first.iIcon, again.iIcon);
    EXPECT_EQ(ImageList_GetImageCount(shell::SystemImageList(false)), count);

    const HIMAGELIST small = shell::SystemImageList(true);
    const HIMAGELIST large = shell::SystemImageList(false);
    EXPECT_NE(small, large);
    EXPECT_EQ(ImageList_GetIconSize(small), 16);
    EXPECT_EQ(ImageList_GetIconSize(large), 32);
    // The fallback is a more general icon name kept beside the exact one: "text-plain" falls back
    // to "text-x-generic".
    EXPECT_EQ(ImageList_GetIconFallbackName(large, first.iIcon), "text-x-generic");
    EXPECT_EQ(ImageList_GetIconName(large, -1), "");
    // The valid indexes run from 0 to count - 1, so count itself is the first one past the end.
    // Both bad indexes and a null list give an empty name instead of failing.
    EXPECT_EQ(ImageList_GetIconName(large, count), "");
    EXPECT_EQ(ImageList_GetIconName(nullptr, 0), "");
    EXPECT_EQ(ImageList_GetImageCount(nullptr), 0);
    EXPECT_EQ(ImageList_GetIconSize(nullptr), 0);
}

// A tree view draws from the small list what lookups without SHGFI_SMALLICON indexed.
TEST_F(IconTest, AnIndexNamesTheSameIconInBothSizes) {
    tree.AddDir("folder");
    tree.AddFile("notes.txt");
    const Located computer = Locate(CSIDL_DRIVES);
    Parsed folder = Parse(desktop.get(), "C:\\folder");
    Parsed notes = Parse(desktop.get(), "C:\\notes.txt");
    const HIMAGELIST small = shell::SystemImageList(true);
    const HIMAGELIST large = shell::SystemImageList(false);
    // Each list is asked for with all three flag sets, so an index handed out by a large lookup is
    // also read from the small list, and the other way round.
    for (LPCITEMIDLIST list : {computer.list.get(), folder.list.get(), notes.list.get()}) {
        for (UINT flags : {icon, openIcon, smallIcon}) {
            SHFILEINFOA info{};
            SHGetFileInfoA(reinterpret_cast<LPCSTR>(list), 0, &info, sizeof info, flags);
            // The small list must already hold an index that a large lookup has just handed out;
            // otherwise the two names below could both be empty and still be equal.
            EXPECT_LT(info.iIcon, ImageList_GetImageCount(small));
            EXPECT_EQ(ImageList_GetIconName(small, info.iIcon),
                      ImageList_GetIconName(large, info.iIcon));
            EXPECT_NE(ImageList_GetIconName(small, info.iIcon), "");
        }
    }
    EXPECT_EQ(iconOf(computer.list.get(), icon), iconOf(computer.list.get(), smallIcon));
}

TEST_F(IconTest, RefusesWhatItCannotAnswer) {
    tree.AddFile("a.txt");
    Parsed a = Parse(desktop.get(), "C:\\a.txt");
    SHFILEINFOA info{};
    // The same marker serves all the refused calls below, which must leave the record untouched as
    // well as return 0.
    info.iIcon = -7;
    const auto path = reinterpret_cast<LPCSTR>(a.list.get());
    EXPECT_EQ(SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_SYSICONINDEX), 0u); // no PIDL
    // A record even one byte short of the full structure is refused.
    EXPECT_EQ(SHGetFileInfoA(path, 0, &info, sizeof info - 1, icon), 0u);
    EXPECT_EQ(SHGetFileInfoA(nullptr, 0, &info, sizeof info, icon), 0u);
    EXPECT_EQ(info.iIcon, -7);
    // Without a record the image list still comes back.
    EXPECT_EQ(SHGetFileInfoA(path, 0, nullptr, 0, smallIcon),
              reinterpret_cast<DWORD_PTR>(shell::SystemImageList(true)));
}

} // namespace

} // namespace shelltree
