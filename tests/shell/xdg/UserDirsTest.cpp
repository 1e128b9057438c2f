/*
 * Pins down how the lines of user-dirs.dirs are parsed and how a folder is then looked up. The
 * first tests give text straight to ParseUserDirs, which yields one setting per kind, with an
 * empty path for a folder turned off. The fixture tests call UserDir against a home directory in a
 * fixture tree and an environment of their own, and show the order of sources: an absolute value
 * in the environment, then the file, then a built-in default.
 */
#include "shell/xdg/UserDirs.h"

#include "support/FixtureTree.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace xdg {
namespace {

using namespace std::literals;
using support::FixtureTree;

// What the settings say of a kind: its directory, "off" when turned off, "unset" when they do not
// set it. A directory is absolute, so neither word can be one.
std::string SettingOf(const std::vector<UserDirSetting>& settings, UserDirKind kind) {
    // The first match wins, so two entries for one kind would go unseen here; the size check in
    // LaterLineReplacesEarlierOne is what catches them.
    for (const UserDirSetting& setting : settings)
        if (setting.kind == kind)
            return setting.path.value_or("off");
    return "unset";
}

TEST(ParseUserDirsTest, ReadsTheFileAsWrittenByTheTools) {
    // The lines also vary in form: one value is unquoted, one line ends in a carriage return after
    // its comment, and one value has a final slash that must go.
    const std::string_view text = "# This file is written by xdg-user-dirs-update\n"
                                  "  # an indented comment\n"
                                  "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                  "XDG_DOWNLOAD_DIR=\"$HOME/Down loads/\"\n"
                                  "XDG_TEMPLATES_DIR=\"$HOME/\"\n"
                                  "XDG_PUBLICSHARE_DIR=\"$HOME\"\n"
                                  "XDG_DOCUMENTS_DIR=\"/srv/docs\"  # absolute\r\n"
                                  "XDG_MUSIC_DIR=$HOME/Music\n"
                                  "XDG_PICTURES_DIR=\"$HOME/say \\\"cheese\\\"\"\n"
                                  "XDG_VIDEOS_DIR=\"$HOMEVIDEOS\"\n";
    const std::vector<UserDirSetting> settings = ParseUserDirs(text, "/home/ann");
    const std::pair<UserDirKind, std::string_view> expected[] = {
        {UserDirKind::Desktop, "/home/ann/Desktop"},
        {UserDirKind::Download, "/home/ann/Down loads"},
        {UserDirKind::Templates, "off"},
        {UserDirKind::PublicShare, "off"},
        {UserDirKind::Documents, "/srv/docs"},
        {UserDirKind::Music, "/home/ann/Music"},
        {UserDirKind::Pictures, "/home/ann/say \"cheese\""},
        // "$HOMEVIDEOS" is neither $HOME nor an absolute path.
        {UserDirKind::Videos, "unset"},
    };
    for (const auto& [kind, path] : expected) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_EQ(SettingOf(settings, kind), path);
    }
}

TEST(ParseUserDirsTest, IgnoresInvalidLines) {
    // Each line is parsed alone and must leave no setting at all, because a setting without a path
    // would mean that the folder is off. The last row needs its sv suffix: a view made from the
    // plain literal would end at the NUL and be refused for its missing quote instead.
    const std::string_view lines[] = {
        "XDG_DESKTOP_DIR=\"Desktop\"",          // relative
        "XDG_DESKTOP_DIR=\"$HOME/Desktop",      // unterminated quote
        "XDG_DESKTOP_DIR=\"$HOME/a\" trailing", // junk after the value
        "XDG_DESKTOP_DIR",                      // no value
        "XDG_DESKTOP_DIR=",                     // empty value
        "XDG_UNKNOWN_DIR=\"/x\"",
        "xdg_desktop_dir=\"/x\"",
        "XDG_DESKTOP_DIR=\"/a\0b\""sv,
    };
    for (std::string_view line : lines) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(ParseUserDirs(line, "/home/ann").empty());
    }
}

TEST(ParseUserDirsTest, QuotesAndCommentsMeanWhatTheShellTakesThemFor) {
    // A # opens a comment only after a blank; within a word, as in C#, it belongs to the value.
    // Inside double quotes a backslash goes away only before a character it escapes: a\\b, a\$b
    // and a\`b each lose one, while a\b keeps its own.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"XDG_MUSIC_DIR=$HOME/C#", "/home/ann/C#"},
        {"XDG_MUSIC_DIR=$HOME/Music # a comment", "/home/ann/Music"},
        {"XDG_MUSIC_DIR=\"$HOME/C#\" # a comment", "/home/ann/C#"},
        {"XDG_MUSIC_DIR=\"$HOME/a\\b\"", "/home/ann/a\\b"},
        {"XDG_MUSIC_DIR=\"$HOME/a\\\\b\"", "/home/ann/a\\b"},
        {"XDG_MUSIC_DIR=\"$HOME/a\\$b\\`c\"", "/home/ann/a$b`c"},
    };
    for (const auto& [line, path] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(SettingOf(ParseUserDirs(line, "/home/ann"), UserDirKind::Music), path);
    }
    // Here the # is part of the word, so the text after the blank is not a comment but junk, and
    // the whole line is refused.
    EXPECT_TRUE(ParseUserDirs("XDG_MUSIC_DIR=$HOME/C# trailing", "/home/ann").empty());
}

