/*
 * Tests the key-file parser, the decoding of raw values, and the desktop entries built from both.
 * ParseKeyFile yields groups of undecoded entries; DecodeString, DecodeList and DecodeBool then
 * turn raw text into values. ParseDesktopEntry combines these with a locale, and IsShownIn decides
 * visibility from the resulting fields. The common rule is tolerance: a bad line or value is
 * dropped or ignored while the good ones around it survive.
 */
#include "shell/xdg/DesktopEntry.h"
#include "shell/xdg/KeyFile.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace xdg {
namespace {

using namespace std::literals;

TEST(KeyFileTest, ParsesGroupsKeysAndComments) {
    const std::vector<KeyFileGroup> groups = ParseKeyFile("ignored=before any group\n"
                                                          "# comment\n"
                                                          "[First]\n"
                                                          "A=1\n"
                                                          "  B = two words  \n"
                                                          "Name[de_DE]=Deutsch\n"
                                                          "not a key line\n"
                                                          "bad key=3\n"
                                                          "C[]=empty locale\n"
                                                          "\n"
                                                          "[Second]\r\n"
                                                          "A=other\r\n");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "First");
    EXPECT_EQ(groups[0].Raw("A"), "1");
    EXPECT_EQ(groups[0].Raw("B"), "two words");
    // A translated key does not stand in for the plain one, so an unlocalised lookup finds nothing
    // here.
    EXPECT_EQ(groups[0].Raw("Name"), std::nullopt);
    // The encoding part of the locale is ignored when matching, so de_DE.UTF-8 finds Name[de_DE].
    EXPECT_EQ(groups[0].LocalizedRaw("Name", "de_DE.UTF-8"), "Deutsch");
    EXPECT_EQ(groups[0].Raw("C"), std::nullopt);
    // The three are A, B and Name[de_DE]. The line without an equals sign, the key containing a
    // space and the empty locale are skipped without closing the group.
    EXPECT_EQ(groups[0].entries.size(), 3u);
    // The second group uses CRLF line ends, and the carriage return must not end up in the group
    // name or the value.
    EXPECT_EQ(FindGroup(groups, "Second")->Raw("A"), "other");
    EXPECT_EQ(FindGroup(groups, "Third"), nullptr);
}

TEST(KeyFileTest, MalformedHeaderEndsTheGroupBeforeIt) {
    const std::vector<KeyFileGroup> groups = ParseKeyFile("[Good]\nA=1\n"
                                                          "[Unterminated\nB=2\n"
                                                          "[Also bad] junk\nC=3\n"
                                                          "[]\nD=4\n"
                                                          "[Next]\nE=5\n");
    ASSERT_EQ(groups.size(), 2u);
    // B=2 must not be added to Good. A malformed header still closes the open group, and keys
    // after it are dropped until the next valid header, so C and D vanish as well.
    EXPECT_EQ(groups[0].entries.size(), 1u);
    EXPECT_EQ(groups[1].name, "Next");
    EXPECT_EQ(groups[1].Raw("E"), "5");
}

TEST(KeyFileTest, KeepsAtMostTheBoundOfGroupsAndEntries) {
    std::string text = "[Desktop Entry]\nName=First\n";
    // Adds as many parts as the bound allows in total, on top of the two already in the text. The
    // limit is thus reached inside this loop, and [Last] falls beyond it.
    for (std::size_t i = 0; i < kMaxKeyFileParts; ++i)
        text += i % 2 ? "[G]\n" : "k=v\n";
    text += "[Last]\nName=Lost\n";
    const std::vector<KeyFileGroup> groups = ParseKeyFile(text);
    std::size_t parts = groups.size();
    for (const KeyFileGroup& group : groups)
        parts += group.entries.size();
    // Groups and entries count against one shared bound, not one each.
    EXPECT_EQ(parts, kMaxKeyFileParts);
    ASSERT_FALSE(groups.empty());
    // What came first is kept when the bound is reached, so the leading group of a huge file stays
    // readable.
    EXPECT_EQ(groups.front().Raw("Name"), "First");
    EXPECT_EQ(FindGroup(groups, "Last"), nullptr);
}

TEST(KeyFileTest, DecodesStringEscapes) {
    // Raw literals show the backslashes as they stand in a file. An unknown escape or a lone
    // trailing backslash is kept unchanged. In \\s the first two characters form one backslash,
    // which leaves a plain s and not a space.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"(a\sb)", "a b"},
        {R"(1\n2\t3\r)", "1\n2\t3\r"},
        {R"(back\\slash)", R"(back\slash)"},
        {R"(keep\x)", R"(keep\x)"},
        {R"(trailing\)", R"(trailing\)"},
        {R"(\\s)", R"(\s)"},
    };
    for (const auto& [raw, expected] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(DecodeString(raw), expected);
    }
}

