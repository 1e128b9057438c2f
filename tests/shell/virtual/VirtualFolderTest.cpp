/*
 * Checks how VirtualFolder turns the entries of a derived folder into items: which it leaves out,
 * how it lists, orders and binds them, and when it reads the entries again. The scripted folder
 * hands over a vector that a test can change at any time and counts the readings, so the count
 * tells whether an answer came from what was read before. Items are built by hand from a kind byte
 * and a key, which lets a test ask for entries that do not exist. Readings are shared by source
 * key, so folders get separate keys unless a test gives them one.
 */
#include "shell/virtual/VirtualFolder.h"
#include "support/ItemLists.h"
#include "support/LeakCheckedTest.h"
#include "support/ShellCalls.h"

#include <atomic>

namespace shelltree {

namespace {

using namespace support;

// The first byte of an item's data, by which a folder knows its own items; one that starts with
// another byte is refused.
constexpr BYTE scriptedKind = 0xF0;

// A virtual folder whose entries a test sets, counting how often they are read.
class ScriptedFolder final : public shell::VirtualFolder {
public:
    // Folders made with one source share what they read, as those of one file do.
    explicit ScriptedFolder(std::vector<shell::VirtualEntry> entries, std::string source = {})
        : VirtualFolder(scriptedKind), entries_(std::move(entries)),
          source_(source.empty() ? "scripted " + std::to_string(++folders) : std::move(source)) {}

