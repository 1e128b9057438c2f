#include "winapi/TextConv.h"

#include <gtest/gtest.h>

#include <random>

namespace shelltree {

namespace {

std::string bytes(std::initializer_list<unsigned char> list) {
    return std::string(list.begin(), list.end());
}

std::string hex(std::string_view text) {
    std::string out;
    char buffer[4];
    for (unsigned char c : text) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    return out;
}

struct AnsiCase {
    const char* what;
    std::string ansi;
    std::u16string wide;
};

// Each byte string maps to exactly this wide text and comes back unchanged.
TEST(TextConv, MapsAnsiToWideAndBack) {
    const AnsiCase cases[] = {
        {"empty", "", u""},
        {"ASCII", "C:\\home\\ann", u"C:\\home\\ann"},
        {"two-byte sequence", "\xC3\xA9", u"\u00E9"},
        {"three-byte sequence", "\xE2\x82\xAC", u"\u20AC"},
        {"private-use escape of a backslash", "\xEF\x81\x9C", u"\uF05C"},
        {"four-byte sequence", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"stray continuation byte", "a\x80z", u"a\xDC80z"},
        {"byte 0xFF", "\xFF", u"\xDCFF"},
        {"overlong slash", "\xC0\xAF", u"\xDCC0\xDCAF"},
        {"overlong three-byte NUL", "\xE0\x80\x80", u"\xDCE0\xDC80\xDC80"},
        {"encoded high surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        {"encoded escape surrogate", "\xED\xB2\x80", u"\xDCED\xDCB2\xDC80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", u"\xDCF8\xDC88\xDC80\xDC80\xDC80"},
        {"sequence cut short at the end", "ab\xE2\x82", u"ab\xDCE2\xDC82"},
        {"sequence cut short by ASCII", "\xE2\x82z", u"\xDCE2\xDC82z"},
        {"Latin-1 name", "caf\xE9.txt", u"caf\xDCE9.txt"},
        {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const AnsiCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnsiToWide(c.ansi), c.wide);
        const std::optional<std::string> back = WideToAnsi(c.wide);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(hex(*back), hex(c.ansi));
    }
}

TEST(TextConv, EveryByteStringRoundTrips) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> byte(0, 255);
    // Bytes weighted towards the ones that make and break sequences.
    const unsigned char interesting[] = {0x00, 0x41, 0x7F, 0x80, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0,
                                         0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0xA0, 0x9C};
    for (int round = 0; round < 20000; ++round) {
        std::string ansi;
        const int length = round % 12;
        for (int i = 0; i < length; ++i)
            ansi += static_cast<char>(
                round % 2 ? byte(random) : interesting[byte(random) % std::size(interesting)]);
        const std::optional<std::string> back = WideToAnsi(AnsiToWide(ansi));
        ASSERT_TRUE(back.has_value()) << hex(ansi);
        ASSERT_EQ(hex(*back), hex(ansi));
    }
}

TEST(TextConv, RefusesSurrogatesWithoutAnsiForm) {
    const std::u16string cases[] = {
        u"\xD800", u"a\xD83D", u"\xD83Dz", u"\xDC00",
        u"\xDC7F", u"\xDD00",  u"\xDFFF",  u"x\xDBFF\xDBFF\xDC00" + std::u16string(u"\xDE00"),
    };
    for (const std::u16string& wide : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(wide.begin(), wide.end())));
        EXPECT_FALSE(WideToAnsi(wide).has_value());
    }
}

// An escape surrogate in the wide text is the byte it stands for, whatever its neighbours.
TEST(TextConv, EscapeSurrogatesInWideTextBecomeBytes) {
    EXPECT_EQ(WideToAnsi(u"\xDC80"), bytes({0x80}));
    EXPECT_EQ(WideToAnsi(u"a\xDCFFz"), "a" + bytes({0xFF}) + "z");
    // Escapes that spell valid UTF-8 give those bytes; converting back gives the character.
    EXPECT_EQ(WideToAnsi(u"\xDCC3\xDCA9"), "\xC3\xA9");
    EXPECT_EQ(AnsiToWide(*WideToAnsi(u"\xDCC3\xDCA9")), u"\u00E9");
    // A high surrogate before an escape is a pair, not an escape.
    EXPECT_EQ(WideToAnsi(u"\xD800\xDC80"), "\xF0\x90\x82\x80");
}

// The decoder behind AnsiToWide, for callers that walk a text character by character.
TEST(TextConv, DecodesOneSequenceOrNone) {
    const struct {
        const char* what;
        std::string text;
        std::size_t length;
        char32_t codePoint;
    } cases[] = {
        {"ASCII, the rest left", "ab", 1, U'a'},
        {"two bytes", "\xC3\xA9z", 2, U'\u00E9'},
        {"four bytes", "\xF0\x9F\x98\x80", 4, U'\U0001F600'},
        {"empty", "", 0, 0},
        {"stray continuation", "\x80", 0, 0},
        {"overlong A", "\xC1\x81", 0, 0},
        {"encoded surrogate", "\xED\xA0\x80", 0, 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"cut short", "\xE2\x82", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        char32_t codePoint = 0;
        EXPECT_EQ(DecodeUtf8(c.text, codePoint), c.length);
        if (c.length != 0) {
            EXPECT_EQ(codePoint, c.codePoint);
            std::string encoded;
            AppendUtf8(encoded, codePoint);
            EXPECT_EQ(hex(encoded), hex(c.text.substr(0, c.length)));
        }
    }
}

TEST(TextConv, FoldsAsciiCaseOnly) {
    EXPECT_EQ(LowerAscii("Form1.TButton_Z@["), "form1.tbutton_z@[");
    // Bytes beyond ASCII stay as they are whatever the locale says of them.
    EXPECT_EQ(hex(LowerAscii("\xC9\xC3\x89")), hex("\xC9\xC3\x89"));
    const struct {
        const char* a;
        const char* b;
        bool equal;
        bool less; // a before b
    } cases[] = {
        {"TButton", "tbutton", true, false},
        {"abc", "ABD", false, true},
        {"ab", "ABC", false, true},
        {"\xC9", "\xE9", false, true}, // Latin-1 capital and small E acute differ
        {"_", "a", false, true},       // "_" (0x5F) sorts before letters folded to lower case
        {"Z", "_", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal);
        EXPECT_EQ(LessIgnoringAsciiCase{}(c.a, c.b), c.less);
    }
}

} // namespace

} // namespace shelltree
