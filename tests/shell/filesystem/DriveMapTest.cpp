/*
 * Exercises the process-wide table of drive letters and its lookups from letter to host directory
 * and from host path to Windows path. Since the table outlives a test, SetUp empties and refills
 * it and TearDown resets it.
 */
#include "shell/filesystem/DriveMap.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace {

class DriveMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Letters left from the default map would spoil the exact "CDE" expected below.
        for (char letter : shell::MappedDrives())
            shell::UnmapDrive(letter);
        shell::MapDrive('c', "/srv/root");
        shell::MapDrive('D', "/");
        // The trailing slash is deliberate: matching has to work with it as well as without.
        shell::MapDrive('E', "/srv/root/deep/");
    }
    void TearDown() override { shell::ResetDriveMap(); }
};

TEST_F(DriveMapTest, MapsLettersCaseInsensitively) {
    EXPECT_EQ(shell::MappedDrives(), "CDE");
    EXPECT_EQ(shell::DriveHostDir('C'), "/srv/root");
    EXPECT_EQ(shell::DriveHostDir('c'), "/srv/root");
    EXPECT_FALSE(shell::DriveHostDir('Q'));
    EXPECT_FALSE(shell::DriveHostDir('1'));
    shell::MapDrive('C', "/other");
    EXPECT_EQ(shell::DriveHostDir('C'), "/other");
    shell::UnmapDrive('c');
    EXPECT_EQ(shell::MappedDrives(), "DE");
    // A character that is no letter is ignored and leaves the map as it was.
    shell::MapDrive('?', "/x");
    EXPECT_EQ(shell::MappedDrives(), "DE");
    // Only an absolute directory is mapped, as in the setting: "" would hold every host path and
    // name none.
    shell::MapDrive('F', "");
    shell::MapDrive('G', "relative/dir");
    // A refused directory does not unmap the letter either: D: keeps "/".
    shell::MapDrive('D', "");
    EXPECT_EQ(shell::MappedDrives(), "DE");
    EXPECT_EQ(shell::DriveHostDir('D'), "/");
}

struct PathCase {
    const char* windows;
    std::optional<std::string> host;
};

TEST_F(DriveMapTest, TurnsHostPathsIntoWindowsPathsThroughTheDeepestDrive) {
    const PathCase cases[] = {
        {"C:\\", "/srv/root"},
        {"C:\\home\\ann", "/srv/root/home/ann"},
        {"E:\\x", "/srv/root/deep/x"},      // E: holds it more closely than C: and D:
        {"C:\\deeper", "/srv/root/deeper"}, // a longer name is no subfolder
        {"D:\\srv", "/srv"},
        {"D:\\a\xEF\x81\x9C"
         "b\xEF\x80\xBA"
         "c",
         "/a\\b:c"},
        {"D:\\", "/"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(*c.host);
        EXPECT_EQ(shell::WindowsPathFromHostPath(*c.host), c.windows);
    }
    EXPECT_FALSE(shell::WindowsPathFromHostPath("relative/path"));
    // D: at "/" held every absolute path. Without it, /etc lies under neither /srv/root nor
    // /srv/root/deep.
    shell::UnmapDrive('D');
    EXPECT_FALSE(shell::WindowsPathFromHostPath("/etc"));
}

} // namespace

} // namespace shelltree