    // A change here stays unseen until the next reading; several tests add an entry after a
    // listing to find out when that comes.
    std::vector<shell::VirtualEntry> entries_;
    // Mutable because readEntries is const and still has to count.
    mutable int reads = 0;

protected:
    std::string sourceKey() const override { return source_; }
    std::vector<shell::VirtualEntry> readEntries() const override {
        ++reads;
        return entries_;
    }
    // No file stands behind the entries, so a change to them shows only through a new reading.
    std::vector<std::string> sourceFiles() const override { return {}; }

private:
    // Gives "scripted 1", "scripted 2" and so on, which keeps a folder from finding what an
    // earlier test's folder had read.
    static inline std::atomic<int> folders = 0;
    const std::string source_;
};

// Fields not named here keep their defaults; a folder entry made this way therefore has no host
// directory.
shell::VirtualEntry entry(std::string key, std::string name, bool isFolder = false) {
    return {.key = std::move(key), .name = std::move(name), .isFolder = isFolder};
}

// The list of the scripted folder's item for the key.
OwnedList itemOf(std::string_view key) {
    // For key "a" the data is F0 61, and the item's count is 4 with its own two bytes.
    return MakeList({Item(static_cast<char>(scriptedKind) + std::string(key))});
}

class VirtualFolderTest : public LeakCheckedTest {
protected:
    ComPtr<ScriptedFolder> folder(std::vector<shell::VirtualEntry> entries) {
        return MakeCounted<ScriptedFolder>(std::move(entries));
    }
};

TEST_F(VirtualFolderTest, LeavesOutEntriesNoItemCanHold) {
    // An item takes two bytes for its count and one for the kind besides its key. A key of 0xFFFF
    // - 3 bytes thus makes exactly 65535, the largest 16-bit count, while one of 0xFFFF would need
    // 65538. Of two entries with one key the first is kept, since their items would be the same.
    auto scripted = folder({
        entry("", "no key"),
        entry(std::string(0xFFFF, 'k'), "key too long for a 16-bit count"),
        entry(std::string(0xFFFF - 3, 'k'), "longest key that fits"),
        entry("twice", "first"),
        entry("twice", "second"),
    });
    Listing listing = Enumerate(scripted.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    EXPECT_EQ(Names(scripted.get(), listing.items),
              (std::vector<std::string>{"longest key that fits", "first"}));
    for (const OwnedList& item : listing.items)
        EXPECT_LE(ListBytes(item.get()).size(), 0xFFFFu);
}

TEST_F(VirtualFolderTest, ListsFoldersAndNonFoldersByTheFlags) {
    auto scripted = folder({entry("a", "file"), entry("b", "folder", true)});
    // Items come in the order the entries were read, "file" before "folder"; sorting is left to
    // CompareIDs. With neither flag the listing is empty but still succeeds.
    const struct {
        SHCONTF flags;
        std::vector<std::string> names;
    } cases[] = {
        {SHCONTF_FOLDERS, {"folder"}},
        {SHCONTF_NONFOLDERS, {"file"}},
        {SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, {"file", "folder"}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        Listing listing = Enumerate(scripted.get(), c.flags);
        EXPECT_EQ(listing.status, S_OK);
        EXPECT_EQ(Names(scripted.get(), listing.items), c.names);
    }
}

TEST_F(VirtualFolderTest, OrdersFoldersFirstThenByNameThenByKey) {
    auto scripted = folder({entry("f", "item 10"), entry("e", "Item 9"), entry("d", "zeta", true),
                            entry("c", "same"), entry("b", "same")});
    // The order is a signed 16-bit number in the low half of a successful HRESULT, so -1 reads
    // 0xFFFF. Folder "d" comes before "e" although "zeta" sorts behind "Item 9", and "e" before
    // "f" because 9 is less than 10.
    const struct {
        const char* first;
        const char* second;
        HRESULT order;
    } cases[] = {
        {"d", "e", 0xFFFF},                        // a folder before any non-folder
        {"e", "d", 1},      {"e", "f", 0xFFFF},    // digit runs by value, case aside
        {"b", "c", 0xFFFF},                        // equal names by key
        {"c", "c", 0},      {"gone", "b", 0xFFFF}, // an item without an entry orders by its key
        {"b", "x", 0xFFFF}, {"x", "b", 1},         // ... also after a name it sorts behind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        EXPECT_EQ(scripted->CompareIDs(0, itemOf(c.first).get(), itemOf(c.second).get()), c.order);
    }
}

TEST_F(VirtualFolderTest, ReadsOncePerListingAndOnceMoreForAnItemItDoesNotKnow) {
    auto scripted = folder({entry("a", "alpha"), entry("b", "beta")});
    Listing listing = Enumerate(scripted.get(), SHCONTF_NONFOLDERS);
    EXPECT_EQ(scripted->reads, 1);
    // Names, attributes and icons of listed items are answered from the listing's own reading.
    for (const OwnedList& item : listing.items) {
        DisplayName(scripted.get(), item.get());
        Attributes(scripted.get(), item.get(), SFGAO_FOLDER);
        scripted->IconOfItem(shell::FirstItem(item.get()), false);
    }
    EXPECT_EQ(scripted->reads, 1);

    // An entry added since: the unknown item makes one more reading, which finds it.
    scripted->entries_.push_back(entry("c", "gamma"));
    EXPECT_EQ(DisplayName(scripted.get(), itemOf("c").get()), "gamma");
    EXPECT_EQ(scripted->reads, 2);
    // The second reading is kept like the first, so the item is now known and costs nothing more.
    EXPECT_EQ(DisplayName(scripted.get(), itemOf("c").get()), "gamma");
    EXPECT_EQ(scripted->reads, 2);
}

TEST_F(VirtualFolderTest, ItemsWhoseEntriesHaveGoneAreReadForOncePerListing) {
    auto scripted = folder({entry("a", "alpha"), entry("b", "beta")});
    Enumerate(scripted.get(), SHCONTF_NONFOLDERS);
    const OwnedList gone[] = {itemOf("x"), itemOf("y"), itemOf("z")};
    const OwnedList kept = itemOf("a");
    // Sorting keeps comparing the gone items with each other and with the others.
    for (int round = 0; round < 3; ++round)
        for (const OwnedList& item : gone) {
            EXPECT_EQ(DisplayName(scripted.get(), item.get()), "<failed>");
            scripted->CompareIDs(0, item.get(), kept.get());
            scripted->CompareIDs(0, item.get(), gone[0].get());
        }
    // One reading for the listing and one for each of the three gone items. The later rounds and
    // the comparisons add none, because an item once missed is remembered as missing.
    EXPECT_EQ(scripted->reads, 1 + 3);

    // After the next listing an entry that has come back is found.
    Enumerate(scripted.get(), SHCONTF_NONFOLDERS);
    // Added after the listing, so that listing's reading lacks it. It is found only because the
    // listing also forgot which items were missing: one reading for the listing, one for the
    // lookup.
    scripted->entries_.push_back(entry("x", "back"));
    EXPECT_EQ(DisplayName(scripted.get(), gone[0].get()), "back");
    EXPECT_EQ(scripted->reads, 1 + 3 + 2);
}

TEST_F(VirtualFolderTest, AnEntryAnotherFolderObjectHasListedSinceIsFound) {
    auto lister = MakeCounted<ScriptedFolder>(std::vector{entry("a", "alpha")}, "shared source");
    auto asker = MakeCounted<ScriptedFolder>(std::vector{entry("a", "alpha")}, "shared source");
    Enumerate(lister.get(), SHCONTF_NONFOLDERS);
    EXPECT_EQ(DisplayName(asker.get(), itemOf("x").get()), "<failed>");
    EXPECT_EQ(asker->reads, 1);

    lister->entries_.push_back(entry("x", "back"));
    Enumerate(lister.get(), SHCONTF_NONFOLDERS);
    // The asker's own entries never hold "x", so the name can only come from the lister's reading,
    // and the asker's count stays at 1.
    EXPECT_EQ(DisplayName(asker.get(), itemOf("x").get()), "back");
    EXPECT_EQ(asker->reads, 1);
}

TEST_F(VirtualFolderTest, RefusesItemsOfOtherKindsAndBindsOnlyFolders) {
    auto scripted = folder({entry("a", "file"), entry("b", "folder", true)});
    // A well-formed list: a count of 4 in little-endian order, the kind 0x82, the key "a" and the
    // zero count that ends it. The key belongs to an existing entry, so the kind alone is the
    // reason to refuse it.
    const unsigned char otherKind[] = {4, 0, 0x82, 'a', 0, 0};
    const auto* other = reinterpret_cast<LPCITEMIDLIST>(otherKind);
    STRRET name;
    EXPECT_EQ(scripted->GetDisplayNameOf(other, SHGDN_NORMAL, &name), E_INVALIDARG);
    SFGAOF attributes = SFGAO_FOLDER;
    EXPECT_EQ(scripted->GetAttributesOf(1, &other, &attributes), E_INVALIDARG);
    EXPECT_EQ(scripted->CompareIDs(0, other, itemOf("a").get()), E_INVALIDARG);

    ComPtr<IShellFolder> bound;
    EXPECT_TRUE(FAILED(
        scripted->BindToObject(itemOf("a").get(), nullptr, IID_IShellFolder, bound.putVoid())));
    EXPECT_EQ(bound, nullptr);
    // A folder entry without a host directory has nothing to bind to by default.
    EXPECT_TRUE(FAILED(
        scripted->BindToObject(itemOf("b").get(), nullptr, IID_IShellFolder, bound.putVoid())));
    // Starts as a value that is not null, to show that a failed parse clears the caller's pointer.
    // The text is the key of an existing entry, which still does not make it a name to parse.
    LPITEMIDLIST parsed = reinterpret_cast<LPITEMIDLIST>(0x1);
    std::u16string text = u"a";
    EXPECT_TRUE(FAILED(
        scripted->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, &parsed, nullptr)));
    EXPECT_EQ(parsed, nullptr);
}

} // namespace

} // namespace shelltree
