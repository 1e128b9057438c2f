/*
 * Checks how item lists are walked, split and copied, including null lists and lists with broken
 * counts. A list is a run of items, each led by a two-byte count that includes itself, and a count
 * of zero ends it. One table of cases feeds the first three tests, and the expected results are
 * built from its items rather than by walking the bytes. Lists and runs are compared as strings of
 * raw bytes, counts included.
 */
#include "shell/items/ItemIdList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace shelltree {

namespace {

using Bytes = std::vector<BYTE>;

// Makes one item: "a1" becomes {4, 0, 'a', '1'}. Only the low byte of the count is set and the
// high one stays zero, so the data may be at most 253 bytes long.
Bytes item(std::string_view data) {
    Bytes bytes(data.size() + 2);
    bytes[0] = static_cast<BYTE>(bytes.size());
    std::copy(data.begin(), data.end(), bytes.begin() + 2);
    return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A count of zero, which ends a list and is itself no item.
const Bytes terminator = {0, 0};

// The overloads bring runs, items and byte vectors to one type, so that results of different kinds
// can be compared. Zero bytes survive, because the lengths are explicit.
std::string text(std::string_view run) {
    return std::string(run);
}
std::string text(shell::ItemBytes item) {
    return std::string(reinterpret_cast<const char*>(item.data()), item.size());
}
std::string text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The items a walk finds in each list, however its counts are broken.
struct ListCase {
    const char* name;
    std::optional<Bytes> bytes; // nothing: a null list
    std::vector<Bytes> items;
    bool wellFormed;
};

std::vector<ListCase> listCases() {
    // The items take 4, 3 and 5 bytes. The different lengths make a wrong step between items show
    // up.
    const Bytes a = item("a1"), b = item("b"), c = item("ccc");
    return {
        {"null list", std::nullopt, {}, true},
        {"empty list", terminator, {}, true},
        {"one item", concat({a, terminator}), {a}, true},
        {"several items", concat({a, b, c, terminator}), {a, b, c}, true},
        {"a count of one ends the walk", concat({a, {1, 0, 'x', 'x'}, b, terminator}), {a}, false},
        {"a count of one first", concat({{1, 0}, a, terminator}), {}, false},
        {"a terminator inside ends the list", concat({a, terminator, b, terminator}), {a}, true},
    };
}

// Points into the case's own bytes, so the case must outlive the list. The tests hold it by
// reference while they loop over the table.
LPCITEMIDLIST listOf(const ListCase& c) {
    return c.bytes ? reinterpret_cast<LPCITEMIDLIST>(c.bytes->data()) : nullptr;
}

// Joins the expected items from index from up to, but not including, to. An end past the last item
// is cut back, and a start past it gives an empty run.
std::string run(const std::vector<Bytes>& items, std::size_t from, std::size_t to) {
    std::string joined;
    for (std::size_t i = from; i < std::min(to, items.size()); ++i)
        joined += text(items[i]);
    return joined;
}

TEST(ItemIdListTest, AWalkFindsTheItemsUpToTheTerminatorOrABrokenCount) {
    for (const ListCase& c : listCases()) {
        SCOPED_TRACE(c.name);
        const LPCITEMIDLIST list = listOf(c);
        std::vector<std::string> walked;
        for (shell::ItemBytes found : shell::ItemRange(list))
            walked.push_back(text(found));
        std::vector<std::string> expected;
        for (const Bytes& each : c.items)
            expected.push_back(text(each));
        EXPECT_EQ(walked, expected);
        EXPECT_EQ(shell::ItemCount(list), c.items.size());
        EXPECT_EQ(shell::IsEmptyList(list), c.items.empty());
        EXPECT_EQ(shell::IsWellFormedList(list), c.wellFormed);
        EXPECT_EQ(text(shell::ItemsOf(list)), run(c.items, 0, c.items.size()));
        EXPECT_EQ(text(shell::FirstItem(list)), c.items.empty() ? "" : text(c.items.front()));
        // Starts at a value none of the cases expects, so a list without items must set the offset
        // to 0 rather than leave it alone.
        std::size_t lastOffset = 99;
        EXPECT_EQ(text(shell::LastItem(list, &lastOffset)),
                  c.items.empty() ? "" : text(c.items.back()));
        // The last item begins where the items before it end: for the case with several items that
        // is 4 + 3 = 7.
        EXPECT_EQ(lastOffset, c.items.empty() ? 0 : run(c.items, 0, c.items.size() - 1).size());
    }
}

TEST(ItemIdListTest, TheFirstItemsAndTheListAfterThemSplitAList) {
    for (const ListCase& c : listCases()) {
        // Goes one past the number of items, to ask for more than the list has. The whole run is
        // expected then, and nothing after it.
        for (std::size_t count = 0; count <= c.items.size() + 1; ++count) {
            SCOPED_TRACE(std::string(c.name) + ", first " + std::to_string(count));
            const LPCITEMIDLIST list = listOf(c);
            const std::string_view first = shell::FirstItems(list, count);
            EXPECT_EQ(text(first), run(c.items, 0, count));
            // The run is a view into the list itself, not a copy. For a null list its pointer is
            // null as well.
            EXPECT_EQ(static_cast<const void*>(first.data()), static_cast<const void*>(list));
            // The rest is found from the end of the run alone. After the first item of the list
            // with a broken count it starts at that count, and so it reads as empty.
            const LPCITEMIDLIST rest = shell::ListAfter(first);
            EXPECT_EQ(text(shell::ItemsOf(rest)), run(c.items, count, c.items.size()));
            EXPECT_EQ(shell::ItemCount(rest), c.items.size() - std::min(count, c.items.size()));
        }
    }
}

TEST(ItemIdListTest, ACopyIsAWellFormedListOfItsOwn) {
    for (const ListCase& c : listCases()) {
        for (std::size_t count = 0; count <= c.items.size(); ++count) {
            SCOPED_TRACE(std::string(c.name) + ", first " + std::to_string(count));
            const LPCITEMIDLIST list = listOf(c);
            const shell::ListCopy copy(shell::FirstItems(list, count));
            // Even an empty run of a null list gives a list that is not null, so a copy can be
            // used without a null check.
            EXPECT_NE(static_cast<const void*>(copy.get()), static_cast<const void*>(list));
            EXPECT_EQ(text(shell::ItemsOf(copy.get())), run(c.items, 0, count));
            EXPECT_EQ(shell::ItemCount(copy.get()), count);
            // A copy gets its own terminator. This holds for the list with a broken count too,
            // because the run stops before that count.
            EXPECT_TRUE(shell::IsWellFormedList(copy.get()));
        }
        if (c.items.empty())
            continue;
        // One item as its own list: the last one, which a walk reaches only through the others.
        SCOPED_TRACE(std::string(c.name) + ", the last item alone");
        const shell::ListCopy single(shell::LastItem(listOf(c)));
        EXPECT_EQ(shell::ItemCount(single.get()), 1u);
        EXPECT_EQ(text(shell::ItemsOf(single.get())), text(c.items.back()));
        EXPECT_TRUE(shell::IsWellFormedList(single.get()));
    }
}

TEST(ItemIdListTest, AnItemMadeInAStringIsReadAsItsBytes) {
    std::string items;
    ASSERT_TRUE(shell::AppendItem(items, "abc"));
    const shell::ItemBytes made = shell::ItemBytesOf(items);
    // Three bytes of data and two of count.
    EXPECT_EQ(made.size(), 5u);
    EXPECT_EQ(shell::ItemSize(made.data()), 5u);
    EXPECT_EQ(shell::ItemData(made), "abc");
    // 65534 bytes of data and two of count make 65536, one more than a 16-bit count can hold. The
    // refusal must leave the string as it was.
    EXPECT_FALSE(shell::AppendItem(items, std::string(0xFFFF - 1, 'x')));
    EXPECT_EQ(items.size(), 5u);
}

} // namespace

} // namespace shelltree
