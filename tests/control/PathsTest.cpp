// Paths over fixture trees mapped as drives: normalising any text to an existing directory, and
// the path the shell gives for a list.
#include "ShellMallocTest.h"
#include "ShellTreeProcs.h"

#include "support/FixtureTree.h"
#include "support/ItemLists.h"
#include "support/ShellCalls.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace {

// Two temporary trees stand in for drives C and D, so path texts are tested against real
// directories. NormalizeDir gets a table of typed forms and has to return the nearest existing
// directory, or the root of C when there is none. PidlToPath is checked the other way round, by
// turning a path into a list and back. Mapped drives are shared state that lasts as long as their
// objects.
class PathsTest : public ShellMallocTest {
protected:
    // Runs after the drives are mapped, so the directories are created under roots that are
    // already in use.
    void SetUp() override {
        FTree.AddDir("Docs/Letters");
        FTree.AddDir("Data");
        FTree.AddFile("Docs/notes.txt");
        FOther.AddDir("Archive/2024");
    }

    // The trees are declared before the drives, so they exist when their roots are read and are
    // removed only after the mappings have gone.
    support::FixtureTree FTree;
    support::FixtureTree FOther;
    support::MappedDrive FDriveC{'C', FTree.Root()};
    support::MappedDrive FDriveD{'D', FOther.Root()};
};

TEST_F(PathsTest, NormalizeDir) {
    struct Case {
        const char* name;
        std::string path;
        std::string directory;
    };
    // In "C:\\Docs\\gone\\away" the last two names do not exist, so both are dropped and
    // "C:\\Docs" is left. A file is dropped in the same way, since only a directory will do. On an
    // unmapped drive no ancestor exists, and the answer is the root of C.
    const Case cases[] = {
        {"the empty text", "", "C:\\"},
        {"a drive root", "C:\\", "C:\\"},
        {"a drive root on another drive", "D:\\", "D:\\"},
        {"an existing directory", "C:\\Docs", "C:\\Docs"},
        {"an existing directory with a final backslash", "C:\\Docs\\", "C:\\Docs"},
        {"a deep existing directory", "C:\\Docs\\Letters", "C:\\Docs\\Letters"},
        {"two levels below an existing ancestor", "C:\\Docs\\gone\\away", "C:\\Docs"},
        {"the same with a final backslash", "C:\\Docs\\gone\\away\\", "C:\\Docs"},
        {"three levels below a drive root", "C:\\a\\b\\c", "C:\\"},
        {"below a directory on another drive", "D:\\Archive\\2024\\x\\y", "D:\\Archive\\2024"},
        {"a file", "C:\\Docs\\notes.txt", "C:\\Docs"},
        {"a name below a file", "C:\\Docs\\notes.txt\\inner", "C:\\Docs"},
        {"a drive letter in lower case keeps its case", "c:\\Docs", "c:\\Docs"},
        {"a drive that is not mapped", "Q:\\Docs\\Letters", "C:\\"},
        {"the root of a drive that is not mapped", "Q:\\", "C:\\"},
        {"a drive letter and colon alone", "Q:", "C:\\"},
        {"a bare name", "Docs", "C:\\"},
        {"a short bare name", "abc", "C:\\"},
        {"a bare name with a final backslash", "Documents\\", "C:\\"},
        // Typed forms name their directory and come back spelt as the shell spells paths: one
        // backslash between names, dots resolved, no final one but a drive root's; the letters
        // keep their case.
        {"forward slashes climb like backslashes", "C:/Docs/gone", "C:\\Docs"},
        {"slashes after a backslash", "C:\\Docs/Letters/zz", "C:\\Docs\\Letters"},
        {"doubled separators", "c:/Docs//Letters/", "c:\\Docs\\Letters"},
        {"a name resolved away on the text", "C:\\Docs\\x\\..", "C:\\Docs"},
        {"a dot and a final backslash", "C:\\Docs\\.\\", "C:\\Docs"},
        {"above the drive's root", "C:\\..", "C:\\"},
        {"another case and slashes", "c:/DOCS/", "c:\\DOCS"},
        {"a drive letter and colon alone", "D:", "D:\\"},
        {"a drive letter and a name", "D:Archive", "D:\\"},
        {"a host path", FTree.Root() + "//Docs/./gone/", FTree.Root() + "/Docs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NormalizeDir(c.path), c.directory);
    }
}

TEST_F(PathsTest, NormalizeDirFallsBackToCWithoutTestingIt) {
    // Maps C over the fixture's own mapping, to a directory that does not exist. The fallback is
    // returned all the same, so callers cannot take it as proof that the directory exists.
    support::MappedDrive unmapped{'C', FTree.Root() + "/no-such-directory"};
    EXPECT_EQ(NormalizeDir("C:\\Docs"), "C:\\");
    // D is still mapped to its tree, so a directory there is found without the fallback.
    EXPECT_EQ(NormalizeDir("D:\\Archive"), "D:\\Archive");
}

TEST_F(PathsTest, PidlToPathOfDirectoriesIsTheirPath) {
    for (const std::string path : {"C:\\", "C:\\Docs", "C:\\Docs\\Letters", "D:\\Archive\\2024"}) {
        SCOPED_TRACE(path);
        support::OwnedList list = support::ParsedPath(path);
        // Stops at a failed parse, so the comparison below is made only with a list that came from
        // the path.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(PidlToPath(list.get()), path);
    }
}

TEST_F(PathsTest, PidlToPathOfAVirtualItemIsEmpty) {
    // A list without items names the desktop, which is no directory on a drive and so has no path.
    support::OwnedList desktop = support::MakeList({});
    EXPECT_EQ(PidlToPath(desktop.get()), "");
    for (int csidl : {CSIDL_DRIVES, CSIDL_CONTROLS, CSIDL_PRINTERS}) {
        SCOPED_TRACE(csidl);
        const support::Located located = support::Locate(csidl);
        if (FAILED(located.status))
            continue; // not located on this system
        EXPECT_EQ(PidlToPath(located.list.get()), "");
    }
}

} // namespace

} // namespace shelltree
