#include "vcl/SysUtils.h"

#include "shell/DriveMap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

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

class DirectoryExistsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vcl-sysutils-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::create_directory(root / "sub");
        std::ofstream(root / "file.txt") << "x";
        shell::MapDrive('C', root.string());
        shell::UnmapDrive('Q');
    }
    void TearDown() override {
        shell::ResetDriveMap();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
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
    EXPECT_TRUE(DirectoryExists(root.string() + "/sub"));
    EXPECT_FALSE(DirectoryExists(root.string() + "/file.txt"));
    for (const auto& c : cases)
        EXPECT_EQ(DirectoryExists(c.path), c.exists) << c.path;
}

TEST(BeepTest, CountsEverySignal) {
    const int before = BeepCount();
    Beep();
    Beep();
    EXPECT_EQ(BeepCount(), before + 2);
}

} // namespace
