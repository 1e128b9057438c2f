#include "shell/NameOrder.h"

#include <gtest/gtest.h>

namespace {

struct OrderCase {
    const char* first;
    const char* second; // goes after first
};

TEST(NameOrder, OrdersNamesAsPeopleRead) {
    const OrderCase cases[] = {
        {"item 9", "item 10"},
        {"item 2", "item 10"},
        {"a1b2", "a1b10"},
        {"x99", "x100"},
        {"file", "file 1"},                          // a prefix goes first
        {"apple", "Banana"},                         // case does not decide before the letters
        {"Apple", "apple"},                          // but it decides ties, by bytes
        {"item 007", "item 7"},                      // equal numbers tie; the bytes decide
        {"zeta", "\xC3\x89tude"},                    // non-ASCII letters after ASCII
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89S"}, // case folding beyond ASCII
        {"name", "name\xFF"},                        // stray bytes compare as well
        {"a\xFF", "a\xFF\xFF"},
        {"18446744073709551615", "18446744073709551616"}, // beyond 64 bits
        {"1", "a"},
        // Forms the decoder refuses are bytes, after every character: an overlong "A" does not
        // sort as "a" would.
        {"b", "\xC1\x81"},
        {"\xF4\x8F\xBF\xBF", "\xED\xA0\x80"}, // an encoded surrogate
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " < " + c.second);
        EXPECT_LT(shell::CompareNames(c.first, c.second), 0);
        EXPECT_GT(shell::CompareNames(c.second, c.first), 0);
    }
}

TEST(NameOrder, OnlyEqualNamesTie) {
    const char* names[] = {"",     "a",   "A",        "a1",       "a01",
                           "a001", "a 1", "\xC3\xA9", "\xC3\x89", "\xFF"};
    for (const char* a : names)
        for (const char* b : names) {
            SCOPED_TRACE(std::string(a) + " vs " + b);
            EXPECT_EQ(shell::CompareNames(a, b) == 0, std::string_view(a) == b);
        }
}

TEST(NameOrder, FoldsNamesAsTheyCompare) {
    EXPECT_EQ(shell::FoldedName("ReadMe"), "readme");
    EXPECT_EQ(shell::FoldedName("\xC3\x89TUDE"), "\xC3\xA9tude");
    EXPECT_EQ(shell::FoldedName("A\xFF\xC1\x81"), "a\xFF\xC1\x81"); // stray bytes stay
}

} // namespace
