/*
 * Tests the parsing of bookmark lines into local folders or remote locations, and the choice of
 * the file they are read from. The parser tests work on text alone, while the file tests write
 * below a temporary home directory. Missing targets are kept by the reader and told apart
 * afterwards with host::IsDirectory.
 */
#include "shell/xdg/Bookmarks.h"
#include "shell/host/FileRead.h"

#include "support/FixtureTree.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace xdg {
namespace {

using support::FixtureTree;

TEST(ParseBookmarksTest, ReadsBookmarksWithLabels) {
    const std::vector<Bookmark> bookmarks =
        ParseBookmarks("file:///home/ann/Projects\n"
                       "file:///home/ann/My%20Music Songs and more\r\n"
                       "sftp://server/home/ann Server\n"
                       "smb://nas/share\n"
                       "\n"
                       "file:///home/ann/T%C3%A9l%C3%A9chargements   \n"
                       "file:///broken%zz Broken\n"
                       "file:/// Root\n"
                       "/not/a/uri Label\n"
                       "file:///home/ann/Projects Second label for the same folder\n"
                       "sftp://server/home/ann The same URI again\n"
                       "sftp://server:port/x Broken\n");
    // The accented literals are split before "chargements" because c is a hex digit and would
    // otherwise be absorbed into the \xa9 escape.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/home/ann/Projects", "Projects"},
        {"/home/ann/My Music", "Songs and more"},
        {"sftp://server/home/ann", "Server"},
        {"smb://nas/share", "share"},
        {"/home/ann/T\xc3\xa9l\xc3\xa9"
         "chargements",
         "T\xc3\xa9l\xc3\xa9"
         "chargements"},
        {"/", "Root"},
    };
    std::vector<std::pair<std::string, std::string>> shape;
    // Joining the two fields works because one of them is empty; the loop at the end of the test
    // checks that.
    for (const Bookmark& bookmark : bookmarks)
        shape.emplace_back(bookmark.path + bookmark.remoteUri, bookmark.name);
    EXPECT_EQ(shape, expected);
    // A bookmark is either a local folder or another machine's location.
    for (const Bookmark& bookmark : bookmarks)
        EXPECT_NE(bookmark.path.empty(), bookmark.remoteUri.empty()) << bookmark.name;
}

class BookmarksFileTest : public ::testing::Test {
protected:
    FixtureTree tree;
    // Uses tree in its initializer, so tree has to be declared before it.
    VariableMap env{{"HOME", tree.Path("home")}};
};

TEST_F(BookmarksFileTest, PrefersTheConfigFileOverTheOldOne) {
    EXPECT_EQ(BookmarksFile(env), std::nullopt);
    EXPECT_TRUE(ReadBookmarks(env).empty());
    const std::string old = tree.AddFile("home/.gtk-bookmarks", "file:///old\n");
    // With no file in the config directory, the old one in the home directory is used.
    EXPECT_EQ(BookmarksFile(env), old);
    const std::string current = tree.AddFile("home/.config/gtk-3.0/bookmarks", "file:///new\n");
    EXPECT_EQ(BookmarksFile(env), current);
    // The files are not merged: once the newer one exists, the old bookmark is no longer returned.
    ASSERT_EQ(ReadBookmarks(env).size(), 1u);
    EXPECT_EQ(ReadBookmarks(env)[0].path, "/new");
}

TEST_F(BookmarksFileTest, BookmarksToMissingFoldersAreDetectable) {
    const std::string there = tree.AddDir("home/there");
    const std::string file = tree.AddFile("home/file.txt", "x");
    tree.AddFile("home/.config/gtk-3.0/bookmarks", "file://" + there + "\nfile://" +
                                                       tree.Path("home/gone") + " Gone\nfile://" +
                                                       file + "\n");
    const std::vector<Bookmark> bookmarks = ReadBookmarks(env);
    // The missing folder and the plain file are still returned, because reading does not check
    // targets on disk. Callers that want folders must test the path themselves.
    ASSERT_EQ(bookmarks.size(), 3u);
    EXPECT_TRUE(host::IsDirectory(bookmarks[0].path));
    EXPECT_FALSE(host::IsDirectory(bookmarks[1].path));
    EXPECT_FALSE(host::IsDirectory(bookmarks[2].path));
}

} // namespace
} // namespace xdg

} // namespace shelltree
