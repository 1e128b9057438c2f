/*
 * Tests how the desktop's list of recently used files is read. ParseRecentFiles turns the XML text
 * into entries of path and name without looking at the disk, ReadRecentFiles finds the text under
 * XDG_DATA_HOME and parses it, and KeepExisting then drops entries whose path is gone. Damaged or
 * foreign text gives fewer entries or none.
 */
#include "shell/xdg/RecentFiles.h"

#include "support/FixtureTree.h"

#include <gtest/gtest.h>

namespace xdg {
namespace {

using fake::FixtureTree;

// Reduces entries to pairs of path and name, which can be compared with a list of expected values
// in one step.
std::vector<std::pair<std::string, std::string>> Shape(const std::vector<RecentEntry>& entries) {
    std::vector<std::pair<std::string, std::string>> shape;
    for (const RecentEntry& entry : entries)
        shape.emplace_back(entry.path, entry.name);
    return shape;
}

// Eight bookmarks, of which four are kept. The web address, the file on another host and the
// bookmark without an address are left out, and the second report.odt is a duplicate. The nested
// one shows that folders are searched too.
constexpr std::string_view kHistory = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks">
  <bookmark href="file:///home/ann/a%20b.txt" added="2024-01-01T00:00:00Z">
    <info><metadata owner="http://freedesktop.org"><bookmark:applications>
      <bookmark:application name="Editor" exec="editor %u"/>
    </bookmark:applications></metadata></info>
  </bookmark>
  <bookmark href="file:///home/ann/report.odt"><title>Quarterly &amp; more</title></bookmark>
  <bookmark href="https://example.org/page"><title>Web</title></bookmark>
  <bookmark href="file://otherhost/x"/>
  <bookmark href="file:///home/ann/%E2%82%AC.pdf"><title></title></bookmark>
  <folder><bookmark href="file:///srv/nested"/></folder>
  <bookmark href="file:///home/ann/report.odt"><title>Same file again</title></bookmark>
  <bookmark/>
</xbel>
)";

TEST(ParseRecentFilesTest, KeepsLocalFilesWithTitleOrName) {
    // The order is that of the text. A missing or empty title gives way to the last part of the
    // decoded path, and a file named twice keeps its first title.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/home/ann/a b.txt", "a b.txt"},
        {"/home/ann/report.odt", "Quarterly & more"},
        {"/home/ann/\xe2\x82\xac.pdf", "\xe2\x82\xac.pdf"},
        {"/srv/nested", "nested"},
    };
    EXPECT_EQ(Shape(ParseRecentFiles(kHistory)), expected);
}

TEST(ParseRecentFilesTest, KeepsBookmarksCompletedBeforeACut) {
    // Ends the text just before the third bookmark, so two are complete although the root element
    // is never closed.
    const std::string_view text = kHistory.substr(0, kHistory.find("<bookmark href=\"https"));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/home/ann/a b.txt", "a b.txt"},
        {"/home/ann/report.odt", "Quarterly & more"},
    };
    EXPECT_EQ(Shape(ParseRecentFiles(text)), expected);
    // Cut inside the second bookmark: it is incomplete and left out.
    EXPECT_EQ(ParseRecentFiles(kHistory.substr(0, kHistory.find("Quarterly"))).size(), 1u);
}

TEST(ParseRecentFilesTest, GivesNothingForWhatIsNoHistory) {
    // The third text is well-formed but has the wrong root element, and the last breaks off inside
    // a tag.
    const std::string_view texts[] = {
        "",
        "not xml at all",
        R"(<html><bookmark href="file:///a"/></html>)",
        "<xbel><bookmark href=\"file:///a\"",
    };
    for (std::string_view text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ParseRecentFiles(text).empty());
    }
}

TEST(ParseRecentFilesTest, NestedEntitiesDoNotExpandWithoutBound) {
    // Nine levels of tenfold entities would expand to a gigabyte.
    std::string text = "<!DOCTYPE xbel [<!ENTITY e0 \"lol\">";
    // Each level names the one below it ten times, so e1 stands for 10 copies of e0, e2 for 100,
    // and so on.
    for (int level = 1; level <= 9; ++level) {
        text += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            text += "&e" + std::to_string(level - 1) + ";";
        text += "\">";
    }
    text += "]><xbel><bookmark href=\"file:///a\"/>"
            "<bookmark href=\"file:///b\"><title>&e9;</title></bookmark></xbel>";
    const std::vector<RecentEntry> entries = ParseRecentFiles(text);
    // The bookmark before the expansion is kept, and the one whose title needs it is not, so
    // parsing ends there with what was complete.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, "/a");
}

TEST(RecentFilesTest, ReadsTheHistoryUnderDataHomeAndKeepsExistingFiles) {
    FixtureTree tree;
    const std::string present = tree.AddFile("docs/present.txt", "x");
    const std::string dir = tree.AddDir("docs/folder");
    tree.AddFile("data/recently-used.xbel", "<xbel version=\"1.0\">"
                                            "<bookmark href=\"file://" +
                                                present +
                                                "\"/>"
                                                "<bookmark href=\"file://" +
                                                tree.Path("docs/missing.txt") +
                                                "\"/>"
                                                "<bookmark href=\"file://" +
                                                dir +
                                                "\"/>"
                                                "</xbel>");
    const VariableMap env{{"XDG_DATA_HOME", tree.Path("data")}};
    // The missing file is still among the three, since reading does not check the disk.
    const std::vector<RecentEntry> all = ReadRecentFiles(env);
    ASSERT_EQ(all.size(), 3u);
    const std::vector<RecentEntry> existing = KeepExisting(all);
    // A directory counts as existing just as a file does, and the order stays.
    ASSERT_EQ(existing.size(), 2u);
    EXPECT_EQ(existing[0].path, present);
    EXPECT_EQ(existing[1].path, dir);
    // A data directory without a history gives an empty list, not an error.
    EXPECT_TRUE(ReadRecentFiles(VariableMap{{"XDG_DATA_HOME", tree.Path("none")}}).empty());
}

} // namespace
} // namespace xdg
