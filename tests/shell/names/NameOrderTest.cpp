#include "shell/names/NameOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelltree {

namespace {

std::string itemKey(std::string_view name) {
    std::string key;
    shell::AppendItemKey(key, name);
    return key;
}

// The names whose collation ties go by their bytes, so that only equal names tie.
TEST(NameOrder, OnlyEqualNamesTie) {
    const char* names[] = {
        "",       "a",        "A",        "a1",       "a01",       "a001", "a 1",
        "item 7", "item 007", "\xC3\xA9", "\xC3\x89", "e\xCC\x81", "\xFF", "na\xE2\x80\x8Bme",
        "name"};
    for (const char* a : names)
        for (const char* b : names) {
            SCOPED_TRACE(std::string(a) + " vs " + b);
            EXPECT_EQ(shell::CompareNames(a, b) == 0, std::string_view(a) == b);
            EXPECT_EQ(shell::CompareNames(a, b), -shell::CompareNames(b, a));
        }
}

// Lookups without regard to case fold names this way; stray bytes are no characters to fold.
TEST(NameOrder, FoldsNamesForLookups) {
    EXPECT_EQ(shell::FoldedName("ReadMe"), "readme");
    EXPECT_EQ(shell::FoldedName("\xC3\x89TUDE"), "\xC3\xA9tude");
    EXPECT_EQ(shell::FoldedName("A\xFF\xC1\x81"), "a\xFF\xC1\x81");
}

TEST(NameOrder, ItemKeysAreBounded) {
    for (const std::string& name : {std::string("a"), std::string(255, 'z'),
                                    std::string(255, '\xFF'), std::string(85, '\xE6')})
        EXPECT_LE(itemKey(name).size(), shell::ItemKeyBytes) << name;
}

// Names that tell apart only late, so that their items' keys are cut before the difference, and
// names whose keys are whole: ordering by the items' keys must agree with ordering by the names.
TEST(NameOrder, ItemKeysOrderAsTheNamesDo) {
    const std::string start = "A rather long name that shares its start with others ";
    std::vector<std::string> names = {"item 9", "item 10", "Item 9", "item 007", "item 7", ""};
    for (const char* end : {"1", "2", "10", "b", "B", "\xC3\xA4", "\xFF", ""})
        names.push_back(start + end);
    names.push_back(std::string(255, 'z'));
    names.push_back(std::string(254, 'z') + "Z");
    ASSERT_EQ(itemKey(start + "1").size(), shell::ItemKeyBytes); // the cut is exercised
    for (const std::string& a : names)
        for (const std::string& b : names) {
            SCOPED_TRACE(a + " vs " + b);
            EXPECT_EQ(shell::CompareKeyedNames(itemKey(a), a, itemKey(b), b),
                      shell::CompareNames(a, b));
        }
}

} // namespace

} // namespace shelltree
