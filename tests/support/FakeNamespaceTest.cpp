// The fake namespace that the shell tree's tests script: what it lists for each set of flags, how
// its enumerators hand over and break off, how it parses, and its default order.
#include "support/FakeShellFolder.h"
#include "support/ItemLists.h"
#include "support/LeakCheckedTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelltree {

namespace support {
namespace {

class FakeNamespaceTest : public LeakCheckedTest {
protected:
    FakeNamespaceTest() {
        FakeShellFolder& docs = FRoot->AddFolder("Docs");
        docs.AddFolder("Letters");
        FRoot->AddFile("notes.txt");
        FRoot->AddFolder(".cache", {.hidden = true});
        FRoot->AddFile(".profile", {.hidden = true});
    }

    // The names an enumeration hands over, each list given back as it comes.
    static std::vector<std::string> Listed(IEnumIDList* items, HRESULT* last = nullptr) {
        std::vector<std::string> names;
        LPITEMIDLIST item = nullptr;
        HRESULT status;
        while ((status = items->Next(1, &item, nullptr)) == S_OK) {
            const ItemBytes bytes = ListItems(item).at(0);
            names.emplace_back(reinterpret_cast<const char*>(bytes.data() + 2));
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
    EXPECT_EQ(FRoot->Calls(Op::EnumObjects), static_cast<int>(std::size(cases)));
}

TEST_F(FakeNamespaceTest, AnEnumerationCanBreakOffWithAnError) {
    FRoot->BreakEnumerationAfter(1, E_FAIL);
    ComPtr<IEnumIDList> items;
    ASSERT_EQ(FRoot->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items.put()), S_OK);
    HRESULT last = S_OK;
    EXPECT_EQ(Listed(items.get(), &last), std::vector<std::string>{"Docs"});
    EXPECT_EQ(last, E_FAIL);
}

TEST_F(FakeNamespaceTest, AForcedStatusLeavesTheOutputsAlone) {
    auto* const untouched = reinterpret_cast<IEnumIDList*>(0x1);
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
        std::u16string path = c.path;
        LPITEMIDLIST list = nullptr;
        const HRESULT status =
            FRoot->ParseDisplayName(nullptr, nullptr, path.data(), nullptr, &list, nullptr);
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
    EXPECT_EQ(FRoot->CompareIDs(0, apple.get(), pear.get()), 0xFFFF);
    EXPECT_EQ(FRoot->CompareIDs(0, pear.get(), apple.get()), 1);
    EXPECT_EQ(FRoot->CompareIDs(0, apple.get(), apples.get()), 0xFFFF);
    EXPECT_EQ(FRoot->CompareIDs(0, pear.get(), pear.get()), 0);
}

} // namespace
} // namespace support

} // namespace shelltree
