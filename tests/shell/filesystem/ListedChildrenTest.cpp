/*
 * Checks that facts stored per child name come back for exactly that name, whatever the order of
 * the questions. Names are added first, then shrink() is called, then find() is asked.
 */
#include "shell/filesystem/ListedChildren.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

shell::ChildFacts factsWithLinks(std::uint32_t links) {
    shell::ChildFacts facts;
    facts.isDirectory = true;
    facts.links = links;
    return facts;
}

// Questions in the order listed, out of it, again, and about names the listing did not show all
// find the facts of exactly that name.
TEST(ListedChildrenTest, FindsEachChildByNameInAnyOrder) {
    shell::ListedChildren children;
    const std::vector<std::string> names{"b", "a", "ab", "c d", "\xff"};
    // The link count identifies the entry: "ab" at index 2 carries 4.
    for (std::size_t i = 0; i < names.size(); ++i)
        children.add(names[i], factsWithLinks(static_cast<std::uint32_t>(i + 2)));
    children.shrink();
    const std::vector<std::string> asked{"b", "a", "ab", "\xff", "c d", "a", "b", "b"};
    for (const std::string& name : asked) {
        SCOPED_TRACE(name);
        shell::ChildFacts* facts = children.find(name);
        ASSERT_NE(facts, nullptr);
        const auto listed = std::find(names.begin(), names.end(), name) - names.begin();
        EXPECT_EQ(facts->links, listed + 2);
    }
    // Near misses: "c" is only the start of "c d", and "B" differs from "b" in case.
    for (const char* missing : {"", "aa", "c", "B"})
        EXPECT_EQ(children.find(missing), nullptr) << missing;

    // find() points at the stored facts, so a later find() sees the change.
    children.find("a")->hasSubfolder = true;
    EXPECT_EQ(children.find("a")->hasSubfolder, true) << "an answer is kept where it was found";
    EXPECT_EQ(shell::ListedChildren().find("a"), nullptr);
}

} // namespace
