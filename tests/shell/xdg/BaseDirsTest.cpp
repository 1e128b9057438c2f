/*
 * Tests how base directories are derived from environment variables, and the two environments that
 * supply those variables. Most tests build a fixed VariableMap and check which value wins: an
 * absolute variable, a default below HOME, or nothing. The last two exercise the process
 * environment and the map itself, where an unset variable must stay distinct from an empty one.
 */
#include "shell/xdg/BaseDirs.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace shelltree {

namespace xdg {
namespace {

TEST(BaseDirsTest, DefaultsFollowHome) {
    const VariableMap env{{"HOME", "/home/ann"}};
    EXPECT_EQ(Home(env), "/home/ann");
    EXPECT_EQ(DataHome(env), "/home/ann/.local/share");
    EXPECT_EQ(ConfigHome(env), "/home/ann/.config");
    EXPECT_EQ(DataDirs(env), (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
    // The runtime directory has no default, unlike the others, so callers must handle its absence.
    EXPECT_EQ(RuntimeDir(env), std::nullopt);
}

TEST(BaseDirsTest, AbsoluteVariablesWin) {
    const VariableMap env{{"HOME", "/home/ann"},
                          {"XDG_DATA_HOME", "/data"},
                          {"XDG_CONFIG_HOME", "/config"},
                          {"XDG_DATA_DIRS", "/opt/share:/usr/share"},
                          {"XDG_RUNTIME_DIR", "/run/user/1000"}};
    EXPECT_EQ(DataHome(env), "/data");
    EXPECT_EQ(ConfigHome(env), "/config");
    EXPECT_EQ(DataDirs(env), (std::vector<std::string>{"/opt/share", "/usr/share"}));
    EXPECT_EQ(RuntimeDir(env), "/run/user/1000");
}

TEST(BaseDirsTest, RelativeOrEmptyValuesAreIgnored) {
    const VariableMap env{{"HOME", "/home/ann"},
                          {"XDG_DATA_HOME", "relative/data"},
                          {"XDG_CONFIG_HOME", ""},
                          {"XDG_DATA_DIRS", "share::./x:/opt/share"},
                          {"XDG_RUNTIME_DIR", "run"}};
    EXPECT_EQ(DataHome(env), "/home/ann/.local/share");
    EXPECT_EQ(ConfigHome(env), "/home/ann/.config");
    // Of the four elements share, the empty one, ./x and /opt/share, just the last is absolute.
    // Bad elements are dropped one by one without discarding the list.
    EXPECT_EQ(DataDirs(env), (std::vector<std::string>{"/opt/share"}));
    EXPECT_EQ(RuntimeDir(env), std::nullopt);
}

TEST(BaseDirsTest, DirectoriesComeWithoutDotsOrRepeatedSlashes) {
    const VariableMap env{{"HOME", "/home//ann/./"},
                          {"XDG_DATA_HOME", "/data/../share/"},
                          {"XDG_RUNTIME_DIR", "/run/user//1000/."}};
    EXPECT_EQ(Home(env), "/home/ann");
    // The .. removes the component before it, so /data/../share/ becomes /share, and the trailing
    // slash goes too.
    EXPECT_EQ(DataHome(env), "/share");
    EXPECT_EQ(ConfigHome(env), "/home/ann/.config");
    EXPECT_EQ(RuntimeDir(env), "/run/user/1000");
}

// Once both relative elements are dropped nothing is left, and the result is the same as for an
// unset variable.
TEST(BaseDirsTest, DataDirsWithNoAbsoluteEntryFallBackToTheDefault) {
    const VariableMap env{{"XDG_DATA_DIRS", "a:b"}};
    EXPECT_EQ(DataDirs(env), (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
}

TEST(BaseDirsTest, NoUsableHomeMeansNoHomeDirectories) {
    // A relative HOME counts as no HOME, so nothing is built on top of it.
    for (const VariableMap& env : {VariableMap{}, VariableMap{{"HOME", "home/ann"}}}) {
        EXPECT_EQ(Home(env), std::nullopt);
        EXPECT_EQ(DataHome(env), std::nullopt);
        EXPECT_EQ(ConfigHome(env), std::nullopt);
    }
    // HOME is needed just for the default; an absolute variable works without it.
    const VariableMap withData{{"XDG_DATA_HOME", "/data"}};
    EXPECT_EQ(DataHome(withData), "/data");
}

TEST(EnvironmentTest, ProcessEnvironmentSeesSetEmptyAndUnsetVariables) {
    // The reference is taken before the variable is set, so the reads below must reflect the
    // current process state and not a snapshot.
    const Environment& env = ProcessEnvironment();
    ASSERT_EQ(::setenv("XDG_READERS_TEST_VARIABLE", "/some/value", 1), 0);
    EXPECT_EQ(env.Get("XDG_READERS_TEST_VARIABLE"), "/some/value");
    ASSERT_EQ(::setenv("XDG_READERS_TEST_VARIABLE", "", 1), 0);
    // Set but empty gives an empty string; std::nullopt is kept for unset variables.
    EXPECT_EQ(env.Get("XDG_READERS_TEST_VARIABLE"), "");
    ASSERT_EQ(::unsetenv("XDG_READERS_TEST_VARIABLE"), 0);
    EXPECT_EQ(env.Get("XDG_READERS_TEST_VARIABLE"), std::nullopt);
}

TEST(EnvironmentTest, VariableMapSetsReplacesAndUnsets) {
    VariableMap env{{"A", "1"}};
    env.Set("A", "2");
    EXPECT_EQ(env.Get("A"), "2");
    env.Set("B", "3");
    env.Unset("A");
    // Unsetting a name that was never set must leave the map usable, so callers need not check
    // first.
    env.Unset("never set");
    EXPECT_EQ(env.Get("A"), std::nullopt);
    EXPECT_EQ(env.Get("B"), "3");
}

} // namespace
} // namespace xdg

} // namespace shelltree
