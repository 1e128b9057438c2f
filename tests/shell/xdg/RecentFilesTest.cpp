#include "shell/xdg/RecentFiles.h"

#include "support/FixtureTree.h"

#include "shell/host/Limits.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace shelltree {

namespace xdg {
namespace {

using support::FixtureTree;

std::vector<std::pair<std::string, std::string>> Shape(const std::vector<RecentEntry>& entries) {
    std::vector<std::pair<std::string, std::string>> shape;
    for (const RecentEntry& entry : entries)
        shape.emplace_back(entry.path, entry.name);
    return shape;
}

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
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/home/ann/a b.txt", "a b.txt"},
        {"/home/ann/report.odt", "Quarterly & more"},
        {"/home/ann/\xe2\x82\xac.pdf", "\xe2\x82\xac.pdf"},
        {"/srv/nested", "nested"},
    };
    EXPECT_EQ(Shape(ParseRecentFiles(kHistory)), expected);
}

TEST(ParseRecentFilesTest, KeepsBookmarksCompletedBeforeACut) {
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
    for (int level = 1; level <= 9; ++level) {
        text += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            text += "&e" + std::to_string(level - 1) + ";";
        text += "\">";
    }
    text += "]><xbel><bookmark href=\"file:///a\"/>"
            "<bookmark href=\"file:///b\"><title>&e9;</title></bookmark></xbel>";
    const std::vector<RecentEntry> entries = ParseRecentFiles(text);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, "/a");
}

TEST(ParseRecentFilesTest, NestingIsFollowedToABound) {
    // Bookmarks in folders a few levels deep are read; past the bound reading stops, keeping the
    // bookmarks completed before.
    const auto nested = [](int depth, std::string_view inside) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<folder>";
        text += inside;
        for (int i = 0; i < depth; ++i)
            text += "</folder>";
        return text;
    };
    const std::string deepButBounded =
        "<xbel>" + nested(host::kMaxXmlDepth - 2, "<bookmark href=\"file:///deep\"/>") + "</xbel>";
    EXPECT_EQ(Shape(ParseRecentFiles(deepButBounded)),
              (std::vector<std::pair<std::string, std::string>>{{"/deep", "deep"}}));
    const std::string tooDeep = "<xbel><bookmark href=\"file:///first\"/>" +
                                nested(host::kMaxXmlDepth, "<bookmark href=\"file:///lost\"/>") +
                                "<bookmark href=\"file:///after\"/></xbel>";
    EXPECT_EQ(Shape(ParseRecentFiles(tooDeep)),
              (std::vector<std::pair<std::string, std::string>>{{"/first", "first"}}));
    // Nesting inside a bookmark counts too; the title is its own text only.
    const std::string deepInside =
        "<xbel><bookmark href=\"file:///t\"><title>Plan<b>bold</b> B</title>" +
        nested(host::kMaxXmlDepth, "") + "</bookmark></xbel>";
    EXPECT_TRUE(ParseRecentFiles(deepInside).empty());
    EXPECT_EQ(
        Shape(ParseRecentFiles("<xbel><bookmark href=\"file:///t\"><title>Plan<b>bold</b> B</title>"
                               "</bookmark></xbel>")),
        (std::vector<std::pair<std::string, std::string>>{{"/t", "Plan B"}}));
}

TEST(ParseRecentFilesTest, PathsAreSpeltOneWayAndDirectoriesKnownByTheirType) {
    const std::string_view text = R"(<xbel version="1.0"
        xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
      <bookmark href="file:///home/ann/./docs//plan.txt"/>
      <bookmark href="file:///home/ann/docs/plan.txt"><title>Again</title></bookmark>
      <bookmark href="file:///home/ann/tmp/../docs/"><info><metadata owner="http://freedesktop.org">
        <mime:mime-type type="inode/directory"/></metadata></info></bookmark>
      <bookmark href="file:///net/share/report.odt"><info><metadata owner="http://freedesktop.org">
        <mime:mime-type type="application/vnd.oasis.opendocument.text"/></metadata></info>
      </bookmark>
    </xbel>)";
    const std::vector<RecentEntry> entries = ParseRecentFiles(text);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(Shape(entries), (std::vector<std::pair<std::string, std::string>>{
                                  {"/home/ann/docs/plan.txt", "plan.txt"},
                                  {"/home/ann/docs", "docs"},
                                  {"/net/share/report.odt", "report.odt"}}));
    EXPECT_EQ(
        (std::vector<bool>{entries[0].isDirectory, entries[1].isDirectory, entries[2].isDirectory}),
        (std::vector<bool>{false, true, false}));
}