TEST(KeyFileTest, SplitsListsOnUnescapedSemicolons) {
    // Splitting has to respect escapes from left to right. In a\;b the semicolon belongs to the
    // item, but in a\\;b the backslash is itself escaped, so the semicolon separates. Empty items
    // are dropped, so ";;" gives an empty list.
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"Audio;Video;", {"Audio", "Video"}},
        {"One", {"One"}},
        {R"(a\;b;c)", {"a;b", "c"}},
        {R"(a\\;b)", {R"(a\)", "b"}},
        {R"(x\sy;;z)", {"x y", "z"}},
        {";;", {}},
        {"", {}},
    };
    for (const auto& [raw, expected] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(DecodeList(raw), expected);
    }
}

TEST(KeyFileTest, DecodesBooleans) {
    EXPECT_EQ(DecodeBool("true"), true);
    EXPECT_EQ(DecodeBool("1"), true);
    EXPECT_EQ(DecodeBool("false"), false);
    EXPECT_EQ(DecodeBool("0"), false);
    // Matching is case-sensitive. A malformed value gives std::nullopt, which leaves the caller to
    // choose a default.
    EXPECT_EQ(DecodeBool("True"), std::nullopt);
    EXPECT_EQ(DecodeBool("yes"), std::nullopt);
}

TEST(KeyFileTest, MatchesLocalisedKeysInOrder) {
    const std::vector<KeyFileGroup> groups = ParseKeyFile("[G]\n"
                                                          "Name=C\n"
                                                          "Name[sr]=sr\n"
                                                          "Name[sr_RS]=sr_RS\n"
                                                          "Name[sr@latin]=sr@latin\n"
                                                          "Name[sr_RS@latin]=sr_RS@latin\n"
                                                          "Name[pt]=pt\n");
    const KeyFileGroup& group = groups.at(0);
    // The most specific key wins. For sr_ME@latin there is no key with that country, so sr@latin
    // is chosen ahead of plain sr. With no matching language, or with C, POSIX or an empty locale,
    // the unlocalised value is used.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"sr_RS.UTF-8@latin", "sr_RS@latin"},
        {"sr_RS@latin", "sr_RS@latin"},
        {"sr_ME@latin", "sr@latin"},
        {"sr_RS", "sr_RS"},
        {"sr_ME.UTF-8", "sr"},
        {"pt_BR", "pt"},
        {"de_DE", "C"},
        {"C", "C"},
        {"POSIX", "C"},
        {"", "C"},
    };
    for (const auto& [locale, expected] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(group.LocalizedRaw("Name", locale), expected);
    }
}

TEST(DesktopEntryTest, ReadsTheFieldsOfTheEntryGroup) {
    // The action group repeats Name and adds Hidden=true. Neither may leak into the entry, which
    // is read from the [Desktop Entry] group alone.
    const std::optional<DesktopEntry> entry = ParseDesktopEntry("[Desktop Entry]\n"
                                                                "Type=Application\n"
                                                                "Name=Text\\sEditor\n"
                                                                "Name[fr]=Éditeur\n"
                                                                "Icon=accessories-text-editor\n"
                                                                "Categories=Utility;TextEditor;\n"
                                                                "OnlyShowIn=GNOME;XFCE;\n"
                                                                "NotShowIn=KDE\n"
                                                                "NoDisplay=true\n"
                                                                "[Desktop Action new]\n"
                                                                "Name=Other\n"
                                                                "Hidden=true\n",
                                                                "fr_FR.UTF-8");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->type, "Application");
    EXPECT_EQ(entry->name, "Éditeur");
    EXPECT_EQ(entry->icon, "accessories-text-editor");
    EXPECT_EQ(entry->categories, (std::vector<std::string>{"Utility", "TextEditor"}));
    EXPECT_EQ(entry->onlyShowIn, (std::vector<std::string>{"GNOME", "XFCE"}));
    // A list without its closing semicolon still yields its last item.
    EXPECT_EQ(entry->notShowIn, (std::vector<std::string>{"KDE"}));
    EXPECT_FALSE(entry->hidden);
    EXPECT_TRUE(entry->noDisplay);
    // The name is unescaped as well as selected: \s in the file becomes a space.
    EXPECT_EQ(ParseDesktopEntry("[Desktop Entry]\nName=Text\\sEditor\n", "")->name, "Text Editor");
}

