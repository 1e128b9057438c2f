/*
 * Checks how folders order their items through CompareIDs. Most cases build a tree on the fixture
 * drive, bind a folder to it, sort what it enumerates with order(), and compare the outcome with a
 * fixed list or with the position of each item after sorting. hostileNames() supplies repeatable
 * awkward names for the broad check, while the level test compares whole lists from the desktop
 * down. The last case covers lists that do not belong to the folder asked, which have to fail
 * instead of getting a place in the order.
 */
#include "support/OnFixtureDrive.h"

#include "shell/names/NameOrder.h"

#include <algorithm>
#include <random>

namespace shelltree {

namespace {

using namespace support;

class CompareIDsTest : public OnFixtureDrive {};

// CompareIDs returns its result in the low 16 bits of a success code, so "a before b" arrives as
// 0xFFFF, not as a negative number. Turning that into -1 lets callers test for < 0 and negate the
// result. Another status, a failure included, is reported as a test failure here and then passed
// on unchanged.
int order(IShellFolder* folder, LPCITEMIDLIST a, LPCITEMIDLIST b) {
    const HRESULT status = folder->CompareIDs(0, a, b);
    EXPECT_TRUE(status == 0 || status == 1 || status == 0xFFFF) << std::hex << status;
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
    std::sort(listing.items.begin(), listing.items.end(),
              [&](const OwnedList& a, const OwnedList& b) {
                  return order(folder.get(), a.get(), b.get()) < 0;
              });
    // Folders come before files whatever their names, so "Zeta" precedes "_first". Within a kind,
    // case does not separate words (beta before Zeta), digit runs compare by value (9 before 10),
    // and case only breaks a tie, with "item 9.txt" ahead of "Item 9.txt".
    EXPECT_EQ(Names(folder.get(), listing.items),
              (std::vector<std::string>{"beta", "item 9", "item 10", "Zeta", "_first", "alpha",
                                        "item 9.txt", "Item 9.txt", "item 10.txt"}));
    // The order is total and antisymmetric.
    for (const OwnedList& a : listing.items)
        for (const OwnedList& b : listing.items) {
            const int ab = order(folder.get(), a.get(), b.get());
            EXPECT_EQ(ab, -order(folder.get(), b.get(), a.get()));
            // Names that differ only in case must not tie: zero is allowed only for lists with
            // identical bytes.
            EXPECT_EQ(ab == 0, ListBytes(a.get()) == ListBytes(b.get()));
        }
}

// Random names from pieces that collation treats specially: digit runs longer than 64 bits, leading
// zeros, case, accents precomposed and combining, ignorable characters, bytes that are no UTF-8.
std::vector<std::string> hostileNames(std::size_t count) {
    // Pieces are joined without a separator, so neighbours can merge into something new: "9"
    // followed by "10" is the single digit run 910, and "0" followed by "007" is 0007.
    const std::vector<std::string> pieces = {"a",
                                             "A",
                                             "z",
                                             "Z",
                                             "0",
                                             "007",
                                             "9",
                                             "10",
                                             "18446744073709551616",
                                             " ",
                                             "_",
                                             "-",
                                             ".txt",
                                             "\xC3\xA4",
                                             "\xC3\x84",
                                             "a\xCC\x88",
                                             "\xC3\x9F",
                                             "ss",
                                             "\xE2\x80\x8B",
                                             "\xFF",
                                             "\xC3",
                                             "\xED\xB2\x80",
                                             "\xEF\xBF\xBD",
                                             "\xE6\x97\xA5",
                                             "\x01",
                                             "\x7F",
                                             "a long run of words that fills the start of a key "};
    // The fixed seed, with plain modulo in place of a library distribution, yields the same names
    // on every run and with every standard library, so a failure can be reproduced.
    std::mt19937 random(20261223);
    std::vector<std::string> names;
    while (names.size() < count) {
        std::string name;
        const std::size_t length = 1 + random() % 6;
        for (std::size_t i = 0; i < length; ++i)
            name += pieces[random() % pieces.size()];
        // Each name has to work as a separate entry of one directory. Six copies of the 50-byte
        // piece make 300 bytes, over the limit of 255, so that draw is dropped and the loop tries
        // again. A duplicate would leave fewer entries than names and break the count checked
        // after the listing.
        if (name.size() <= 255 && name != "." && name != ".." &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

TEST_F(CompareIDsTest, StaysATotalOrderOnHostileNames) {
    const std::vector<std::string> names = hostileNames(150);
    // Every third name becomes a folder, which gives 50 folders and 100 files for 150 names.
    for (std::size_t i = 0; i < names.size(); ++i)
        i % 3 == 0 ? tree.AddDir(names[i]) : tree.AddFile(names[i]);
    Parsed drive = Parse(desktop.get(), "C:\\");
    ComPtr<IShellFolder> folder = Bind(desktop.get(), drive.list.get());
    // Names that begin with the piece ".txt" are hidden, so without SHCONTF_INCLUDEHIDDEN they
    // would be absent and the count below would not match.
    Listing listing =
        Enumerate(folder.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
    ASSERT_EQ(listing.items.size(), names.size());
    std::sort(listing.items.begin(), listing.items.end(),
              [&](const OwnedList& a, const OwnedList& b) {
                  return order(folder.get(), a.get(), b.get()) < 0;
              });
    // Every pair in the sorted sequence stands in the order of its places, so the order is
    // antisymmetric and transitive, and only an item ties with itself; within a kind it is the
    // order of the names, whatever the items' keys cut off.
    for (std::size_t i = 0; i < listing.items.size(); ++i)
        for (std::size_t j = 0; j < listing.items.size(); ++j) {
            const LPCITEMIDLIST a = listing.items[i].get();
            const LPCITEMIDLIST b = listing.items[j].get();
            SCOPED_TRACE(DisplayName(folder.get(), a) + " vs " + DisplayName(folder.get(), b));
            const int ab = order(folder.get(), a, b);
            ASSERT_EQ(ab, i < j ? -1 : i > j ? 1 : 0);
            const bool folderA = Attributes(folder.get(), a, SFGAO_FOLDER) != 0;
            // A folder and a file are ordered by kind before name, so CompareNames can only be
            // expected to agree when both items are of the same kind.
            if (folderA == (Attributes(folder.get(), b, SFGAO_FOLDER) != 0)) {
                ASSERT_EQ(ab, shell::CompareNames(DisplayName(folder.get(), a),
                                                  DisplayName(folder.get(), b)));
            }
        }
}

TEST_F(CompareIDsTest, ComparesListsLevelByLevel) {
    tree.AddDir("a");
    tree.AddDir("a/x");
    tree.AddDir("a/y");
    tree.AddDir("b");
    // D: shows the same directory as C:, so "C:\a" and "D:\a" end in the same folder and only the
    // drive level tells them apart.
    const MappedDrive driveD('D', tree.Root());
    // The first level that differs decides, and a list that ends sooner comes first: C:\a precedes
    // C:\a\x, and C:\a\y precedes C:\b although it is longer.
    const char* ascending[] = {"C:\\", "C:\\a", "C:\\a\\x", "C:\\a\\y", "C:\\b", "D:\\", "D:\\a"};
    std::vector<OwnedList> lists;
    for (const char* path : ascending) {
        Parsed parsed = Parse(desktop.get(), path);
        ASSERT_EQ(parsed.status, S_OK) << path;
        lists.push_back(std::move(parsed.list));
    }
    for (std::size_t i = 0; i < lists.size(); ++i)
        for (std::size_t j = 0; j < lists.size(); ++j) {
            SCOPED_TRACE(std::string(ascending[i]) + " vs " + ascending[j]);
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
    // The drive's list starts at the desktop, so its first item is no child of the drive's own
    // folder.
    EXPECT_TRUE(FAILED(folder->CompareIDs(0, drive.list.get(), relative.list.get())));
    // A well-formed list with one foreign item: a size of 3 that counts its own two bytes, one
    // byte of content, and the two zero bytes that end the list.
    const unsigned char forged[] = {3, 0, 0x7E, 0, 0};
    EXPECT_TRUE(
        FAILED(desktop->CompareIDs(0, reinterpret_cast<LPCITEMIDLIST>(forged), drive.list.get())));
}

} // namespace

} // namespace shelltree