// Each bookmark's time is the later of its visit and its modification, whatever zone it is
// written in; a bookmark that tells neither, or tells it in another form, has none.
TEST(ParseRecentFilesTest, TakesTheLaterOfVisitAndModification) {
    const std::string history = R"(<xbel version="1.0">
  <bookmark href="file:///a" added="2030-01-01T00:00:00Z" modified="2024-05-01T12:00:00Z"
            visited="2024-05-01T12:00:01.5Z"/>
  <bookmark href="file:///b" modified="2024-05-01T14:00:00+02:00" visited="2023-01-01T00:00:00Z"/>
  <bookmark href="file:///c" added="2024-05-01T12:00:00Z"/>
  <bookmark href="file:///d" visited="yesterday" modified="2024-05-01T12:00:00.25"/>
  <bookmark href="file:///e" visited="1969-12-31T23:59:59Z"/>
</xbel>)";
    const std::vector<RecentEntry> entries = ParseRecentFiles(history);
    ASSERT_EQ(entries.size(), 5u);
    constexpr std::int64_t noon = 1714564800LL * 1000000; // 2024-05-01T12:00:00Z
    EXPECT_EQ(entries[0].time, noon + 1500000);
    EXPECT_EQ(entries[1].time, noon);
    EXPECT_EQ(entries[2].time, 0);
    EXPECT_EQ(entries[3].time, noon + 250000);
    EXPECT_EQ(entries[4].time, 0) << "before 1970 counts as no time";
}

// A history is not cut in document order: every bookmark is read, so that the newest can be
// chosen once the missing files are dropped.
TEST(ParseRecentFilesTest, ReadsMoreBookmarksThanAListingShows) {
    std::string history = "<xbel>";
    for (std::size_t i = 0; i <= host::kMaxItems; ++i)
        history += "<bookmark href=\"file:///f" + std::to_string(i) + "\"/>";
    history += "</xbel>";
    const std::vector<RecentEntry> entries = ParseRecentFiles(history);
    ASSERT_EQ(entries.size(), host::kMaxItems + 1);
    EXPECT_EQ(entries.back().path, "/f" + std::to_string(host::kMaxItems));
}

TEST(NewestIndexesTest, KeepsTheLatestTimesInTheirOrder) {
    const struct {
        const char* name;
        std::vector<std::int64_t> times;
        std::size_t count;
        std::vector<std::size_t> kept;
    } cases[] = {
        {"fewer than the count", {5, 1}, 3, {0, 1}},
        {"the latest", {5, 1, 9, 7, 3}, 3, {0, 2, 3}},
        {"ties go to the later entry", {4, 4, 4, 1}, 2, {1, 2}},
        {"none kept", {1, 2}, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewestIndexes(c.times, c.count), c.kept) << c.name;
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
    const std::vector<RecentEntry> all = ReadRecentFiles(env);
    ASSERT_EQ(all.size(), 3u);
    const std::vector<RecentEntry> existing = KeepExisting(all);
    ASSERT_EQ(existing.size(), 2u);
    EXPECT_EQ(existing[0].path, present);
    EXPECT_EQ(existing[1].path, dir);
    EXPECT_TRUE(ReadRecentFiles(VariableMap{{"XDG_DATA_HOME", tree.Path("none")}}).empty());
}

} // namespace
} // namespace xdg

} // namespace shelltree
