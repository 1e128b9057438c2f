#include "shell/names/NameCollation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelltree {

namespace {

std::string keyOf(const shell::NameCollation& collation, std::string_view name,
                  std::size_t maxBytes = std::string::npos) {
    std::string key;
    collation.appendKey(key, name, maxBytes);
    return key;
}

struct LocaleCase {
    const char* locale;
    const char* first;
    const char* second; // goes after first
};

TEST(NameCollation, OrdersNamesAsTheLanguageDoes) {
    const LocaleCase cases[] = {
        // Umlauts and accents beside their letters, case after accents, lower case first.
        {"de_DE.UTF-8", "apfel", "\xC3\x84pfel"},
        {"de_DE.UTF-8", "apfel", "Apfel"},
        {"de_DE.UTF-8", "Apfel", "\xC3\xA4pfel"},
        {"de_DE.UTF-8", "\xC3\x84pfel", "\xC3\x84rger"},
        {"de_DE.UTF-8", "\xC3\x84rger", "Zebra"},
        {"de_DE.UTF-8", "\xC3\x87uval", "Zebra"},
        {"de_DE.UTF-8", "\xC3\xA9lan", "Eule"},
        {"de_DE.UTF-8", "\xC3\x96lung", "Pferd"},
        {"de_DE.UTF-8", "Fu\xC3\x9F", "fuss 2"}, // sharp s is ss
        // Swedish letters after Z, in their own order.
        {"sv_SE.UTF-8", "Zebra", "\xC3\x85sa"},
        {"sv_SE.UTF-8", "\xC3\x85sa", "\xC3\x84rlig"},
        {"sv_SE.UTF-8", "\xC3\x84rlig", "\xC3\x96ga"},
        {"sv_SE.UTF-8", "\xC3\xA9lan", "Eule"},
        {"sv_SE.utf8@euro", "Zebra", "\xC3\x84pfel"},
        // The root collation still puts letters with their accents.
        {"C.UTF-8", "apfel", "\xC3\x84pfel"},
        {"C.UTF-8", "\xC3\x85sa", "Zebra"},
        {"C.UTF-8", "\xC3\xA9lan", "Eule"},
        {"C", "apfel", "Zebra"},
        {"POSIX", "apfel", "Zebra"},
        {"", "apfel", "Zebra"},
        // Digit runs by value, however long.
        {"C.UTF-8", "item 9", "item 10"},
        {"de_DE.UTF-8", "item 9", "item 10"},
        {"C.UTF-8", "a1b2", "a1b10"},
        {"C.UTF-8", "x099", "x100"},
        {"C.UTF-8", "file", "file 1"},
        {"C.UTF-8", "1", "a"},
        {"C.UTF-8", "18446744073709551615", "18446744073709551616"},
        {"C.UTF-8", "99999999999999999999999999", "100000000000000000000000000"},
        // Case only.
        {"C.UTF-8", "apfel", "Apfel"},
        {"C.UTF-8", "Apfel", "APFEL"},
        {"sv_SE.UTF-8", "apfel", "APFEL"},
        // Bytes that are no UTF-8 keep their own place, after the letters, by their values; a
        // replacement character would make them tie with U+FFFD and with each other.
        {"C.UTF-8", "name", "name\xFF"},
        {"C.UTF-8", "a\xFF", "a\xFF\xFF"},
        {"C.UTF-8", "Zebra", "\xFE"},
        {"C.UTF-8", "\xE6\x97\xA5", "\xFE"},
        {"C.UTF-8", "\xFE", "\xFF"},
        {"C.UTF-8", "\xFF", "\xEF\xBF\xBD"},
        {"C.UTF-8", "a\xC3\xA4", "a\xC3"}, // a cut sequence is a stray byte
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + ": " + c.first + " < " + c.second);
        const shell::NameCollation collation(c.locale);
        EXPECT_LT(keyOf(collation, c.first), keyOf(collation, c.second));
    }
}

TEST(NameCollation, LeavesTiesToTheCaller) {
    const shell::NameCollation collation("C.UTF-8");
    // Leading zeros and characters that collation ignores make different names tie.
    EXPECT_EQ(keyOf(collation, "item 007"), keyOf(collation, "item 7"));
    EXPECT_EQ(keyOf(collation, "name"), keyOf(collation, "na\xE2\x80\x8Bme"));
}

TEST(NameCollation, LocalesWithoutALanguageGiveTheRootCollation) {
    const std::vector<std::string> names = {"Zebra",  "apfel",   "\xC3\x84pfel", "_x",
                                            "Item 9", "item 10", "\xC3\x85sa",   "\xFF"};
    const shell::NameCollation root("");
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "xx_YY.UTF-8", "../../etc", "de DE"}) {
        SCOPED_TRACE(locale);
        const shell::NameCollation collation(locale);
        for (const std::string& name : names)
            EXPECT_EQ(keyOf(collation, name), keyOf(root, name)) << name;
    }
}

TEST(NameCollation, CutKeysArePrefixesOfWholeKeys) {
    const shell::NameCollation collation("de_DE.UTF-8");
    const std::string longName(255, '\xC3'); // stray bytes, whose key is hundreds of bytes
    for (const std::string& name : {std::string("a"), std::string("Fu\xC3\x9F 12"),
                                    std::string(200, 'x') + "\xC3\xA4", longName}) {
        const std::string whole = keyOf(collation, name);
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(whole.back(), '\0'); // a whole key ends with its terminator
        for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{7}, whole.size() - 1,
                                whole.size(), whole.size() + 5})
            EXPECT_EQ(keyOf(collation, name, cut), whole.substr(0, cut)) << cut;
    }
}

TEST(NameCollation, AppendsToWhatIsThere) {
    const shell::NameCollation collation("C.UTF-8");
    std::string out = "head";
    collation.appendKey(out, "name");
    EXPECT_EQ(out, "head" + keyOf(collation, "name"));
}

struct EnvironmentCase {
    const char* lcAll;
    const char* lcCollate;
    const char* lang;
    const char* locale;
};

TEST(NameCollation, TakesTheFirstLocaleThatIsSet) {
    const EnvironmentCase cases[] = {
        {"de_DE.UTF-8", "sv_SE.UTF-8", "C", "de_DE.UTF-8"},
        {"", "sv_SE.UTF-8", "de_DE.UTF-8", "sv_SE.UTF-8"},
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8"},
        {nullptr, "", "", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const EnvironmentCase& c : cases)
        EXPECT_EQ(shell::CollationLocale(c.lcAll, c.lcCollate, c.lang), c.locale);
}

} // namespace

} // namespace shelltree
