/*
 * Checks the order CompareIDs gives to item lists, both inside one folder and from the desktop
 * across several levels. Each test builds a small host tree, parses Windows paths into lists and
 * compares those. Results pass through one helper that turns the status into a sign, so that
 * sorting and symmetry checks can use plain integers.
 */
#include "support/ShellTestSupport.h"

#include "shell/DriveMap.h"

#include <algorithm>

namespace shelltest {
namespace {

class CompareIDsTest : public ShellTest {};

int order(IShellFolder* folder, LPCITEMIDLIST a, LPCITEMIDLIST b) {
    const HRESULT status = folder->CompareIDs(0, a, b);
    EXPECT_TRUE(status == 0 || status == 1 || status == 0xFFFF) << std::hex << status;
    // "Less" arrives as 0xFFFF, the low 16 bits of -1, which as an HRESULT is positive and so not
    // a failure; it has to be turned back into a negative number.
    return status == 0xFFFF ? -1 : status;
}

TEST_F(CompareIDsTest, SortsFoldersFirstThenNamesAsPeopleRead) {
    for (const char* dir : {"Zeta", "beta", "item 10", "item 9"})
        tree.AddDir(dir);
    for (const char* file : {"item 10.txt", "Item 9.txt", "alpha", "item 9.txt", "_first"})
        tree.AddFile(file);
    Parsed drive = Parse(desktop.get(), "C:\\");
    ComPtr<IShellFolder> folder = Bind(desktop.get(), drive.list.get());
    Listing listing = Enumerate(folder.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    std::sort(listing.items.begin(), listing.items.end(), [&](const List& a, const List& b) {
        return order(folder.get(), a.get(), b.get()) < 0;
    });
    // Digit runs compare as numbers, so 9 precedes 10. "Item 9.txt" and "item 9.txt" differ only
    // in case, and the smaller byte 'I' goes first.
    EXPECT_EQ(Names(folder.get(), listing.items),
              (std::vector<std::string>{"beta", "item 9", "item 10", "Zeta", "_first", "alpha",
                                        "Item 9.txt", "item 9.txt", "item 10.txt"}));
    // The order is total and antisymmetric.
    for (const List& a : listing.items)
        for (const List& b : listing.items) {
            const int ab = order(folder.get(), a.get(), b.get());
            EXPECT_EQ(ab, -order(folder.get(), b.get(), a.get()));
            EXPECT_EQ(ab == 0, ListBytes(a.get()) == ListBytes(b.get()));
        }
}

TEST_F(CompareIDsTest, ComparesListsLevelByLevel) {
    tree.AddDir("a");
    tree.AddDir("a/x");
    tree.AddDir("a/y");
    tree.AddDir("b");
    // D: shows the same directory as C:, so D:\a exists too and differs from C:\a only in its
    // drive.
    shell::MapDrive('D', tree.Root());
    const char* ascending[] = {"C:\\", "C:\\a", "C:\\a\\x", "C:\\a\\y", "C:\\b", "D:\\", "D:\\a"};
    std::vector<List> lists;
    for (const char* path : ascending) {
        Parsed parsed = Parse(desktop.get(), path);
        ASSERT_EQ(parsed.status, S_OK) << path;
        lists.push_back(std::move(parsed.list));
    }
    for (std::size_t i = 0; i < lists.size(); ++i)
        for (std::size_t j = 0; j < lists.size(); ++j) {
            SCOPED_TRACE(std::string(ascending[i]) + " vs " + ascending[j]);
            // A list sorts before the lists that extend it, and everything under C: precedes D:.
            EXPECT_EQ(order(desktop.get(), lists[i].get(), lists[j].get()), i < j   ? -1
                                                                            : i > j ? 1
                                                                                    : 0);
        }
}

TEST_F(CompareIDsTest, RefusesItemsOfOtherFolders) {
    tree.AddDir("a");
    Parsed drive = Parse(desktop.get(), "C:\\");
    ComPtr<IShellFolder> folder = Bind(desktop.get(), drive.list.get());
    Parsed relative = Parse(folder.get(), "a");
    // The drive's list starts at the desktop, so its first item is no child of the drive folder.
    EXPECT_TRUE(FAILED(folder->CompareIDs(0, drive.list.get(), relative.list.get())));
    const unsigned char forged[] = {3, 0, 0x7E, 0, 0};
    EXPECT_TRUE(
        FAILED(desktop->CompareIDs(0, reinterpret_cast<LPCITEMIDLIST>(forged), drive.list.get())));
}

} // namespace
} // namespace shelltest
