/*
 * Checks CutAtCharacter with a table of byte strings, each cut to a limit. Text that fits comes
 * back whole, and a valid UTF-8 sequence that the limit falls inside is dropped entirely. Bytes
 * that form no valid sequence are cut exactly at the limit.
 */
#include "winapi/TextConv.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace {

TEST(CutAtCharacterTest, CutsBeforeASequenceThatDoesNotFit) {
    const struct {
        const char* name;
        std::string text;
        // The limit counts bytes, not characters: "ab" and a three-byte sequence limited to 4
        // leave 2 bytes, not 4.
        std::size_t maxBytes;
        std::string expected;
    } cases[] = {
        {"short enough", "abc", 5, "abc"},
        {"exact fit", "abc\xC3\xA9", 5, "abc\xC3\xA9"},
        {"plain text", "abcdef", 4, "abcd"},
        {"two-byte sequence across the end", "abc\xC3\xA9", 4, "abc"},
        {"three-byte sequence across the end", "ab\xE2\x82\xAC", 4, "ab"},
        {"four-byte sequence, one byte in", "a\xF0\x9F\x98\x80", 2, "a"},
        {"four-byte sequence, three bytes in", "a\xF0\x9F\x98\x80", 4, "a"},
        {"a sequence right at the end", "ab\xF0\x9F\x98\x80", 2, "ab"},
        // Bytes that are no UTF-8 are cut where they are, not stepped over to the start.
        {"continuation bytes only", std::string(10, '\x80'), 6, std::string(6, '\x80')},
        {"a sequence broken off is bytes", "ab\xE2\x82z", 3, "ab\xE2"},
        {"an overlong form is bytes", "a\xC0\xAF", 2, "a\xC0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CutAtCharacter(c.text, c.maxBytes), c.expected);
    }
}

} // namespace

} // namespace shelltree
