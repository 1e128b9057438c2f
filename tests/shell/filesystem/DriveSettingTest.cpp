// A program of its own: the setting is read at the first use of the map, which comes after the
// test has set it.
#include "shell/filesystem/DriveMap.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace shelltree {

namespace {

TEST(DriveSetting, ReplacesTheDefaultMapAndIsReadOnce) {
    setenv("SHELLTREE_DRIVES", "c=/srv/a;D=/;bad;E=relative;=/x;F=/mnt/f/;G=", 1);
    EXPECT_EQ(shell::MappedDrives(), "CDF");
    EXPECT_EQ(shell::DriveHostDir('C'), "/srv/a");
    EXPECT_EQ(shell::DriveHostDir('F'), "/mnt/f/");

    setenv("SHELLTREE_DRIVES", "Q=/q", 1);
    shell::MapDrive('Z', "/z");
    shell::UnmapDrive('C');
    shell::ResetDriveMap(); // back to the setting as first read
    EXPECT_EQ(shell::MappedDrives(), "CDF");
}

} // namespace

} // namespace shelltree
