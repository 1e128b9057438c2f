#include "shell/xdg/Printcap.h"

#include "support/FixtureTree.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace xdg {
namespace {

TEST(ParsePrintcapTest, TakesTheFirstNameOfEachEntry) {
    const std::string_view text = "# This file was automatically generated\n"
                                  "lp|Default printer|HP LaserJet:\\\n"
                                  "\t:rm=printserver:\\\n"
                                  "\t:rp=lp:\n"
                                  "\n"
                                  "   # indented comment\n"
                                  "office_color:rm=office:rp=color:\n"
                                  "plain\n"
                                  "  spaced | alias :\n"
                                  "lp|duplicate:\n"
                                  "|no name:\n"
                                  "bad/name:\n"
                                  "last:\\";
    EXPECT_EQ(ParsePrintcap(text),
              (std::vector<std::string>{"lp", "office_color", "plain", "spaced", "last"}));
}

TEST(ParsePrintcapTest, ContinuationLinesNeverStartEntries) {
    EXPECT_EQ(ParsePrintcap("a:\\\nb:\\\nc:\nd:\n"), (std::vector<std::string>{"a", "d"}));
    // A comment ends nothing it sits in but is never an entry.
    EXPECT_EQ(ParsePrintcap("#x:\\\ny:\n"), (std::vector<std::string>{"y"}));
}

TEST(ReadPrintQueuesTest, MissingFileMeansNoQueues) {
    support::FixtureTree tree;
    EXPECT_TRUE(ReadPrintQueues(tree.Path("printcap")).empty());
    EXPECT_EQ(ReadPrintQueues(tree.AddFile("printcap", "q1:\nq2:\n")),
              (std::vector<std::string>{"q1", "q2"}));
}

} // namespace
} // namespace xdg

} // namespace shelltree
