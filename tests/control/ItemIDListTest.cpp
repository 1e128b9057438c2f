// Counting, measuring, matching and joining item ID lists, on lists allocated exactly to size.
#include "ShellMallocTest.h"
#include "ShellTreeProcs.h"

#include "support/ItemLists.h"

#include <gtest/gtest.h>

namespace shelltree {

using support::Item;
using support::ItemOfCount;
using support::MakeList;
using support::MakeListOfLength;

namespace {

// Item lists are built byte by byte to known sizes and run through the functions that count,
// measure, compare and free them. An item starts with a two-byte count that includes itself, and a
// count of zero ends the list. The tests lean on the edges: null, empty lists, items without data,
// and lists longer than the cap on counting. Blocks are allocated exactly to size, so a read past
// the end leaves the block.
class ItemIDListTest : public ShellMallocTest {};

TEST_F(ItemIDListTest, NilCountsAsNoItemsOfNoBytes) {
    EXPECT_EQ(ItemIDCount(nullptr), 0);
    EXPECT_EQ(ItemIDListSize(nullptr), 0);
}

TEST_F(ItemIDListTest, CountAndSizeOfLists) {
    struct Case {
        const char* name;
        std::vector<support::ItemBytes> items;
        std::int32_t count;
        std::int32_t size;
    };
    // The size is the sum of the items' counts without the terminator: 3, 5 and 7 give 15, with no
    // padding. The largest count, 65535, would not fit a signed 16-bit result.
    const Case cases[] = {
        {"empty list", {}, 0, 0},
        {"one item without data", {ItemOfCount(2)}, 1, 2},
        {"items of 20 and 14 bytes", {ItemOfCount(20), ItemOfCount(14)}, 2, 34},
        {"odd sizes stay unaligned", {ItemOfCount(3), ItemOfCount(5), ItemOfCount(7)}, 3, 15},
        {"an item of the largest count", {ItemOfCount(0xFFFF)}, 1, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::OwnedList list = MakeList(c.items);
        EXPECT_EQ(ItemIDCount(list.get()), c.count);
        EXPECT_EQ(ItemIDListSize(list.get()), c.size);
    }
}

TEST_F(ItemIDListTest, CountStopsAtTwoHundredButSizeHasNoCap) {
    struct Case {
        int length;
        std::int32_t count;
    };
    // Items here take 3 bytes each, so 201 of them count as 200 but measure 603.
    for (const Case c : {Case{199, 199}, Case{200, 200}, Case{201, 200}, Case{250, 200}}) {
        SCOPED_TRACE(c.length);
        support::OwnedList list = MakeListOfLength(c.length);
        EXPECT_EQ(ItemIDCount(list.get()), c.count);
        EXPECT_EQ(ItemIDListSize(list.get()), 3 * c.length);
    }
}

TEST_F(ItemIDListTest, CountReadsNoFurtherThanTheTwoHundredAndFirstCount) {
    // Two hundred items, then one count and nothing after it: not even a terminator.
    std::vector<BYTE> bytes;
    for (int i = 0; i < 200; ++i)
        bytes.insert(bytes.end(), {3, 0, static_cast<BYTE>(i)});
    // The block ends here, at 602 bytes. Stepping over this item to look for another would read
    // outside it.
    bytes.insert(bytes.end(), {3, 0});
    support::OwnedList cut = support::MakeBlock(bytes);
    EXPECT_EQ(ItemIDCount(cut.get()), 200);
}

TEST_F(ItemIDListTest, FreePidlGivesTheListBackAndIgnoresNil) {
    // A plain pointer and not an owned list, because FreePidl itself has to release it.
    PItemIDList list = support::AllocateList({Item("abc")});
    ASSERT_EQ(BlocksKeptSinceStart(), 1);
    FreePidl(list);
    EXPECT_EQ(BlocksKeptSinceStart(), 0);
    FreePidl(nullptr);
    EXPECT_EQ(BlocksKeptSinceStart(), 0);
}

TEST_F(ItemIDListTest, SameItemAtLevel) {
    support::OwnedList list = MakeList({Item("first"), Item("second"), Item("z")});
    struct Case {
        const char* name;
        std::int32_t level;
        std::vector<support::ItemBytes> item;
        bool same;
    };
    // The list has three items, so level 3 stands on its terminator. That count of 0 equals the
    // count of an empty list, which makes them match. Level 4 lies beyond it and is false even for
    // an empty list.
    const Case cases[] = {
        {"first item", 0, {Item("first")}, true},
        {"second item", 1, {Item("second")}, true},
        {"item of another level", 0, {Item("second")}, false},
        {"equal count, last byte differs", 1, {Item("seconD")}, false},
        {"equal count, first byte differs", 1, {Item("Second")}, false},
        {"shorter item with the same start", 1, {Item("secon")}, false},
        {"only the item list's first item counts", 2, {Item("z"), Item("ignored")}, true},
        {"the terminator at the count matches an empty list", 3, {}, true},
        {"the terminator at the count matches no item", 3, {Item("z")}, false},
        {"a level beyond the count", 4, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::OwnedList item = MakeList(c.item);
        EXPECT_EQ(SameItemAtLevel(c.level, list.get(), item.get()), c.same);
    }
}

TEST_F(ItemIDListTest, ItemsWithoutDataMatchOnTheirCountAlone) {
    // A count of 2 covers only the count itself, so the fill letters never enter the lists and the
    // two items are equal.
    support::OwnedList list = MakeList({ItemOfCount(2, 'a')});
    support::OwnedList item = MakeList({ItemOfCount(2, 'b')});
    EXPECT_TRUE(SameItemAtLevel(0, list.get(), item.get()));
}

TEST_F(ItemIDListTest, SameItemAtLevelBeyondTheCountCapIsFalse) {
    // Level 200 equals the capped count and is still compared, by its data byte 200. Level 201 is
    // refused although the list does hold a matching item there.
    support::OwnedList list = MakeListOfLength(250);
    support::OwnedList item200 = MakeList({ItemOfCount(3, 200)});
    support::OwnedList item199 = MakeList({ItemOfCount(3, 199)});
    support::OwnedList item201 = MakeList({ItemOfCount(3, 201)});
    EXPECT_TRUE(SameItemAtLevel(200, list.get(), item200.get()));
    EXPECT_FALSE(SameItemAtLevel(200, list.get(), item199.get()));
    EXPECT_FALSE(SameItemAtLevel(201, list.get(), item201.get()));
}

} // namespace

} // namespace shelltree