TEST(ParseUserDirsTest, LaterLineReplacesEarlierOne) {
    const std::vector<UserDirSetting> settings =
        ParseUserDirs("XDG_DESKTOP_DIR=\"/one\"\nXDG_DESKTOP_DIR=\"/two\"\n", "/home/ann");
    // Stops the test before settings[0] is read from an empty list.
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].path, "/two");
}

TEST(ParseUserDirsTest, HomeAtTheRootExpandsWithoutDoubleSlash) {
    // With "/" as home, plain joining would give "//Desktop". The second line has no newline at
    // its end and must still be read.
    const std::vector<UserDirSetting> settings =
        ParseUserDirs("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_MUSIC_DIR=\"$HOME\"", "/");
    EXPECT_EQ(SettingOf(settings, UserDirKind::Desktop), "/Desktop");
    EXPECT_EQ(SettingOf(settings, UserDirKind::Music), "off");
}

TEST(ParseUserDirsTest, HomeItselfTurnsAFolderOffHoweverItIsSpelt) {
    // The path is normalised before it is compared with home: $HOME/Music/.. comes back to
    // /home/ann and is off. /home/ann/../ann2 begins with the text of home but names its sibling,
    // so comparing prefixes would be wrong.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"$HOME/.", "off"},
        {"$HOME//", "off"},
        {"$HOME/Music/..", "off"},
        {"/home/./ann", "off"},
        {"/home/ann/../ann2", "/home/ann2"},
        {"$HOME/./Music", "/home/ann/Music"},
        {"$HOME//Music//", "/home/ann/Music"},
    };
    for (const auto& [value, setting] : cases) {
        SCOPED_TRACE(value);
        const std::string line = "XDG_MUSIC_DIR=\"" + std::string(value) + "\"";
        // Home itself is given with a final slash here, which must neither hide a match nor show
        // up in a result.
        EXPECT_EQ(SettingOf(ParseUserDirs(line, "/home/ann/"), UserDirKind::Music), setting);
    }
}

// Gives each test an empty environment but for HOME, which points into the fixture tree. The
// initialiser of env calls tree.Path, so tree must stay declared before env.
class UserDirTest : public ::testing::Test {
protected:
    // Writes the file where it is looked for while XDG_CONFIG_HOME is not set.
    void WriteUserDirs(std::string_view text) { tree.AddFile("home/.config/user-dirs.dirs", text); }

    FixtureTree tree;
    VariableMap env{{"HOME", tree.Path("home")}};
};

TEST_F(UserDirTest, DefaultsWithoutAFile) {
    // Home is a valid answer as the default for documents, although a file or variable that names
    // home turns a folder off. Music has no default, so it gives nothing.
    EXPECT_EQ(UserDir(UserDirKind::Documents, env), tree.Path("home"));
    EXPECT_EQ(UserDir(UserDirKind::Desktop, env), tree.Path("home/Desktop"));
    EXPECT_EQ(UserDir(UserDirKind::Templates, env), tree.Path("home/Templates"));
    EXPECT_EQ(UserDir(UserDirKind::Music, env), std::nullopt);
}

TEST_F(UserDirTest, FileOverridesDefaultsAndHomeItselfTurnsAFolderOff) {
    WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DESKTOP_DIR=\"$HOME\"\n"
                  "XDG_MUSIC_DIR=\"/srv/music\"\n");
    EXPECT_EQ(UserDir(UserDirKind::Documents, env), tree.Path("home/Dokumente"));
    EXPECT_EQ(UserDir(UserDirKind::Desktop, env), std::nullopt);
    EXPECT_EQ(UserDir(UserDirKind::Music, env), "/srv/music");
    // The file does not mention templates, so the default still holds: a file replaces defaults
    // kind by kind, not all at once.
    EXPECT_EQ(UserDir(UserDirKind::Templates, env), tree.Path("home/Templates"));
}

TEST_F(UserDirTest, FileIsFoundUnderXdgConfigHome) {
    tree.AddFile("cfg/user-dirs.dirs", "XDG_TEMPLATES_DIR=\"/srv/templates\"\n");
    // The fixture wrote no file under home/.config, so the answer can only come from this
    // directory.
    env.Set("XDG_CONFIG_HOME", tree.Path("cfg"));
    EXPECT_EQ(UserDir(UserDirKind::Templates, env), "/srv/templates");
}

TEST_F(UserDirTest, EnvironmentOverridesTheFileUnlessRelative) {
    WriteUserDirs("XDG_DESKTOP_DIR=\"$HOME/FromFile\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n");
    env.Set("XDG_DESKTOP_DIR", "/from/env");
    // A relative value counts as not set, so the lookup goes on to the file.
    env.Set("XDG_MUSIC_DIR", "relative/music");
    EXPECT_EQ(UserDir(UserDirKind::Desktop, env), "/from/env");
    EXPECT_EQ(UserDir(UserDirKind::Music, env), tree.Path("home/Music"));
    // Home with a final slash is still home, so the variable turns the folder off, and the lookup
    // must not go on to the default home/Templates.
    env.Set("XDG_TEMPLATES_DIR", tree.Path("home") + "/");
    EXPECT_EQ(UserDir(UserDirKind::Templates, env), std::nullopt);
}

} // namespace
} // namespace xdg

} // namespace shelltree