TEST(DesktopEntryTest, UnterminatedEntryHeaderGivesNoEntry) {
    EXPECT_EQ(ParseDesktopEntry("[Desktop Entry\nType=Application\nName=X\n", ""), std::nullopt);
    // Keys without a header belong to no group, so they cannot make up an entry.
    EXPECT_EQ(ParseDesktopEntry("Type=Application\nName=X\n", ""), std::nullopt);
    EXPECT_EQ(ParseDesktopEntry("", ""), std::nullopt);
}

TEST(DesktopEntryTest, NameThatCannotBeShownIsDropped) {
    // The sv suffix keeps the full length of each literal. Without it the third case would end at
    // its embedded NUL and no longer test that byte.
    for (std::string_view name : {"Name=\n"sv, "Name=a\\nb\n"sv, "Name=a\0b\n"sv}) {
        SCOPED_TRACE(name);
        const std::string text = "[Desktop Entry]\nType=Application\n" + std::string(name);
        // The entry itself survives with an empty name; dereferencing the optional relies on that.
        EXPECT_EQ(ParseDesktopEntry(text, "")->name, "");
    }
}

TEST(DesktopEntryTest, ATranslationThatCannotBeShownGivesWayToTheUntranslatedValue) {
    // Covers an empty translation and one whose decoded text contains a line break. Both match the
    // German locale, so the fallback happens because the value is unusable and not because the key
    // is missing.
    for (std::string_view translation :
         {"Name[de]=\nIcon[de]=\n"sv, "Name[de]=a\\nb\nIcon[de]=a\\nb\n"sv}) {
        SCOPED_TRACE(translation);
        const std::string text = "[Desktop Entry]\nType=Application\nName=Display\n"
                                 "Icon=video-display\n" +
                                 std::string(translation);
        const std::optional<DesktopEntry> entry = ParseDesktopEntry(text, "de_DE.UTF-8");
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->name, "Display");
        EXPECT_EQ(entry->icon, "video-display");
        // The name that was fallen back to counts fully, so a bad translation does not hide the
        // application.
        EXPECT_TRUE(entry->IsShownIn({}));
    }
}

TEST(DesktopEntryTest, VisibilityFollowsHiddenNoDisplayAndDesktops) {
    // One visibility example: lines to add to a minimal valid entry, the current desktop names,
    // and the expected answer.
    struct Case {
        const char* what;
        std::string_view extraLines;
        std::vector<std::string> desktops;
        bool shown;
    };
    // OnlyShowIn needs at least one common name, so it fails when no desktop is named, while
    // ubuntu and GNOME together match through the second. NoDisplay=yes is malformed and read as
    // false, which leaves the entry visible.
    const Case cases[] = {
        {"plain application", "", {}, true},
        {"hidden", "Hidden=true\n", {}, false},
        {"not displayed", "NoDisplay=true\n", {}, false},
        {"hidden written as 1", "Hidden=1\n", {}, false},
        {"malformed boolean means false", "NoDisplay=yes\n", {}, true},
        {"only on another desktop", "OnlyShowIn=KDE;\n", {"GNOME"}, false},
        {"only on this desktop", "OnlyShowIn=KDE;GNOME;\n", {"ubuntu", "GNOME"}, true},
        {"only somewhere, no desktop named", "OnlyShowIn=KDE;\n", {}, false},
        {"not on this desktop", "NotShowIn=GNOME;\n", {"GNOME"}, false},
        {"not on another desktop", "NotShowIn=KDE;\n", {"GNOME"}, true},
        {"a link is no application", "Type=Link\n", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A Type in the extra lines comes first and so wins over the default one.
        const std::string text =
            "[Desktop Entry]\n" + std::string(c.extraLines) + "Type=Application\nName=App\n";
        const std::optional<DesktopEntry> entry = ParseDesktopEntry(text, "");
        // Every case must parse, even the ones not shown: visibility is decided by IsShownIn and
        // not by failing to return an entry.
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->IsShownIn(c.desktops), c.shown);
    }
    // Nothing hides this entry explicitly, but without a name there is nothing to display.
    EXPECT_FALSE(ParseDesktopEntry("[Desktop Entry]\nType=Application\n", "")->IsShownIn({}));
}

} // namespace
} // namespace xdg

} // namespace shelltree
