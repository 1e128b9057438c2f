/*
 * Parses Windows path text through the desktop folder, and through a folder bound from it, against
 * a small host tree the fixture builds. An accepted path must give S_OK and a list, which the
 * tests judge by item count, display name or bytes. A refused path must fail, and the table of
 * refusals also demands that no list comes back. Host names with characters that Windows paths
 * reserve are written with private-use characters in the path.
 */
#include "support/ShellTestSupport.h"

#include "shell/DriveMap.h"

namespace shelltest {
namespace {

class ParseDisplayNameTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        tree.AddDir("dir");
        tree.AddDir("dir/sub");
        tree.AddFile("file.txt");
        // One host directory whose name holds a backslash, not two levels. A path must write that
        // backslash as U+F05C, since a plain one would split the name into "back" and "slash". The
        // colon in the next name is written as U+F03A for the same kind of reason.
        tree.AddDir("back\\slash");
        tree.AddDir("co:lon");
    }
};

struct GoodCase {
    const char* path;
    // A drive root already counts two items and each name below it adds one, so C:\dir\sub gives 2
    // + 2 = 4. A final backslash adds none.
    std::size_t items;
    const char* lastName;
};

TEST_F(ParseDisplayNameTest, GivesAbsoluteListsForExistingPaths) {
    const GoodCase cases[] = {
        {"C:\\", 2, "root (C:)"},
        {"c:\\", 2, "root (C:)"},
        {"C:\\dir", 3, "dir"},
        {"C:\\dir\\", 3, "dir"},
        {"C:\\dir\\sub", 4, "sub"},
        {"c:\\dir\\sub\\", 4, "sub"},
        {"C:\\file.txt", 3, "file.txt"},
        {"C:\\back\xEF\x81\x9Cslash", 3, "back\\slash"},
        {"C:\\co\xEF\x80\xBAlon", 3, "co:lon"},
    };
    // One mapping under the capital letter has to serve the rows that spell the drive "c:" too.
    shell::MapDrive('C', tree.Root());
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.path);
        Parsed parsed = Parse(desktop.get(), c.path);
        ASSERT_EQ(parsed.status, S_OK);
        ASSERT_NE(parsed.list, nullptr);
        EXPECT_EQ(CountItems(parsed.list.get()), c.items);
        const std::string name = DisplayName(desktop.get(), parsed.list.get());
        // A drive's label comes from the directory it maps, so only the ending with the letter is
        // compared for the root rows.
        if (c.items == 2)
            EXPECT_TRUE(name.ends_with("(C:)")) << name;
        else
            EXPECT_EQ(name, c.lastName);
    }
}

TEST_F(ParseDisplayNameTest, RefusesEverythingElseAndLeavesNoList) {
    const std::u16string longText = u"C:\\" + std::u16string(10000, u'a');
    // Starts with 2 units and adds 4 a round, so it stops after 2,500 rounds at 10,002 units.
    const std::u16string deepText = [] {
        std::u16string text = u"C:";
        while (text.size() < 10000)
            text += u"\\dir";
        return text;
    }();
    // The text is UTF-16 so that rows can hold unpaired surrogates. DC7F and DD00 lie just outside
    // DC80 to DCFF, the range the labels call the escapes.
    const struct {
        const char* what;
        std::u16string text;
    } cases[] = {
        {"empty", u""},
        {"drive without root", u"C:"},
        {"letter alone", u"C"},
        {"drive-relative", u"C:dir"},
        {"unmapped drive", u"Q:\\x"},
        {"no drive letter", u"1:\\x"},
        {"UNC path", u"\\\\server\\share"},
        {"rooted without drive", u"\\dir"},
        {"forward slashes", u"C:/dir"},
        {"slash inside a name", u"C:\\dir/sub"},
        {"10,000 characters", longText},
        {"10,000 characters of existing names", deepText},
        {"control character", u"C:\\dir\x01"},
        {"tab", u"C:\\d\tir"},
        {"newline", u"C:\\dir\n"},
        {"lone high surrogate", u"C:\\dir\xD800"},
        {"lone low surrogate below the escapes", u"C:\\dir\xDC7F"},
        {"lone low surrogate above the escapes", u"C:\\dir\xDD00"},
        {"dot", u"C:\\."},
        {"dot dot", u"C:\\dir\\.."},
        {"dot inside", u"C:\\.\\dir"},
        {"double backslash", u"C:\\dir\\\\sub"},
        {"two final backslashes", u"C:\\dir\\\\"},
        {"missing name", u"C:\\missing"},
        {"missing folder on the way", u"C:\\missing\\sub"},
        {"missing below an existing folder", u"C:\\dir\\missing"},
        {"through a file", u"C:\\file.txt\\x"},
        {"file with a final backslash", u"C:\\file.txt\\"},
        {"case differs", u"C:\\DIR"},
        {"escape that spells no existing name", u"C:\\back\xF03A"
                                                u"slash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Parsed parsed = ParseWide(desktop.get(), c.text);
        // Any failure code will do; the rows do not fix which one.
        EXPECT_TRUE(FAILED(parsed.status)) << std::hex << parsed.status;
        EXPECT_EQ(parsed.list, nullptr);
    }
}

TEST_F(ParseDisplayNameTest, RefusesMissingOutputsAndDriveOverAFile) {
    std::u16string text = u"C:\\dir";
    EXPECT_EQ(desktop->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, nullptr, nullptr),
              E_POINTER);
    // Starts as a non-null junk pointer, so the null check below proves that the failing call
    // cleared it.
    LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(0x1);
    EXPECT_TRUE(
        FAILED(desktop->ParseDisplayName(nullptr, nullptr, nullptr, nullptr, &list, nullptr)));
    EXPECT_EQ(list, nullptr);
    // The letter is mapped, but to a file, and a drive root has to be a directory.
    shell::MapDrive('D', tree.Path("file.txt"));
    EXPECT_TRUE(FAILED(Parse(desktop.get(), "D:\\").status));
}

