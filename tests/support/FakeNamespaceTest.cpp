// The fake namespace that the shell tree's tests script: what it lists for each set of flags, how
// its enumerators hand over and break off, how it parses, and its default order.
#include "support/FakeNamespace.h"
#include "support/ChangeLog.h"
#include "support/FakeShellFolder.h"
#include "support/ItemLists.h"
#include "support/LeakCheckedTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace shelltree {

namespace support {
namespace {

// The tree is built in a fixed order: Docs with Letters inside it, notes.txt, then the hidden
// .cache and .profile. Enumeration hands children over in the order they were added, so a change
// here changes the lists the tests expect.
class FakeNamespaceTest : public LeakCheckedTest {
protected:
    FakeNamespaceTest() {
        // The reference stays good while more children are added to the root, because a child
        // holds its folder through a pointer and only the pointer moves.
        FakeShellFolder& docs = FRoot->AddFolder("Docs");
        docs.AddFolder("Letters");
        FRoot->AddFile("notes.txt");
        FRoot->AddFolder(".cache", {.hidden = true});
        FRoot->AddFile(".profile", {.hidden = true});
    }

    // The names an enumeration hands over, each list given back as it comes.
    static std::vector<std::string> Listed(IEnumIDList* items, HRESULT* last = nullptr) {
        // The loop stops at the first status other than S_OK and passes it out through last, so
        // that a caller can tell a normal end (S_FALSE) from an enumeration that broke off with an
        // error.
        std::vector<std::string> names;
        LPITEMIDLIST item = nullptr;
        HRESULT status;
        while ((status = items->Next(1, &item, nullptr)) == S_OK) {
            names.push_back(ItemNames(item));
            OwnedList owned(item);
        }
        if (last)
            *last = status;
        return names;
    }

