/*
 * Checks what a folder's enumerator hands out and when listing fails. The fixture fills the drive
 * with folders, files, hidden entries, links and a FIFO; the tests then filter by flags, step an
 * enumerator through its positions, and list folders that have vanished, been replaced or lost
 * their permissions. The permission checks go through small predicates that open their own desktop
 * and return a bool, so that RunUnprivileged can run them.
 */
#include "support/ChildProcess.h"
#include "support/OnFixtureDrive.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltree {

namespace {

using namespace support;

class EnumObjectsTest : public OnDriveFolder {
protected:
    void SetUp() override {
        OnDriveFolder::SetUp();
        tree.AddDir("alpha");
        tree.AddFile("alpha/inside.txt");
        tree.AddDir(".hidden_dir");
        tree.AddFile("one.txt");
        tree.AddFile(".hidden_file");
        tree.AddLink("alpha", "link_dir");
        tree.AddLink("missing", "dangling");
        tree.AddLink("loop", "loop");
        tree.AddFifo("fifo");
    }

    // Sorting by bytes makes the result independent of the enumerator's own order, and puts names
    // with a leading dot before letters, as the expected lists have them.
    std::vector<std::string> sortedNames(SHCONTF flags) {
        Listing listing = Enumerate(folder.get(), flags);
        EXPECT_EQ(listing.status, S_OK);
        std::vector<std::string> names = Names(folder.get(), listing.items);
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Symbolic links to folders are folders; dangling links, loops and FIFOs are not, and listing them
// neither blocks nor fails.
TEST_F(EnumObjectsTest, ListsWhatTheFlagsAskFor) {
    // Hidden is an extra condition, not a kind: SHCONTF_INCLUDEHIDDEN without folders or
    // nonfolders selects nothing.
    const struct {
        SHCONTF flags;
        Texts names;
    } cases[] = {
        {SHCONTF_FOLDERS, {"alpha", "link_dir"}},
        {SHCONTF_NONFOLDERS, {"dangling", "fifo", "loop", "one.txt"}},
        {SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN, {".hidden_dir", "alpha", "link_dir"}},
        {SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
         {".hidden_file", "dangling", "fifo", "loop", "one.txt"}},
        {SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
         {".hidden_dir", ".hidden_file", "alpha", "dangling", "fifo", "link_dir", "loop",
          "one.txt"}},
        {SHCONTF_INCLUDEHIDDEN, {}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(sortedNames(c.flags), c.names);
    }
}

TEST_F(EnumObjectsTest, NextHandsOverOneNewListPerCallThenReportsTheEnd) {
    ComPtr<IEnumIDList> enumerator;
    // Two folders are visible, alpha and link_dir, so the third Next is the first to meet the end.
    ASSERT_EQ(folder->EnumObjects(nullptr, SHCONTF_FOLDERS, enumerator.put()), S_OK);
    LPITEMIDLIST first = nullptr;
    LPITEMIDLIST second = nullptr;
    ASSERT_EQ(enumerator->Next(1, &first, nullptr), S_OK);
    ASSERT_EQ(enumerator->Next(1, &second, nullptr), S_OK);
    OwnedList owned1(first), owned2(second);
    EXPECT_NE(first, second);
    LPITEMIDLIST none = nullptr;
    // Starts nonzero so that the check for 0 proves Next wrote the count at the end.
    ULONG fetched = 7;
    EXPECT_EQ(enumerator->Next(1, &none, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(enumerator->Next(1, &none, nullptr), S_FALSE);
    EXPECT_EQ(none, nullptr);

    // Reset and a batch give the same items again.
    ASSERT_EQ(enumerator->Reset(), S_OK);
    LPITEMIDLIST batch[3] = {};
    // Asking for 3 with 2 left gives S_FALSE, yet the two lists are handed over and the caller
    // must free them. The count, not the status, says how many slots are filled.
    EXPECT_EQ(enumerator->Next(3, batch, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    OwnedList again1(batch[0]), again2(batch[1]);
    EXPECT_EQ(ListBytes(batch[0]), ListBytes(first));
    EXPECT_EQ(ListBytes(batch[1]), ListBytes(second));
    EXPECT_EQ(enumerator->Next(2, batch, nullptr), E_INVALIDARG); // a batch needs a count
}

TEST_F(EnumObjectsTest, SkipAndCloneMoveThroughTheSameItems) {
    ComPtr<IEnumIDList> enumerator;
    ASSERT_EQ(folder->EnumObjects(nullptr, SHCONTF_NONFOLDERS, enumerator.put()), S_OK);
    // A second listing of the same folder serves as the reference: its four items give the
    // expected list at each position.
    Listing all = Enumerate(folder.get(), SHCONTF_NONFOLDERS);
    ASSERT_EQ(all.items.size(), 4u);
    // Returns the bytes of the next list, or "<end>". The list is freed on return, after its bytes
    // have been read.
    auto next = [](IEnumIDList* from) {
        LPITEMIDLIST item = nullptr;
        const HRESULT status = from->Next(1, &item, nullptr);
        OwnedList owned(item);
        return status == S_OK ? ListBytes(item) : "<end>";
    };
    EXPECT_EQ(enumerator->Skip(1), S_OK);
    EXPECT_EQ(next(enumerator.get()), ListBytes(all.items[1].get()));
    ComPtr<IEnumIDList> clone;
    ASSERT_EQ(enumerator->Clone(clone.put()), S_OK);
    EXPECT_EQ(next(clone.get()), ListBytes(all.items[2].get()));      // from where the original was
    EXPECT_EQ(next(enumerator.get()), ListBytes(all.items[2].get())); // which did not move
    // One item is left, so skipping 5 falls short, returns S_FALSE and leaves the enumerator at
    // the end. The clone keeps its own position and still has the last item to give.
    EXPECT_EQ(enumerator->Skip(5), S_FALSE);
    EXPECT_EQ(next(enumerator.get()), "<end>");
    EXPECT_EQ(next(clone.get()), ListBytes(all.items[3].get()));
    EXPECT_EQ(enumerator->Clone(nullptr), E_POINTER);
}

TEST_F(EnumObjectsTest, AFolderRemovedOrReplacedAfterTheListingFailsToList) {
    tree.AddDir("gone");
    tree.AddDir("replaced");
    Listing listing = Enumerate(folder.get(), SHCONTF_FOLDERS);
    ComPtr<IShellFolder> gone, replaced;
    // Both folders are bound while their directories still exist, so the failure has to come from
    // listing, not from binding.
    for (const OwnedList& item : listing.items) {
        const std::string name = DisplayName(folder.get(), item.get());
        if (name == "gone")
            gone = Bind(folder.get(), item.get());
        if (name == "replaced")
            replaced = Bind(folder.get(), item.get());
    }
    ASSERT_TRUE(gone && replaced);
    ASSERT_EQ(rmdir(tree.Path("gone").c_str()), 0);
    ASSERT_EQ(rmdir(tree.Path("replaced").c_str()), 0);
    tree.AddFile("replaced");
    // One path now leads nowhere and the other to a file; both must fail and leave the output
    // null, not pass for an empty folder.
    for (IShellFolder* stale : {gone.get(), replaced.get()}) {
        ComPtr<IEnumIDList> enumerator;
        EXPECT_TRUE(FAILED(stale->EnumObjects(nullptr, SHCONTF_FOLDERS, enumerator.put())));
        EXPECT_EQ(enumerator, nullptr);
    }
    // Nothing else changed: the parent still lists.
    EXPECT_EQ(sortedNames(SHCONTF_FOLDERS), (Texts{"alpha", "link_dir"}));
}

TEST_F(EnumObjectsTest, ALinkToAFolderBindsToWhatItPointsAt) {
    Parsed link = Parse(desktop.get(), "C:\\link_dir");
    ASSERT_EQ(link.status, S_OK);
    ComPtr<IShellFolder> linked = Bind(desktop.get(), link.list.get());
    ASSERT_TRUE(linked);
    // inside.txt was created in alpha, so finding it here shows that the link was followed.
    Listing listing = Enumerate(linked.get(), SHCONTF_NONFOLDERS);
    EXPECT_EQ(Names(linked.get(), listing.items), Texts{"inside.txt"});
}

// The status of listing the folder at the path, with nothing handed out on failure.
HRESULT listingStatus(const std::string& path) {
    const ComPtr<IShellFolder> desktop = Desktop();
    Parsed parsed = Parse(desktop.get(), path);
    if (parsed.status != S_OK)
        return parsed.status;
    ComPtr<IShellFolder> folder;
    if (const HRESULT status =
            desktop->BindToObject(parsed.list.get(), nullptr, IID_IShellFolder, folder.putVoid());
        FAILED(status))
        return status;
    ComPtr<IEnumIDList> enumerator;
    const HRESULT status = folder->EnumObjects(nullptr, SHCONTF_FOLDERS, enumerator.put());
    // A success without an enumerator, or a failure that hands one out, becomes E_FAIL, which
    // neither predicate below accepts.
    return SUCCEEDED(status) == (enumerator != nullptr) ? status : E_FAIL;
}

bool listingIsDenied(const std::string& path) {
    return listingStatus(path) == E_ACCESSDENIED;
}
bool parsingIsDenied(const std::string& path) {
    Parsed parsed = Parse(Desktop().get(), path);
    return parsed.status == E_ACCESSDENIED && !parsed.list;
}
bool listingWorks(const std::string& path) {
    return listingStatus(path) == S_OK;
}

TEST_F(EnumObjectsTest, AnUnreadableFolderFailsToListOrParseForAnUnprivilegedUser) {
    tree.AddDir("locked", 0);
    tree.AddDir("open");
    // Permission bits do not stop a privileged user, so the check would prove nothing if it ran
    // with root's rights.
    EXPECT_TRUE(RunUnprivileged([] { return listingIsDenied("C:\\locked"); }));
    tree.AddDir("sealed");
    tree.AddDir("sealed/inner");
    // Closed only after inner exists. Without search permission on sealed, inner cannot be looked
    // up, so parsing itself is denied.
    chmod(tree.Path("sealed").c_str(), 0);
    EXPECT_TRUE(RunUnprivileged([] { return parsingIsDenied("C:\\sealed\\inner"); }));
    EXPECT_TRUE(RunUnprivileged([] { return listingWorks("C:\\open"); })); // the tree is reached
}

} // namespace

} // namespace shelltree