TEST_F(ParseDisplayNameTest, ParsesRelativeNamesOnAFileSystemFolder) {
    Parsed drive = Parse(desktop.get(), "C:\\");
    Parsed absolute = Parse(desktop.get(), "C:\\dir\\sub");
    ASSERT_EQ(absolute.status, S_OK);
    ComPtr<IShellFolder> folder = Bind(desktop.get(), drive.list.get());
    ASSERT_TRUE(folder);
    Parsed relative = Parse(folder.get(), "dir\\sub\\");
    ASSERT_EQ(relative.status, S_OK);
    // The folder's list starts below the drive. Joined behind the drive's 2 items, its 2 items
    // must match the 4 of the absolute parse byte for byte.
    EXPECT_EQ(ListBytes(Join(drive.list.get(), relative.list.get()).get()),
              ListBytes(absolute.list.get()));
    EXPECT_TRUE(FAILED(Parse(folder.get(), "C:\\dir").status));
    EXPECT_TRUE(FAILED(Parse(folder.get(), "").status));
    EXPECT_TRUE(FAILED(Parse(folder.get(), "\\dir").status));
}

TEST_F(ParseDisplayNameTest, ReportsAttributesWhenAsked) {
    std::u16string text = u"C:\\dir";
    LPITEMIDLIST list = nullptr;
    ULONG eaten = 0;
    // Holds the question on entry and the answer on return. SFGAO_STREAM must be dropped for a
    // directory, while SFGAO_HASSUBFOLDER stays because of dir/sub.
    ULONG attributes = SFGAO_FOLDER | SFGAO_STREAM | SFGAO_HASSUBFOLDER;
    ASSERT_EQ(desktop->ParseDisplayName(nullptr, nullptr, text.data(), &eaten, &list, &attributes),
              S_OK);
    List owned(list);
    EXPECT_EQ(eaten, text.size());
    EXPECT_EQ(attributes, SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
}

// Where a host name really holds the private-use character, that name wins over the one the
// escape spells.
TEST_F(ParseDisplayNameTest, TheNameThatExistsWinsOverItsEscape) {
    // The literal is split because "b" is a hex digit and would be read as part of the \x9C
    // escape.
    const std::string escaped = "a\xEF\x81\x9C"
                                "b"; // "a", U+F05C, "b"
    tree.AddDir("dir/a\\b");
    tree.AddDir("only");
    tree.AddDir("only/a\\b");
    tree.AddDir("dir/" + escaped);
    for (const char* dir : {"dir", "only"}) {
        SCOPED_TRACE(dir);
        // Only "dir" holds both names, so there the same path text must find the literal one; in
        // "only" it falls back to a\b.
        const bool literalExists = std::string_view(dir) == "dir";
        const std::string path = "C:\\" + std::string(dir) + "\\" + escaped;
        Parsed parsed = Parse(desktop.get(), path);
        ASSERT_EQ(parsed.status, S_OK);
        EXPECT_EQ(DisplayName(desktop.get(), parsed.list.get()), literalExists ? escaped : "a\\b");
        // The drive map's own conversion agrees.
        EXPECT_EQ(shell::HostPathFromWindowsPath(path),
                  tree.Path(std::string(dir) + "/" + (literalExists ? escaped : "a\\b")));
    }
    // A name that holds the private-use character and a backslash is found by its escaped form.
    const std::string mixed = escaped + "\\c";
    tree.AddDir("mixed");
    tree.AddDir("mixed/" + mixed);
    // The first U+F05C stands for itself and the second for the backslash. Neither the text as it
    // stands nor one with both turned into backslashes names the directory.
    const std::string path = "C:\\mixed\\" + escaped + "\xEF\x81\x9C" + "c";
    Parsed parsed = Parse(desktop.get(), path);
    ASSERT_EQ(parsed.status, S_OK);
    EXPECT_EQ(DisplayName(desktop.get(), parsed.list.get()), mixed);
    EXPECT_EQ(PathOf(parsed.list.get()), path);
    EXPECT_EQ(shell::HostPathFromWindowsPath(path), tree.Path("mixed/" + mixed));
}

} // namespace
} // namespace shelltest
