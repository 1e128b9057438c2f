#include "shell/xdg/Trash.h"
#include "shell/xdg/TrashInfo.h"

#include "support/ChildProcess.h"
#include "support/FixtureTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace shelltree {

namespace xdg {
namespace {

using support::ChildOutcome;
using support::FixtureTree;
using support::RunInChild;

TEST(TrashInfoTest, ReadsPathAndDate) {
    const std::optional<TrashInfo> info = ParseTrashInfo("[Trash Info]\n"
                                                         "Path=/home/ann/a%20b%C3%A9.txt\n"
                                                         "DeletionDate=2024-05-01T10:20:30\n");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->path, "/home/ann/a b\xc3\xa9.txt");
    EXPECT_EQ(info->deletionDate, "2024-05-01T10:20:30");
}

TEST(TrashInfoTest, RejectsUnusableFiles) {
    const std::string_view texts[] = {
        "",
        "Path=/a\n",              // outside any group
        "[Other]\nPath=/a\n",     // wrong group
        "[Trash Info\nPath=/a\n", // unterminated header
        "[Trash Info]\nDeletionDate=2024-05-01T10:20:30\n",
        "[Trash Info]\nPath=\n",
        "[Trash Info]\nPath=/a%2\n",   // broken escape
        "[Trash Info]\nPath=/a%00b\n", // NUL in the name
    };
    for (std::string_view text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseTrashInfo(text), std::nullopt);
    }
}

TEST(TrashInfoTest, KeepsRelativePathsAndDropsMalformedDates) {
    const std::optional<TrashInfo> info =
        ParseTrashInfo("[Trash Info]\nPath=photos/cat.jpg\nDeletionDate=yesterday\n");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->path, "photos/cat.jpg");
    EXPECT_EQ(info->deletionDate, "");
}

class TrashTest : public ::testing::Test {
protected:
    FixtureTree tree;
    std::string trash = tree.Path("Trash");
};

TEST_F(TrashTest, ListsEntriesByTheirOriginalNames) {
    tree.AddFile("Trash/files/report.txt", "x");
    tree.AddFile("Trash/info/report.txt.trashinfo",
                 "[Trash Info]\nPath=/home/ann/report.txt\nDeletionDate=2024-01-02T03:04:05\n");
    tree.AddFile("Trash/files/report.2.txt", "y");
    tree.AddFile("Trash/info/report.2.txt.trashinfo",
                 "[Trash Info]\nPath=/home/ann/old/report.txt\n");
    tree.AddDir("Trash/files/My Folder");
    tree.AddFile("Trash/info/My Folder.trashinfo",
                 "[Trash Info]\nPath=/home/ann/Caf%C3%A9%20%26%20Bar/\n");
    tree.AddFile("Trash/files/orphan", "z");
    tree.AddFile("Trash/files/badinfo", "z");
    tree.AddFile("Trash/info/badinfo.trashinfo", "[Trash Info]\nPath=%zz\n");
    tree.AddFile("Trash/info/nofile.trashinfo", "[Trash Info]\nPath=/home/ann/nofile\n");

    struct Expected {
        std::string id, name, originalPath, deletionDate;
    };
    const Expected expected[] = {
        {"My Folder", "Caf\xc3\xa9 & Bar", "/home/ann/Caf\xc3\xa9 & Bar/", ""},
        {"badinfo", "badinfo", "", ""},
        {"orphan", "orphan", "", ""},
        {"report.2.txt", "report.txt", "/home/ann/old/report.txt", ""},
        {"report.txt", "report.txt", "/home/ann/report.txt", "2024-01-02T03:04:05"},
    };
    const std::vector<TrashItem> items = ListTrash(trash);
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(items[i].id, expected[i].id);
        EXPECT_EQ(items[i].name, expected[i].name);
        EXPECT_EQ(items[i].originalPath, expected[i].originalPath);
        EXPECT_EQ(items[i].deletionDate, expected[i].deletionDate);
        EXPECT_EQ(items[i].filePath, trash + "/files/" + expected[i].id);
    }
    EXPECT_TRUE(TrashIsFull(trash));
}

