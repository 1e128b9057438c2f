/*
 * Checks path splitting, directory lookup through mapped drive letters, and the beep counter. Both
 * path tests run a table of inputs and name the input of a row that fails. The directory rows see
 * a fixture tree mapped as drive C, while Q is a letter that has no directory behind it.
 */
#include "vcl/SysUtils.h"

#include "support/FixtureTree.h"
#include "support/LeakCheckedTest.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace {

// Both slashes and the colon count, and whichever stands last wins: "a:b\c:d" is cut after its
// second colon and gives "a:b\c:".
TEST(ExtractFilePathTest, KeepsTheTextUpToTheLastSeparatorOrColon) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\dir\\file.txt", "C:\\dir\\"},
        {"C:\\dir\\", "C:\\dir\\"},
        {"C:file", "C:"},
        {"C:", "C:"},
        {"file", ""},
        {"", ""},
        {"\\\\server\\share", "\\\\server\\"},
        {"a:b\\c:d", "a:b\\c:"},
        {"C:/a/b", "C:/a/"},
        {"C:\\a/b\\c", "C:\\a/b\\"},
        {"/home/ann", "/home/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractFilePath(c.in), c.out) << c.in;
}

class DirectoryExistsTest : public support::LeakCheckedTest {
protected:
    void SetUp() override {
        tree.AddDir("sub");
        tree.AddFile("file.txt", "x");
    }

    // Must stay above the drives: driveC reads tree.Root() while it is built, and members are
    // destroyed in reverse, so the mapping goes before the tree.
    support::FixtureTree tree;
    const support::MappedDrive driveC{'C', tree.Root()};
    const support::MappedDrive noDriveQ{'Q'};
};

// Typed forms count as ParseDisplayName takes them.
TEST_F(DirectoryExistsTest, OnlyExistingDirectoriesOnMappedDrives) {
    const struct {
        const char* path;
        bool exists;
    } cases[] = {
        {"C:\\", true},
        {"c:\\", true},
        {"C:\\sub", true},
        {"C:\\sub\\", true},
        {"C:\\file.txt", false},
        {"C:\\missing", false},
        {"Q:\\", false},
        {"", false},
        {"sub", false},
        {"C:", true},
        {"C:/sub/", true},
        {"C:\\SUB", true},
        {"C:\\sub\\..\\sub", true},
        {"C:\\..\\sub", true},
        {"C:\\file.txt\\..", true},
        {"C:\\file.txt\\", false},
        {"C:sub", false},
    };
    // The host path of the drive's directory names it too.
    EXPECT_TRUE(DirectoryExists(tree.Path("sub")));
    EXPECT_FALSE(DirectoryExists(tree.Path("file.txt")));
    for (const auto& c : cases)
        EXPECT_EQ(DirectoryExists(c.path), c.exists) << c.path;
}

// The counter may already have moved, so only the difference is checked.
TEST(BeepTest, CountsEverySignal) {
    const int before = BeepCount();
    Beep();
    Beep();
    EXPECT_EQ(BeepCount(), before + 2);
}

} // namespace

} // namespace shelltree
