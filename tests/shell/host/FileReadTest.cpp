/*
 * Checks the helpers that read files, query paths and list directories, on a fresh fixture tree
 * where files are needed. A file that is refused gives no value, which differs from the empty
 * string of an empty file, whereas a directory that cannot be listed gives the same empty result
 * as one without entries. Reads that could block or that depend on permissions run through the
 * child-process helpers.
 */
#include "shell/host/FileRead.h"

#include "support/ChildProcess.h"
#include "support/FixtureTree.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltree {

namespace xdg {
namespace {

using support::ChildOutcome;
using support::FixtureTree;
using support::RunInChild;
using support::RunUnprivileged;

TEST(ReadRegularFileTest, ReadsWholeRegularFiles) {
    FixtureTree tree;
    // The length is given because the literal holds a NUL: 7 bytes of text, the NUL, 6 of "binary"
    // and the last byte make 15. Without it the string would end after 7.
    const std::string content("line 1\n\0binary\xff", 15);
    EXPECT_EQ(host::ReadRegularFile(tree.AddFile("file", content)), content);
    EXPECT_EQ(host::ReadRegularFile(tree.AddFile("empty", "")), "");
    EXPECT_EQ(host::ReadRegularFile(tree.AddLink(tree.Path("file"), "link")), content);
}

TEST(ReadRegularFileTest, RefusesWhatIsNotARegularFile) {
    FixtureTree tree;
    tree.AddDir("dir");
    tree.AddLink(tree.Path("nowhere"), "dangling");
    // /dev/null would read like an empty file and /dev/zero would never end, so the kind of file
    // has to decide, not its content.
    const std::string paths[] = {tree.Path("missing"), tree.Path("dir"), tree.Path("dangling"),
                                 "/dev/null",          "/dev/zero",      ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(host::ReadRegularFile(path), std::nullopt);
    }
}

TEST(ReadRegularFileTest, NeverBlocksOnAFifo) {
    FixtureTree tree;
    const std::string fifo = tree.AddFifo("fifo");
    // Opening a FIFO to read normally waits for a writer, and none comes here.
    const ChildOutcome outcome =
        RunInChild([&] { return host::ReadRegularFile(fifo) == std::nullopt; }, false);
    EXPECT_EQ(outcome, ChildOutcome::Passed);
}

TEST(ReadRegularFileTest, RefusesFilesOverTheCap) {
    FixtureTree tree;
    const std::string path = tree.AddFile("big", std::string(100, 'x'));
    // The cap is inclusive, and a file one byte over it is refused whole, not cut short.
    EXPECT_EQ(host::ReadRegularFile(path, 100)->size(), 100u);
    EXPECT_EQ(host::ReadRegularFile(path, 99), std::nullopt);

    // An enormous (sparse) file is refused from its size, without reading it.
    const std::string huge = tree.AddFile("huge", "");
    // off_t makes the shift 64 bits wide; 8 GiB would overflow an int.
    ASSERT_EQ(::truncate(huge.c_str(), off_t{8} << 30), 0);
    EXPECT_EQ(host::ReadRegularFile(huge), std::nullopt);
}

TEST(ReadRegularFileTest, ReadsFilesThatReportNoSize) {
    // /proc files say their size is 0; the content must still come through.
    const std::optional<std::string> mounts = host::ReadRegularFile("/proc/self/mountinfo");
    ASSERT_TRUE(mounts.has_value());
    // Every mountinfo line has this separator, so finding it shows that real content was read.
    EXPECT_NE(mounts->find(" - "), std::string::npos);
}

TEST(ReadRegularFileTest, UnreadableFileGivesNothing) {
    FixtureTree tree;
    // Lets the unprivileged user reach the file, so that PathExists holds and the refusal comes
    // from the file's own mode. Root would be able to read it regardless.
    ASSERT_EQ(::chmod(tree.Root().c_str(), 0755), 0);
    const std::string path = tree.AddFile("secret", "content");
    ASSERT_EQ(::chmod(path.c_str(), 0000), 0);
    EXPECT_TRUE(RunUnprivileged(
        [&] { return host::PathExists(path) && host::ReadRegularFile(path) == std::nullopt; }));
}

TEST(PathQueriesTest, TellExistenceAndDirectories) {
    FixtureTree tree;
    const std::string file = tree.AddFile("file", "x");
    const std::string dir = tree.AddDir("dir");
    tree.AddLink(dir, "dirlink");
    EXPECT_TRUE(host::PathExists(file));
    EXPECT_TRUE(host::PathExists(dir));
    EXPECT_FALSE(host::PathExists(tree.Path("missing")));
    EXPECT_TRUE(host::IsDirectory(dir));
    EXPECT_TRUE(host::IsDirectory(tree.Path("dirlink")));
    EXPECT_FALSE(host::IsDirectory(file));
    EXPECT_FALSE(host::IsDirectory(tree.Path("missing")));
}

TEST(ListDirectoryTest, ListsNamesUpToTheCap) {
    FixtureTree tree;
    tree.AddFile("a", "");
    tree.AddFile(".hidden", "");
    tree.AddDir("sub");
    std::vector<std::string> names = host::ListDirectory(tree.Root());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "a", "sub"}));
    // Directory order is unspecified, so only the number of names can be checked here.
    EXPECT_EQ(host::ListDirectory(tree.Root(), 2).size(), 2u);
    EXPECT_EQ(host::ListDirectory(tree.Root(), 0).size(), 0u);
    EXPECT_TRUE(host::ListDirectory(tree.Path("a")).empty());
    EXPECT_TRUE(host::ListDirectory(tree.Path("missing")).empty());
}

} // namespace
} // namespace xdg

} // namespace shelltree
