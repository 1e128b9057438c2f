// Binding, subfolder reports and display names, asked of scripted folders whose calls can fail
// without touching their outputs.
#include "ShellMallocTest.h"
#include "ShellTreeProcs.h"

#include "support/FakeShellFolder.h"
#include "support/ItemLists.h"

#include <gtest/gtest.h>

#include <optional>

namespace shelltree {

using support::FakeShellFolder;
using support::Item;
using support::MakeList;
using support::NamedItem;
using support::NameReply;
using support::Op;

namespace {

// Each test builds fake folders, scripts a reply or a forced status where one is needed, and
// passes item lists to BindFolder, HasSubFolders or GetDisplayName. The results are checked
// together with the fake's records, such as reference counts, calls made and flags received, so a
// right answer got in the wrong way also fails. RootPIDLToCSIDL is a plain mapping and needs no
// folder. Tables that force replies make a new fake for each row, because a scripted reply belongs
// to the folder it was set on.
class FolderQueriesTest : public ShellMallocTest {
protected:
    // Create gives a folder with one reference, held here, so each test starts with a root of its
    // own.
    ComPtr<FakeShellFolder> FRoot = FakeShellFolder::Create();
};

TEST_F(FolderQueriesTest, BindFolderGivesTheItemsFolderAndLeavesTheRootAsItWas) {
    FakeShellFolder& docs = FRoot->AddFolder("Docs");
    FakeShellFolder& letters = docs.AddFolder("Letters");
    struct Case {
        const char* name;
        std::vector<support::ItemBytes> items;
        FakeShellFolder* bound;
    };
    const Case cases[] = {
        {"one level", {NamedItem("Docs")}, &docs},
        {"two levels", {NamedItem("Docs"), NamedItem("Letters")}, &letters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::OwnedList list = MakeList(c.items);
        // Counts are compared with their values before the call, since a parent folder may hold
        // references to its children.
        const ULONG rootRefs = FRoot->RefCount();
        const ULONG boundRefs = c.bound->RefCount();
        ComPtr<IShellFolder> folder;

        BindFolder(FRoot.get(), list.get(), folder);

        EXPECT_EQ(folder.get(), static_cast<IShellFolder*>(c.bound));
        // The one added reference is the one held by the result. Clearing the result below has to
        // bring the count back, which shows that nothing else was kept.
        EXPECT_EQ(c.bound->RefCount(), boundRefs + 1);
        EXPECT_EQ(FRoot->RefCount(), rootRefs);
        folder = nullptr;
        EXPECT_EQ(c.bound->RefCount(), boundRefs);
    }
}

TEST_F(FolderQueriesTest, BindFolderOfAnEmptyListOrNoneIsTheRootItself) {
    support::OwnedList empty = MakeList({});
    // An empty list and a null pointer go through the same checks, because both name the root.
    for (LPCITEMIDLIST list : {static_cast<LPCITEMIDLIST>(empty.get()), LPCITEMIDLIST{}}) {
        SCOPED_TRACE(list ? "empty list" : "no list");
        const ULONG rootRefs = FRoot->RefCount();
        ComPtr<IShellFolder> folder;

        BindFolder(FRoot.get(), list, folder);

        EXPECT_EQ(folder.get(), static_cast<IShellFolder*>(FRoot.get()));
        EXPECT_EQ(FRoot->RefCount(), rootRefs + 1);
        // The root is handed out with a reference of its own and is not asked to bind an empty
        // list.
        EXPECT_EQ(FRoot->Calls(Op::BindToObject), 0);
        folder = nullptr;
        EXPECT_EQ(FRoot->RefCount(), rootRefs);
    }
}

TEST_F(FolderQueriesTest, BindFolderThatFailsGivesNoFolderAndGivesTheRootBack) {
    FRoot->AddFolder("Docs");
    FRoot->AddFile("notes.txt");
    struct Case {
        const char* name;
        support::ItemBytes item;
        std::optional<HRESULT> forced;
    };
    // In the first row Docs exists and would bind, so only the forced status makes it fail. In the
    // other two the fake refuses by itself.
    const Case cases[] = {
        {"the call fails and leaves its output alone", NamedItem("Docs"), E_FAIL},
        {"the item is no folder", NamedItem("notes.txt"), std::nullopt},
        {"the item is unknown", NamedItem("missing"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = FakeShellFolder::Create();
        root->AddFolder("Docs");
        root->AddFile("notes.txt");
        if (c.forced)
            root->ForceStatus(Op::BindToObject, *c.forced);
        support::OwnedList list = MakeList({c.item});
        auto previous = FakeShellFolder::Create();
        // The ComPtr adds a reference, so this folder stands at 2 until the failing bind clears
        // the output and brings it back to 1.
        ComPtr<IShellFolder> folder(previous.get());

        BindFolder(root.get(), list.get(), folder);

        EXPECT_EQ(folder, nullptr);
        EXPECT_EQ(root->RefCount(), 1u);
        EXPECT_EQ(previous->RefCount(), 1u) << "the reference held before is released";
    }
}

TEST_F(FolderQueriesTest, BindFolderKeepsTheRootAliveWhenTheCallersReferenceWasItsLast) {
    FakeShellFolder& docs = FRoot->AddFolder("Docs");
    // The same variable is the root's holder and the output of the bind. Overwriting it before the
    // root has been used would destroy the root in the middle of the call.
    ComPtr<IShellFolder> folder(FRoot.get());
    IShellFolder* root = FRoot.get();
    FRoot = nullptr; // the caller's reference is now the root's only one
    support::OwnedList list = MakeList({NamedItem("Docs")});
    // Keeps docs alive past the root, so the pointer compared at the end still refers to a live
    // folder.
    ComPtr<IShellFolder> docsRef(&docs); // docs goes with the root otherwise

    BindFolder(root, list.get(), folder);

    EXPECT_EQ(folder.get(), static_cast<IShellFolder*>(&docs));
}

TEST_F(FolderQueriesTest, HasSubFolders) {
    struct Case {
        const char* name;
        std::optional<SFGAOF> reply;
        std::optional<HRESULT> forced;
        bool subfolders;
    };
    // The mask is preset with the asked bit, so a call that leaves it alone counts as having
    // subfolders. A reply of 0 overwrites the mask and gives false.
    const Case cases[] = {
        {"a failed query leaves the preset mask", std::nullopt, E_FAIL, true},
        {"a success status that leaves the mask", std::nullopt, S_FALSE, true},
        {"other bits without bit 31", SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HIDDEN, {}, false},
        {"nothing at all", 0, {}, false},
        {"bit 31 among others", SFGAO_HASSUBFOLDER | SFGAO_FOLDER, {}, true},
        {"every bit", ~SFGAOF{0}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto folder = FakeShellFolder::Create();
        // This folder is empty, so the fake's own report would be false. The rows that expect true
        // depend on the scripted reply or status.
        folder->AddFolder("Docs");
        if (c.reply)
            folder->ReplyAttributes(*c.reply);
        if (c.forced)
            folder->ForceStatus(Op::GetAttributesOf, *c.forced);
        support::OwnedList item = MakeList({NamedItem("Docs")});

        EXPECT_EQ(HasSubFolders(folder.get(), item.get()), c.subfolders);
        // One query covers one item and asks for the subfolder bit alone, so no other attributes
        // are requested.
        EXPECT_EQ(folder->LastAttributeQuery().count, 1u);
        EXPECT_EQ(folder->LastAttributeQuery().maskIn, SFGAO_HASSUBFOLDER);
    }
}

TEST_F(FolderQueriesTest, HasSubFoldersFollowsTheFoldersOwnReport) {
    FRoot->AddFolder("Docs").AddFolder("Letters");
    // Holds only a file, which must not count as a subfolder.
    FRoot->AddFolder("Empty").AddFile("notes.txt");
    support::OwnedList docs = MakeList({NamedItem("Docs")});
    support::OwnedList empty = MakeList({NamedItem("Empty")});
    EXPECT_TRUE(HasSubFolders(FRoot.get(), docs.get()));
    EXPECT_FALSE(HasSubFolders(FRoot.get(), empty.get()));
}

TEST_F(FolderQueriesTest, GetDisplayNameByTheRecordsKind) {
    // "ab" and "cd" are NUL-terminated inside the one item; "ef" runs up to the terminator.
    const support::ItemBytes item = Item(std::string("ab\0cd\0ef", 8));
    // Exactly as many characters as the record's text field holds, which leaves no room for a NUL.
    // The reader has to stop at the field's end by itself.
    const std::string full(MAX_PATH, 'n');
    struct Case {
        const char* name;
        NameReply reply;
        std::string text;
    };
    // Offsets count from the list's first byte, and the item's own two-byte count comes first. So
    // "ab" is at 2, "cd" at 5, "ef" at 8 and the terminator at 10. From there on the offset gives
    // an empty text and nothing is read.
    const Case cases[] = {
        {"a wide text is not read", NameReply::Wide(u"Dokumente"),
         "OLE-String! Kann hier nicht gelesen werden."},
        {"an empty wide text", NameReply::Wide(u""), "OLE-String! Kann hier nicht gelesen werden."},
        {"offset at the item's data", NameReply::Offset(2), "ab"},
        {"offset into the middle", NameReply::Offset(5), "cd"},
        {"offset to a text that ends at the terminator", NameReply::Offset(8), "ef"},
        {"offset at the terminator", NameReply::Offset(10), ""},
        {"offset past the list", NameReply::Offset(11), ""},
        {"offset far outside", NameReply::Offset(0xFFFFFFFFu), ""},
        {"text in the record", NameReply::CString("Briefe"), "Briefe"},
        {"text up to its first NUL", NameReply::CString(std::string("ab\0cd", 5)), "ab"},
        {"a record full to its end", NameReply::CString(full), full},
        {"an unknown kind", NameReply::Kind(3), ""},
        {"another unknown kind", NameReply::Kind(0xFFFFFFFFu), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto folder = FakeShellFolder::Create();
        folder->ReplyName(c.reply);
        support::OwnedList list = MakeList({item});

        EXPECT_EQ(GetDisplayName(folder.get(), list.get()), c.text);
        // Checks the flags that reached the folder, since the scripted reply would be the same for
        // other flags.
        EXPECT_EQ(folder->LastNameFlags(), SHGDN_NORMAL);
    }
}

TEST_F(FolderQueriesTest, GetDisplayNameOffsetCountsFromTheQueriedListsFirstByte) {
    FakeShellFolder& docs = FRoot->AddFolder("Docs");
    docs.AddFolder("Letters");
    // The fake answers with an offset into the last item, as a desktop does for a deep list.
    support::OwnedList deep = MakeList({NamedItem("Docs"), NamedItem("Letters")});
    support::OwnedList shallow = MakeList({NamedItem("Docs")});
    // An offset counted from the last item instead of the list's start would land elsewhere and
    // give another text. The one-item list alone could not show the difference.
    EXPECT_EQ(GetDisplayName(FRoot.get(), deep.get()), "Letters");
    EXPECT_EQ(GetDisplayName(FRoot.get(), shallow.get()), "Docs");
}

TEST_F(FolderQueriesTest, GetDisplayNameOfAFailedQueryIsEmpty) {
    // S_FALSE passes the SUCCEEDED test, yet no name was written, so it has to give an empty text
    // like the real errors.
    for (HRESULT status : {E_FAIL, E_INVALIDARG, S_FALSE}) {
        SCOPED_TRACE(status);
        FRoot->ForceStatus(Op::GetDisplayNameOf, status);
        support::OwnedList list = MakeList({NamedItem("Docs")});
        EXPECT_EQ(GetDisplayName(FRoot.get(), list.get()), "");
    }
}

TEST_F(FolderQueriesTest, RootPIDLToCSIDL) {
    struct Case {
        TPidls value;
        std::int32_t csidl;
    };
    // The values are not consecutive: 1 is left out and 11 is followed by 16, so the mapping
    // cannot be a plain cast or a fixed shift.
    const Case cases[] = {
        {PIDL_DESKTOP, 0},    {PIDL_PROGRAMS, 2},   {PIDL_CONTROLS, 3},
        {PIDL_PRINTERS, 4},   {PIDL_PERSONAL, 5},   {PIDL_FAVORITES, 6},
        {PIDL_STARTUP, 7},    {PIDL_RECENT, 8},     {PIDL_SENDTO, 9},
        {PIDL_BITBUCKET, 10}, {PIDL_STARTMENU, 11}, {PIDL_DESKTOPDIRECTORY, 16},
        {PIDL_DRIVES, 17},    {PIDL_NETWORK, 18},   {PIDL_NETHOOD, 19},
        {PIDL_FONTS, 20},     {PIDL_TEMPLATES, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TPidlsNames.Name(c.value));
        // A known kind must ignore the fallback. Several are tried because the desktop's value 0
        // equals the first one and would prove nothing alone.
        for (std::int32_t fallback : {0, -7, 99})
            EXPECT_EQ(RootPIDLToCSIDL(c.value, fallback), c.csidl);
    }
    // The table above has seventeen kinds, and 17 is the first value tried beyond them. Each such
    // value has to give the fallback unchanged.
    for (int outside : {17, 18, 128, 255}) {
        SCOPED_TRACE(outside);
        for (std::int32_t fallback : {0, -7, 99})
            EXPECT_EQ(RootPIDLToCSIDL(static_cast<TPidls>(outside), fallback), fallback);
    }
}

} // namespace

} // namespace shelltree
