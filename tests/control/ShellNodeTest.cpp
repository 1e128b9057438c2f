// Shell nodes: the absolute lists made for children, finding a child by its item, ordering
// siblings through their folder, and what a node gives back when it is destroyed.
#include "ChildNodes.h"
#include "ShellMallocTest.h"
#include "ShellNodeTree.h"
#include "ShellTreeProcs.h"

#include "support/CountingMalloc.h"
#include "support/FakeShellFolder.h"
#include "support/ItemLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace shelltree {

using support::AllocateList;
using support::FakeShellFolder;
using support::Item;
using support::ItemBytes;
using support::ItemOfCount;
using support::ListBytes;
using support::ListItems;
using support::MakeList;

namespace {

// Runs shell node routines over hand-made item lists and fake folders, with no real namespace
// behind them. Tests pass lists from AllocateList straight into FTree's nodes, which then own them
// and give them back when they are deleted or the tree is cleared; lists the test keeps are held
// in OwnedList. A test that looks at allocations first builds its inputs, then calls
// CountAllocations, so that the records hold just what the routine under test does.
class ShellNodeTest : public ShellMallocTest {
protected:
    // Counts the allocator's calls from here on; the tree goes before the fixture checks.
    void CountAllocations() {
        // The test keeps the concrete pointer to read the records, while ShellMalloc gets its own
        // reference to the same object. Blocks taken before the switch are afterwards freed
        // through the counting allocator, so they appear in FreedBlocks even though their
        // allocation was not recorded.
        FCounting = support::CountingMalloc::Create();
        ShellMalloc = ComPtr<IMalloc>(FCounting.get());
    }