TEST_F(TrashTest, AnOriginalPathWithoutANameOfItsOwnLeavesTheEntryItsId) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/home/ann/..", "entry"}, {"/home/ann/.", "entry"}, {"..", "entry"}, {"/", "entry"},
        {"/home/ann/...", "..."},  {"/home/ann/a/", "a"},
    };
    for (const auto& [originalPath, name] : cases) {
        SCOPED_TRACE(originalPath);
        tree.AddFile("Trash/files/entry", "x");
        tree.AddFile("Trash/info/entry.trashinfo",
                     "[Trash Info]\nPath=" + std::string(originalPath) + "\n");
        const std::vector<TrashItem> items = ListTrash(trash);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].name, name);
        EXPECT_EQ(items[0].originalPath, originalPath);
    }
}

TEST_F(TrashTest, AnUnchangedInfoFileIsNotParsedAgain) {
    tree.AddFile("Trash/files/a.txt", "");
    tree.AddFile("Trash/info/a.txt.trashinfo", "[Trash Info]\nPath=/home/ann/one.txt\n");
    ASSERT_EQ(ListTrash(tree.Path("Trash")).at(0).name, "one.txt");
    tree.RewriteKeepingStamp("Trash/info/a.txt.trashinfo",
                             "[Trash Info]\nPath=/home/ann/two.txt\n");
    EXPECT_EQ(ListTrash(tree.Path("Trash")).at(0).name, "one.txt");
    tree.AddFile("Trash/info/a.txt.trashinfo", "[Trash Info]\nPath=/home/ann/three.txt\n");
    EXPECT_EQ(ListTrash(tree.Path("Trash")).at(0).name, "three.txt");
}

TEST_F(TrashTest, InfoFileThatIsNoRegularFileIsNotRead) {
    tree.AddFile("Trash/files/piped", "x");
    tree.AddDir("Trash/info");
    ASSERT_EQ(::mkfifo(tree.Path("Trash/info/piped.trashinfo").c_str(), 0600), 0);
    const auto listsByFileName = [&] {
        const std::vector<TrashItem> items = ListTrash(trash);
        return items.size() == 1 && items[0].name == "piped";
    };
    EXPECT_EQ(RunInChild(listsByFileName, false), ChildOutcome::Passed);
}

TEST_F(TrashTest, EmptyOrMissingTrashIsNotFull) {
    EXPECT_FALSE(TrashIsFull(trash));
    EXPECT_TRUE(ListTrash(trash).empty());
    tree.AddDir("Trash/files");
    tree.AddFile("Trash/info/stale.trashinfo", "[Trash Info]\nPath=/a\n");
    EXPECT_FALSE(TrashIsFull(trash));
    EXPECT_TRUE(ListTrash(trash).empty());
}

TEST(TrashDirTest, LiesUnderDataHome) {
    EXPECT_EQ(TrashDir(VariableMap{{"HOME", "/home/ann"}}), "/home/ann/.local/share/Trash");
    EXPECT_EQ(TrashDir(VariableMap{{"XDG_DATA_HOME", "/data"}}), "/data/Trash");
    EXPECT_EQ(TrashDir(VariableMap{}), std::nullopt);
}

// The home trash has a place where it can be made: in a data home that is a directory, or in a
// home folder that is one.
TEST(TrashDirTest, HasAPlaceOnlyInAFolderThatExists) {
    FixtureTree tree;
    tree.AddDir("home/.local/share");
    tree.AddDir("bare");
    tree.AddFile("file");
    tree.AddDir("data");
    const struct {
        const char* name;
        VariableMap env;
        std::optional<std::string> place;
    } cases[] = {
        {"a data home", {{"HOME", tree.Path("home")}}, tree.Path("home/.local/share/Trash")},
        {"a home without one", {{"HOME", tree.Path("bare")}}, tree.Path("bare/.local/share/Trash")},
        {"a data home of its own", {{"XDG_DATA_HOME", tree.Path("data")}}, tree.Path("data/Trash")},
        {"a home that is a file", {{"HOME", tree.Path("file")}}, std::nullopt},
        {"a home that does not exist", {{"HOME", tree.Path("gone")}}, std::nullopt},
        {"a data home that does not exist",
         {{"HOME", tree.Path("bare")}, {"XDG_DATA_HOME", tree.Path("gone")}},
         std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlacedTrashDir(c.env), c.place) << c.name;
}

} // namespace
} // namespace xdg

} // namespace shelltree