    ComPtr<FakeShellFolder> FRoot = FakeShellFolder::Create();
};

TEST_F(FakeNamespaceTest, EnumerationFollowsTheKindFlags) {
    struct Case {
        SHCONTF flags;
        std::vector<std::string> names;
    };
    // Without a kind flag nothing is listed. SHCONTF_INCLUDEHIDDEN only widens the kinds asked
    // for: with SHCONTF_FOLDERS it adds .cache but not the file .profile.
    const Case cases[] = {
        {0, {}},
        {SHCONTF_FOLDERS, {"Docs"}},
        {SHCONTF_NONFOLDERS, {"notes.txt"}},
        {SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, {"Docs", "notes.txt"}},
        {SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN, {"Docs", ".cache"}},
        {SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
         {"Docs", "notes.txt", ".cache", ".profile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ComPtr<IEnumIDList> items;
        ASSERT_EQ(FRoot->EnumObjects(nullptr, c.flags, items.put()), S_OK);
        HRESULT last = S_OK;
        EXPECT_EQ(Listed(items.get(), &last), c.names);
        EXPECT_EQ(last, S_FALSE);
        EXPECT_EQ(FRoot->LastEnumFlags(), c.flags);
    }
    // Each case enumerates once and the fixture builds a new root for each test, so the six cases
    // must leave a count of six.
    EXPECT_EQ(FRoot->Calls(Op::EnumObjects), static_cast<int>(std::size(cases)));
}

TEST_F(FakeNamespaceTest, AnEnumerationCanBreakOffWithAnError) {
    // The break is handed to the enumerator when EnumObjects creates it, so it has to be set
    // first. Of the two visible children, Docs comes through and the next request gets E_FAIL
    // instead of notes.txt.
    FRoot->BreakEnumerationAfter(1, E_FAIL);
    ComPtr<IEnumIDList> items;
    ASSERT_EQ(FRoot->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items.put()), S_OK);
    HRESULT last = S_OK;
    EXPECT_EQ(Listed(items.get(), &last), std::vector<std::string>{"Docs"});
    EXPECT_EQ(last, E_FAIL);
}

TEST_F(FakeNamespaceTest, AForcedStatusLeavesTheOutputsAlone) {
    // A marker that is only compared, never dereferenced. A null start value could not tell an
    // output left alone from one set to null.
    auto* const untouched = reinterpret_cast<IEnumIDList*>(0x1);
    // S_FALSE is covered as well because it counts as success: a caller that tests only SUCCEEDED
    // would go on to use an enumerator it was never given.
    for (HRESULT status : {E_FAIL, S_FALSE}) {
        SCOPED_TRACE(status);
        FRoot->ForceStatus(Op::EnumObjects, status);
        IEnumIDList* items = untouched;
        EXPECT_EQ(FRoot->EnumObjects(nullptr, SHCONTF_FOLDERS, &items), status);
        EXPECT_EQ(items, untouched);
    }
    FRoot->ForceStatus(Op::ParseDisplayName, E_FAIL);
    auto* const noList = reinterpret_cast<LPITEMIDLIST>(0x1);
    LPITEMIDLIST list = noList;
    std::u16string path = u"Docs";
    EXPECT_EQ(FRoot->ParseDisplayName(nullptr, nullptr, path.data(), nullptr, &list, nullptr),
              E_FAIL);
    EXPECT_EQ(list, noList);
}

TEST_F(FakeNamespaceTest, ParsingNamesGivesTheItemsTheEnumerationHandsOver) {
    struct Case {
        std::u16string path;
        bool parsed;
        std::vector<ItemBytes> items;
    };
    // The empty path succeeds with no items, which names the folder itself. The last two cases
    // fail for different reasons: Docs has no such child, while notes.txt is a file and has
    // nothing below it to search.
    const Case cases[] = {
        {u"", true, {}},
        {u"Docs", true, {NamedItem("Docs")}},
        {u"Docs\\Letters", true, {NamedItem("Docs"), NamedItem("Letters")}},
        {u"notes.txt", true, {NamedItem("notes.txt")}},
        {u"Docs\\missing", false, {}},
        {u"notes.txt\\below", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        // ParseDisplayName takes a writable string, so each case parses a copy of its constant
        // path.
        std::u16string path = c.path;
        LPITEMIDLIST list = nullptr;
        const HRESULT status =
            FRoot->ParseDisplayName(nullptr, nullptr, path.data(), nullptr, &list, nullptr);
        // Ownership is taken before the checks, so the list goes back whichever of them fails; the
        // raw pointer is only read after this.
        OwnedList owned(list);
        EXPECT_EQ(status == S_OK, c.parsed);
        if (c.parsed) {
            EXPECT_EQ(ListItems(list), c.items);
        } else {
            EXPECT_EQ(list, nullptr);
        }
    }
}

TEST_F(FakeNamespaceTest, DefaultOrderIsByItemData) {
    OwnedList apple = MakeList({NamedItem("apple")});
    OwnedList apples = MakeList({NamedItem("apples")});
    OwnedList pear = MakeList({NamedItem("pear")});
    // A negative result travels in the low 16 bits of the HRESULT: 0xFFFF read as a signed short
    // is -1, so apple sorts before pear. A name that is the beginning of another, as apple is of
    // apples, also comes first.
    EXPECT_EQ(FRoot->CompareIDs(0, apple.get(), pear.get()), 0xFFFF);
    EXPECT_EQ(FRoot->CompareIDs(0, pear.get(), apple.get()), 1);
    EXPECT_EQ(FRoot->CompareIDs(0, apple.get(), apples.get()), 0xFFFF);
    EXPECT_EQ(FRoot->CompareIDs(0, pear.get(), pear.get()), 0);
}

// A change log that spells lists by their names.
struct NamedChangeLog : ChangeLog {
    NamedChangeLog() : ChangeLog(ItemNames) {}

    // Registers for the folder of a path of names, through the entry point.
    ULONG Follow(const std::string& path, bool recursive = false, LONG kinds = SHCNE_ALLEVENTS) {
        // The entry only borrows this list, so it must outlive the registration call. The id
        // returned is 0 when the registration is refused.
        const OwnedList list = MakeList(NamedItems(path));
        const SHChangeNotifyEntry entry{list.get(), recursive ? TRUE : FALSE};
        return SHChangeNotifyRegister(this, kinds, message, 1, &entry);
    }
};

class FakeNotificationTest : public LeakCheckedTest {
protected:
    FakeNamespace FNamespace;
    // Declared after the namespace it refers to, so that it is destroyed first and the
    // installation never outlasts the fake.
    ScopedNamespace FInstalled{FNamespace};
};

TEST_F(FakeNotificationTest, AChangeGoesToTheRegistrationsThatFollowItsFolder) {
    NamedChangeLog docs, letters, desktopTree, desktop;
    ASSERT_NE(docs.Follow("Docs"), 0u);
    ASSERT_NE(letters.Follow("Docs\\Letters"), 0u);
    ASSERT_NE(desktopTree.Follow("", true), 0u);
    ASSERT_NE(desktop.Follow(""), 0u);
    // The empty text appears twice because two registrations follow the desktop, one recursive and
    // one not.
    EXPECT_EQ(FNamespace.FollowedFolders(),
              (std::vector<std::string>{"", "", "Docs", "Docs\\Letters"}));

    // All four changes go in one call, so a registration gets them as one message with several
    // entries, not as four messages. The rename is delivered once to desktopTree, although both
    // its old and its new path lie below the desktop.
    FNamespace.Notify({{SHCNE_MKDIR, "Docs\\New"},
                       {SHCNE_RMDIR, "Docs\\Letters"},
                       {SHCNE_UPDATEDIR, "Docs"},
                       {SHCNE_RENAMEITEM, "Docs\\a.txt", "Zoo\\a.txt"}});
    using Messages = std::vector<std::vector<std::string>>;
    EXPECT_EQ(docs.messages, (Messages{{"mkdir Docs\\New", "rmdir Docs\\Letters", "update dir Docs",
                                        "rename Docs\\a.txt > Zoo\\a.txt"}}));
    EXPECT_EQ(letters.messages, (Messages{{"rmdir Docs\\Letters"}}))
        << "a folder that goes is told so itself";
    EXPECT_EQ(desktopTree.messages, docs.messages)
        << "a recursive entry hears of every folder below";
    EXPECT_EQ(desktop.messages, Messages{}) << "nothing changed in the desktop itself";
}

TEST_F(FakeNotificationTest, OnlyAskedKindsAndLiveRegistrationsAreTold) {
    NamedChangeLog first, second, third, refused;
    // The order of registration matters: the handler set on first below has to run before second
    // is reached, or second would already have had its message.
    first.Follow("Docs", false, SHCNE_CREATE);
    const ULONG secondId = second.Follow("Docs");
    third.Follow("Docs");
    FNamespace.RefuseToFollow("Net");
    EXPECT_EQ(refused.Follow("Net"), 0u) << "a folder the namespace cannot follow";
    NamedChangeLog late;
    // Runs in the middle of Notify, so it changes the set of registrations while the delivery is
    // still going through them.
    first.onMessage = [&] {
        SHChangeNotifyDeregister(secondId);
        late.Follow("Docs");
    };
    FNamespace.Notify({{SHCNE_MKDIR, "Docs\\New"}, {SHCNE_CREATE, "Docs\\new.txt"}});
    EXPECT_EQ(first.messages.size(), 1u);
    EXPECT_EQ(first.messages.at(0).size(), 1u) << "only the kind it asked for";
    EXPECT_TRUE(second.messages.empty()) << "deregistered before its turn";
    EXPECT_EQ(third.messages.size(), 1u);
    EXPECT_TRUE(late.messages.empty()) << "registered after the changes";
    EXPECT_FALSE(SHChangeNotifyDeregister(secondId)) << "already gone";
    // The three left are first, third and late; second was ended by the handler and refused was
    // never entered.
    EXPECT_EQ(FNamespace.Registrations(), 3);
}

} // namespace
} // namespace support

} // namespace shelltree