    // Null until CountAllocations is called; tests that do not count must not read it.
    ComPtr<support::CountingMalloc> FCounting;
    ShellNodeTree FTree;
};

TEST_F(ShellNodeTest, MakeAbsolutePidlJoinsTheParentsListAndTheChildsFirstItem) {
    auto folder = FakeShellFolder::Create();
    const ItemBytes a = ItemOfCount(20, 'a');
    const ItemBytes b = ItemOfCount(14, 'b');
    const ItemBytes c = ItemOfCount(30, 'c');
    struct Case {
        const char* name;
        std::vector<ItemBytes> parentList; // empty: no parent node at all
        bool parentExists;
        bool parentHasFolder;
        std::vector<ItemBytes> child;
        std::vector<ItemBytes> expected;
    };
    // What a parent contributes depends on its folder as well as its list: {a, b} with a folder
    // gives {a, b, c}, while the same list without one gives {c}. ItemOfCount(2) is the smallest
    // item, a size field with nothing behind it, and must still be copied as an item rather than
    // taken for the end of the list.
    const Case cases[] = {
        {"no parent", {}, false, false, {c}, {c}},
        {"a desktop parent", {}, true, true, {c}, {c}},
        {"a parent two deep", {a, b}, true, true, {c}, {a, b, c}},
        {"only the child's first item", {a}, true, true, {c, b}, {a, c}},
        {"a parent without a folder adds no base", {a, b}, true, false, {c}, {c}},
        {"a child without data", {a}, true, true, {ItemOfCount(2)}, {a, ItemOfCount(2)}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The raw list goes to the node, which frees it at the Clear below. A row without a parent
        // leaves the pointer null, and the later checks on the parent are skipped.
        TShellNode* parent =
            tc.parentExists
                ? FTree.AddRoot(AllocateList(tc.parentList),
                                tc.parentHasFolder ? ComPtr<IShellFolder>(folder.get()) : nullptr)
                : nullptr;
        support::OwnedList child = MakeList(tc.child);
        const std::string parentBefore = parent ? ListBytes(parent->Info.AbsPidl) : "";
        const std::string childBefore = ListBytes(child.get());

        support::OwnedList joined(MakeAbsolutePidl(parent, child.get()));

        ASSERT_NE(joined, nullptr);
        EXPECT_EQ(ListItems(joined.get()), tc.expected);
        EXPECT_EQ(ListBytes(child.get()), childBefore);
        if (parent) {
            EXPECT_EQ(ListBytes(parent->Info.AbsPidl), parentBefore);
        }
        // The result must be a block of its own even where it holds the same items as the child,
        // since the two have separate owners here.
        EXPECT_NE(joined.get(), child.get());
        // Empties the tree so that the next row's AddRoot starts afresh and this row's parent
        // gives its list back.
        FTree.Items()->Clear();
    }
}

// The counts include each item's size field, so the join takes 20 + 14 for the parent, 30 for the
// child's first item and 2 for the terminator: 66. The child's second item, of 9, must not be
// counted in.
TEST_F(ShellNodeTest, MakeAbsolutePidlMakesOneAllocationOfTheExactSize) {
    auto folder = FakeShellFolder::Create();
    TShellNode* parent = FTree.AddRoot(AllocateList({ItemOfCount(20), ItemOfCount(14)}),
                                       ComPtr<IShellFolder>(folder.get()));
    support::OwnedList child = MakeList({ItemOfCount(30), ItemOfCount(9)});
    CountAllocations();

    support::OwnedList joined(MakeAbsolutePidl(parent, child.get()));

    EXPECT_EQ(FCounting->AllocatedSizes(), std::vector<SIZE_T>{66});
    EXPECT_TRUE(FCounting->FreedBlocks().empty());
    // ListBytes leaves the terminator out, so it returns 64 bytes and the WORD makes up the rest.
    EXPECT_EQ(ListBytes(joined.get()).size() + sizeof(WORD), 66u) << "the items and terminator";
}

// The child's list is made while memory can still be had; only the join itself meets the exhausted
// allocator and must answer with null.
TEST_F(ShellNodeTest, MakeAbsolutePidlWithoutMemoryGivesNil) {
    support::OwnedList child = MakeList({Item("x")});
    CountAllocations();
    FCounting->Exhaust();
    EXPECT_EQ(MakeAbsolutePidl(nullptr, child.get()), nullptr);
}

// The node is passed by reference and is both the start of the search and its result, so a failed
// search must leave it pointing where it was.
TEST_F(ShellNodeTest, FindChildNodeOnANodeWithoutChildrenLeavesItAlone) {
    TShellNode* root = FTree.AddRoot(AllocateList({}));
    support::OwnedList target = MakeList({Item("a")});
    TShellNode* node = root;
    EXPECT_FALSE(FindChildNode(node, target.get(), 0));
    EXPECT_EQ(node, root);
}

TEST_F(ShellNodeTest, FindChildNodeTakesTheFirstMatchingChildInSiblingOrder) {
    TShellNode* root = FTree.AddRoot(AllocateList({Item("root")}));
    // Gives the child the two lists a listed child has: its own item alone, and the same item
    // behind the root's.
    auto addChild = [&](const char* name) {
        return FTree.AddChild(root, AllocateList({Item(name)}),
                              AllocateList({Item("root"), Item(name)}));
    };
    TShellNode* other = addChild("other");
    TShellNode* first = addChild("twin");
    TShellNode* second = addChild("twin");
    ASSERT_NE(first, second);
    support::OwnedList twinPath = MakeList({Item("root"), Item("twin"), Item("below")});
    support::OwnedList otherPath = MakeList({Item("root"), Item("other")});
    support::OwnedList missingPath = MakeList({Item("root"), Item("missing")});
    struct Case {
        const char* name;
        LPCITEMIDLIST path;
        std::int32_t level;
        TShellNode* found; // nullptr: no match
    };
    // The level is the zero-based index of the path's item to look for among the children. In
    // {root, twin, below}, level 1 is twin, while level 0 is root, which no child holds. In {root,
    // other}, level 2 is already the terminator, so there is nothing to match.
    const Case cases[] = {
        {"duplicates: the first wins", twinPath.get(), 1, first},
        {"the only match", otherPath.get(), 1, other},
        {"no child holds the item", missingPath.get(), 1, nullptr},
        {"the wrong level of the path", twinPath.get(), 0, nullptr},
        {"a level at the path's end", otherPath.get(), 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TShellNode* node = root;
        EXPECT_EQ(FindChildNode(node, c.path, c.level), c.found != nullptr);
        EXPECT_EQ(node, c.found ? c.found : root);
    }
}

// AddRoot stores one pointer in both list fields, so a node that freed each field blindly would
// record the block twice.
TEST_F(ShellNodeTest, TheRootGivesItsOneListBackOnce) {
    CountAllocations();
    PItemIDList list = AllocateList({Item("root")});
    FTree.AddRoot(list);
    FTree.Items()->Clear();
    EXPECT_EQ(FCounting->FreedBlocks(), std::vector<void*>{list});
}

TEST_F(ShellNodeTest, AChildGivesBothListsBackAndDropsItsFolder) {
    auto folder = FakeShellFolder::Create();
    TShellNode* root = FTree.AddRoot(AllocateList({}));
    PItemIDList relative = AllocateList({Item("child")});
    PItemIDList absolute = AllocateList({Item("child")});
    TShellNode* child =
        FTree.AddChild(root, relative, absolute, ComPtr<IShellFolder>(folder.get()));
    // One reference is the test's own and the other the node's, so the count falls back to 1 when
    // the node goes.
    ASSERT_EQ(folder->RefCount(), 2u);
    CountAllocations();

    delete child;

    // Both sides are sorted because the order in which a node frees its two lists is not part of
    // what is checked. The root stays alive here, so its list is not among the freed blocks.
    std::vector<void*> freed = FCounting->FreedBlocks();
    std::sort(freed.begin(), freed.end());
    std::vector<void*> expected{relative, absolute};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(freed, expected);
    EXPECT_EQ(folder->RefCount(), 1u);
}

TEST_F(ShellNodeTest, ANodeWithoutListsFreesNothing) {
    CountAllocations();
    FTree.AddRoot(nullptr);
    FTree.Items()->Clear();
    EXPECT_TRUE(FCounting->FreedBlocks().empty());
}

// The children have no absolute list, as the comparison needs just their relative items and the
// parent's folder. The 12345 passed as data must not reach the folder, which is asked with rule 0
// in each row.
TEST_F(ShellNodeTest, CompareShellNodesMapsTheFoldersStatus) {
    auto folder = FakeShellFolder::Create();
    TShellNode* parent = FTree.AddRoot(AllocateList({}), ComPtr<IShellFolder>(folder.get()));
    TShellNode* first = FTree.AddChild(parent, AllocateList({Item("one")}), nullptr);
    TShellNode* second = FTree.AddChild(parent, AllocateList({Item("two")}), nullptr);
    struct Case {
        const char* name;
        HRESULT status;
        int order;
    };
    // Only 0 and 1 are taken at face value; the other statuses here give -1. The status is judged
    // whole: 0x80000000 has zero in its low 16 bits, yet it must give -1 and not a tie.
    const Case cases[] = {
        {"tie", 0, 0},
        {"first goes after", 1, 1},
        {"two is no known answer", 2, -1},
        {"0xFFFF, the shell's -1", 0xFFFF, -1},
        {"an error status", E_FAIL, -1},
        {"the lowest status", static_cast<HRESULT>(0x80000000u), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder->ForceStatus(support::Op::CompareIDs, c.status);
        EXPECT_EQ(CompareShellNodes(first, second, 12345), c.order);
        EXPECT_EQ(folder->LastComparison().rule, 0);
        EXPECT_EQ(folder->LastComparison().first, Item("one"));
        EXPECT_EQ(folder->LastComparison().second, Item("two"));
    }
}

// The folder orders the items in the relative lists; the texts are set just so that Texts can show
// the result.
TEST_F(ShellNodeTest, CustomSortWithCompareShellNodesFollowsTheFoldersOrder) {
    auto folder = FakeShellFolder::Create();
    TShellNode* parent = FTree.AddRoot(AllocateList({}), ComPtr<IShellFolder>(folder.get()));
    for (const char* name : {"pear", "apple", "quince", "fig"})
        FTree.AddChild(parent, AllocateList({Item(name)}), nullptr)->SetText(name);

    parent->CustomSort(CompareShellNodes, 0);

    EXPECT_EQ(Texts(parent), (std::vector<std::string>{"apple", "fig", "pear", "quince"}));
}

} // namespace

} // namespace shelltree
