// The namespace switch: every entry point asks the installed namespace, a scoped install puts back
// the one before, lists go back to the allocator they came from, and the shell tree's path, folder
// and icon queries run on a namespace the test scripts without the real one being asked.
#include "ShellTreeProcs.h"

#include "shell/RealNamespace.h"
#include "shell/items/ShellAllocator.h"
#include "support/FakeNamespace.h"
#include "support/ItemLists.h"
#include "support/LiveBlockBalance.h"
#include "winapi/FileApi.h"
#include "winapi/TextConv.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using fake::FakeNamespace;
using fake::ItemBytes;
using fake::NamedItem;
using fake::OwnedList;

namespace {

// These tests cover three things: switching the installed namespace, the checks a fixture makes
// when its life ends, and the tree's queries over a small scripted drive. The helpers reach the
// desktop and the allocator through the global entry points, so each call sees whatever namespace
// is installed at that moment. Lists parsed from text go as owned lists into the queries, and the
// answers are compared with what was scripted. The installed namespace and ShellMalloc are shared
// state, so installs have to nest and lists have to be freed before their fake goes.
ComPtr<IShellFolder> desktopFolder() {
    ComPtr<IShellFolder> desktop;
    SHGetDesktopFolder(desktop.put());
    return desktop;
}

// Fetches the allocator anew on each call, so a call made after an install gives the new
// namespace's allocator and not a remembered one.
ComPtr<IMalloc> installedAllocator() {
    ComPtr<IMalloc> allocator;
    SHGetMalloc(allocator.put());
    return allocator;
}

// The list that the installed desktop parses from path, owned by the test.
OwnedList parsed(const std::string& path) {
    // ParseDisplayName takes a writable text pointer, so the text is copied into a local that
    // lives through the call.
    std::u16string wide = AnsiToWide(path);
    // Starts as null, so a parse that fails without touching its output gives an empty owner,
    // which the callers assert against.
    LPITEMIDLIST list = nullptr;
    desktopFolder()->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &list, nullptr);
    return OwnedList(list);
}

class NamespaceSwitchTest : public fake::LiveBlockBalance {};

TEST_F(NamespaceSwitchTest, EveryEntryPointAsksTheInstalledNamespaceAndOnlyItsOwn) {
    FakeNamespace ns;
    ns.Desktop().AddFolder("Docs");
    ns.ScriptSpecialFolder(CSIDL_PERSONAL, "Docs");
    ns.ScriptPath("Docs", "C:\\Docs");
    ns.ScriptIcon("Docs", {.index = 7, .openIndex = 8});
    // The text is scripted in the fake alone, so the real namespace is not expected to report a
    // directory for it.
    ns.ScriptFileAttributes("Q:\\only-in-the-fake", FILE_ATTRIBUTE_DIRECTORY);
    // Each makes one entry-point call and tells whether the fake answered it; docs is a list of
    // the installed allocator, which lists handed out go back to.
    using Call = std::function<bool(LPCITEMIDLIST docs, IMalloc * allocator)>;
    // The table is run twice, with the fake installed and without it. An entry has to give true in
    // the first round and false in the second, so each compares with something particular to this
    // fake.
    const std::vector<std::pair<const char*, Call>> calls = {
        {"SHGetMalloc",
         [&](LPCITEMIDLIST, IMalloc*) { return installedAllocator().get() == &ns.Allocator(); }},
        {"SHGetDesktopFolder",
         [&](LPCITEMIDLIST, IMalloc*) { return desktopFolder().get() == &ns.Desktop(); }},
        {"SHGetSpecialFolderLocation",
         [](LPCITEMIDLIST docs, IMalloc* allocator) {
             LPITEMIDLIST list = nullptr;
             SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &list);
             // The list is tested before it is read, because without the fake the lookup may fail
             // and leave it null.
             const bool fake = list && fake::ListItems(list) == fake::ListItems(docs);
             // The allocator was fetched in the same round, so the list goes back to the namespace
             // that handed it out. Free accepts null.
             allocator->Free(list);
             return fake;
         }},
        {"SHGetPathFromIDListA",
         [](LPCITEMIDLIST docs, IMalloc*) {
             char path[MAX_PATH + 1];
             SHGetPathFromIDListA(docs, path);
             return std::string(path) == "C:\\Docs";
         }},
        {"SHGetPathFromIDListEx",
         [](LPCITEMIDLIST docs, IMalloc*) {
             char16_t path[MAX_PATH + 1];
             SHGetPathFromIDListEx(docs, path, MAX_PATH + 1, GPFIDL_DEFAULT);
             return std::u16string(path) == u"C:\\Docs";
         }},
        {"SHGetFileInfoA",
         [&](LPCITEMIDLIST docs, IMalloc*) {
             SHFILEINFOA info{};
             const DWORD_PTR images =
                 SHGetFileInfoA(reinterpret_cast<LPCSTR>(docs), 0, &info, sizeof info,
                                SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
             // Both the returned image list and the index have to match. The open icon is not
             // asked for, so the index is 7 and not 8.
             return images == reinterpret_cast<DWORD_PTR>(ns.ImageList(true)) && info.iIcon == 7;
         }},
        {"GetFileAttributesA",
         [](LPCITEMIDLIST, IMalloc*) {
             return GetFileAttributesA("Q:\\only-in-the-fake") == FILE_ATTRIBUTE_DIRECTORY;
         }},
    };
    // The list and the allocator are made inside the lambda, so each round gets them from the
    // namespace installed for that round.
    const auto askAll = [&](bool fakeInstalled) {
        const OwnedList docs = fake::MakeList({NamedItem("Docs")});
        const ComPtr<IMalloc> allocator = installedAllocator();
        for (const auto& [name, answeredByFake] : calls) {
            // Read after the setup above, because fetching the allocator is itself an entry-point
            // call and would be counted in the second round.
            const std::size_t realCalls = shell::RealEntryPointCalls();
            EXPECT_EQ(answeredByFake(docs.get(), allocator.get()), fakeInstalled) << name;
            // The difference has to be exactly one without the fake, so an entry point that asked
            // the real namespace twice would fail as well.
            EXPECT_EQ(shell::RealEntryPointCalls() - realCalls, fakeInstalled ? 0u : 1u) << name;
        }
    };
    {
        const ScopedNamespace installed(ns);
        askAll(true);
    }
    // The round's own list and the located one have been freed by now, so a remaining block would
    // be one that an entry point kept.
    EXPECT_EQ(ns.Allocator().LiveBlocks(), 0u);
    askAll(false);
}

TEST_F(NamespaceSwitchTest, AScopedInstallPutsBackTheNamespaceBeforeIt) {
    FakeNamespace outer;
    FakeNamespace inner;
    const ScopedNamespace outerInstalled(outer);
    {
        // With two installs nested, leaving the inner scope has to bring back the outer fake.
        // Going back to the real namespace would fail the last check.
        const ScopedNamespace innerInstalled(inner);
        EXPECT_EQ(desktopFolder().get(), &inner.Desktop());
    }
    EXPECT_EQ(desktopFolder().get(), &outer.Desktop());
}

// A test list is freed through the allocator installed when it was taken over.
TEST_F(NamespaceSwitchTest, AListFromBeforeAnInstallGoesBackToItsOwnAllocator) {
    // Declared first and so destroyed last, after the lists and the scoped install that refer to
    // it.
    FakeNamespace ns;
    OwnedList before = fake::MakeList({NamedItem("a")});
    const ScopedNamespace installed(ns);
    OwnedList during = fake::MakeList({NamedItem("b")});
    // Only the second list is counted here. The first was allocated before the install, so the
    // fake's count is 1 and not 2.
    EXPECT_EQ(ns.Allocator().LiveBlocks(), 1u);
    // The fake is still installed at this point. If the owner looked up the allocator now instead
    // of at its creation, this would count as a misrouted free.
    before.reset();
    during.reset();
    EXPECT_EQ(ns.Allocator().LiveBlocks(), 0u);
    EXPECT_EQ(ns.Allocator().MisroutedFrees(), 0);
}

// Freed into the wrong allocator, a list is neither lost nor freed twice, and the fault shows.
TEST_F(NamespaceSwitchTest, AListFreedIntoTheWrongAllocatorShowsWithoutHarm) {
    FakeNamespace ns;
    void* realBlock = shell::ProcessAllocator().Alloc(2);
    const ScopedNamespace installed(ns);
    // The fake is given a block it never allocated and has to record one misrouted free.
    installedAllocator()->Free(realBlock);
    EXPECT_EQ(ns.Allocator().MisroutedFrees(), 1);

    void* fakeBlock = installedAllocator()->Alloc(2);
    shell::ProcessAllocator().Free(fakeBlock);
    // The block went to the process allocator and not to the fake's own Free, so the fake still
    // counts it as live.
    EXPECT_EQ(ns.Allocator().LiveBlocks(), 1u);
}

// OnFakeNamespace's own checks, each shown failing on the fault it is there for.
struct Probe : fake::OnFakeNamespace {
    // GoogleTest leaves TestBody pure virtual. The empty body lets the fixture be built as a plain
    // object, outside the test runner.
    void TestBody() override {}
};

// A global, because probeWith takes plain function pointers, which cannot capture a local. It
// keeps the block so that the test can free it afterwards.
void* leakedBlock = nullptr;

// Neither SetUp nor TearDown is called here, so the fixture's checks have to come from its
// construction and destruction. The fault falls between the two, and the failure is reported
// before this function returns.
void probeWith(void (*fault)()) {
    const Probe probe;
    fault();
}

void leakAList() {
    leakedBlock = installedAllocator()->Alloc(2);
}

void freeARealListIntoTheFake() {
    installedAllocator()->Free(shell::ProcessAllocator().Alloc(2));
}

void askTheRealNamespace() {
    // Installing returns the namespace that was there before. It is kept and put back below, so
    // the probe is destroyed with its own fake installed again.
    INamespace* const fake = InstallNamespace(nullptr);
    GetFileAttributesA("C:\\");
    InstallNamespace(fake);
}

// EXPECT_NONFATAL_FAILURE passes only for exactly one non-fatal failure that contains the given
// text. A fault that set off two of the checks would therefore fail here.
TEST(OnFakeNamespaceTest, FailsATestThatLeaksMisroutesOrAsksTheRealNamespace) {
    EXPECT_NONFATAL_FAILURE(probeWith(leakAList), "lists of the fake namespace leaked");
    // The probe and its namespace are gone by now, so the block it left behind is handed to the
    // process allocator.
    shell::ProcessAllocator().Free(leakedBlock);
    EXPECT_NONFATAL_FAILURE(probeWith(freeARealListIntoTheFake), "into the wrong allocator");
    EXPECT_NONFATAL_FAILURE(probeWith(askTheRealNamespace), "the real namespace was asked");
}

// The shell tree's queries over a scripted tree: C: holds Docs (holding Letters) and notes.txt.
// The control's ShellMalloc is the fake's allocator, as when a control is made on it.
class OnScriptedTree : public fake::OnFakeNamespace {
protected:
    OnScriptedTree() {
        fake::FakeShellFolder& drive = FNamespace.Desktop().AddFolder("C:");
        FDocs = &drive.AddFolder("Docs");
        FDocs->AddFolder("Letters");
        drive.AddFile("notes.txt");
        // Attributes are scripted by path text, apart from the folders added above. A directory
        // missing from this list would not be found by NormalizeDir, even though its folder
        // exists.
        for (const char* directory : {"C:\\", "C:\\Docs", "C:\\Docs\\Letters"})
            FNamespace.ScriptFileAttributes(directory, FILE_ATTRIBUTE_DIRECTORY);
        FNamespace.ScriptFileAttributes("C:\\notes.txt", FILE_ATTRIBUTE_NORMAL);
        // The base part of the fixture is already constructed and its fake installed, so this
        // fetches the fake's allocator.
        SHGetMalloc(ShellMalloc.put());
    }
    // ShellMalloc is a global that outlives the test. This destructor runs before the base's
    // members go, so the reference is dropped while the fake still exists.
    ~OnScriptedTree() override { ShellMalloc = nullptr; }

    // Refers to the folder that the drive holds, for comparing with what a bind gives.
    fake::FakeShellFolder* FDocs;
};

TEST_F(OnScriptedTree, NormalizeDirAsksTheFakesAttributes) {
    struct Case {
        std::string path;
        std::string directory;
    };
    // For "C:\\Docs\\gone\\deeper" neither the text nor its parent has attributes, so the climb
    // ends at "C:\\Docs". The file does have attributes, but not those of a directory, so its
    // parent is taken.
    const Case cases[] = {
        {"C:\\Docs\\Letters", "C:\\Docs\\Letters"}, // nowhere on the host
        {"C:\\Docs\\Letters\\", "C:\\Docs\\Letters"},
        {"C:\\Docs\\gone\\deeper", "C:\\Docs"},
        {"C:\\notes.txt", "C:\\"},
        {"C:\\tmp", "C:\\"}, // a host directory the fake does not hold
        {"Z:\\nowhere", "C:\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeDir(c.path), c.directory) << c.path;
}

// However many separators or names a text holds, the climb asks about a few times its length:
// one question for what the shell spells shorter, about one per halving of the names otherwise.
TEST_F(OnScriptedTree, NormalizeDirAsksAboutLongTextsInLittleMoreThanTheirLength) {
    // Each repeated name or dot adds two characters, so half as many repeats give texts about as
    // long as the separator rows.
    constexpr std::size_t count = 100000;
    std::string names = "C:\\Docs";
    for (std::size_t i = 0; i < count / 2; ++i)
        names += "\\q";
    std::string dots = "C:\\Docs";
    for (std::size_t i = 0; i < count / 2; ++i)
        dots += "\\.";
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"backslashes", "C:\\Docs" + std::string(count, '\\')},
        {"mixed separators", "C:\\Docs\\Letters" + std::string(count, '/') + "\\"},
        {"names that do not exist", names},
        {"dots", dots},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = FNamespace.FileAttributeTextAsked();
        const std::string directory = NormalizeDir(c.path);
        // One row starts from Letters and the others from Docs, so either directory is accepted.
        EXPECT_TRUE(directory == "C:\\Docs" || directory == "C:\\Docs\\Letters") << directory;
        const std::size_t asked = FNamespace.FileAttributeTextAsked() - before;
        // For the first row the length is 100007 and its bit width 17, which allows 3400238
        // characters. Dropping one name per question would cost about 2.5 billion on the row of
        // missing names.
        EXPECT_LE(asked, 2 * c.path.size() * std::bit_width(c.path.size()));
    }
}

TEST_F(OnScriptedTree, PidlToPathGivesTheScriptedPathOrNone) {
    FNamespace.ScriptPath("C:\\Docs", "C:\\Docs");
    const std::string longPath(MAX_PATH + 1, 'x');
    FNamespace.ScriptPath("C:\\notes.txt", longPath);
    // PATHCCH_MAX_CCH counts the terminator too, so a text of that many characters is one too long
    // to fit.
    FNamespace.ScriptPath("C:\\Docs\\Letters", std::string(PATHCCH_MAX_CCH, 'y'));
    struct Case {
        std::string item;
        std::string path;
    };
    const Case cases[] = {
        {"C:\\Docs", "C:\\Docs"},
        {"C:\\notes.txt", longPath}, // longer than MAX_PATH: the long-path query gives it
        {"C:\\Docs\\Letters", ""},   // longer than the longest path
        {"", ""},
    };
    for (const Case& c : cases) {
        const OwnedList list = parsed(c.item);
        // Without this stop, a failed parse could pass for a path that is rightly empty.
        ASSERT_TRUE(list) << c.item;
        EXPECT_EQ(PidlToPath(list.get()), c.path) << c.item;
    }
}

TEST_F(OnScriptedTree, BindFolderBindsThroughTheFakeDesktop) {
    const ComPtr<IShellFolder> desktop = desktopFolder();
    struct Case {
        std::string item;
        IShellFolder* folder;
    };
    // An empty text parses to the desktop's own list, which gives the desktop back. The file has
    // no folder to bind, so the result is null.
    const Case cases[] = {
        {"", desktop.get()},
        {"C:\\Docs", FDocs},
        {"C:\\notes.txt", nullptr},
    };
    for (const Case& c : cases) {
        const OwnedList list = parsed(c.item);
        ComPtr<IShellFolder> folder;
        BindFolder(desktop.get(), list.get(), folder);
        EXPECT_EQ(folder.get(), c.folder) << c.item;
    }
}

TEST_F(OnScriptedTree, IconLookupsGiveTheScriptedIndexAndImageList) {
    FNamespace.ScriptIcon("C:\\Docs", {.index = 3, .openIndex = 4});
    const OwnedList docs = parsed("C:\\Docs");
    struct Case {
        UINT flags;
        DWORD_PTR images;
        int index;
    };
    // The first two rows share index 3 and differ only in the image list, while the third gives
    // the open index 4.
    const Case cases[] = {
        {0x4009, reinterpret_cast<DWORD_PTR>(FNamespace.ImageList(true)), 3},
        {0x4008, reinterpret_cast<DWORD_PTR>(FNamespace.ImageList(false)), 3},
        {0x400A, reinterpret_cast<DWORD_PTR>(FNamespace.ImageList(false)), 4},
        {SHGFI_SYSICONINDEX, 0, -1}, // a path, not a list: nothing looked up
    };
    for (const Case& c : cases) {
        SHFILEINFOA info{};
        // Preset to -1, so an index that was never written can be told from a real index of 0.
        info.iIcon = -1;
        EXPECT_EQ(
            SHGetFileInfoA(reinterpret_cast<LPCSTR>(docs.get()), 0, &info, sizeof info, c.flags),
            c.images)
            << c.flags;
        EXPECT_EQ(info.iIcon, c.index) << c.flags;
    }
    // If both sizes shared one image list, the first two rows could not tell them apart.
    EXPECT_NE(FNamespace.ImageList(true), FNamespace.ImageList(false));

    // Letters exists as an item but has no scripted icon, so the lookup returns 0 and leaves the
    // preset index alone.
    const OwnedList letters = parsed("C:\\Docs\\Letters");
    SHFILEINFOA info{};
    info.iIcon = -1;
    EXPECT_EQ(
        SHGetFileInfoA(reinterpret_cast<LPCSTR>(letters.get()), 0, &info, sizeof info, 0x4009), 0u);
    EXPECT_EQ(info.iIcon, -1);
}

TEST_F(OnScriptedTree, SpecialFoldersAreLocatedAsScriptedAndFreedThroughShellMalloc) {
    FNamespace.ScriptSpecialFolder(CSIDL_PERSONAL, "C:\\Docs");
    FNamespace.ScriptSpecialFolder(CSIDL_DESKTOPDIRECTORY, "C:\\Docs");
    // The second call with no value withdraws the folder scripted just above, so the lookup has to
    // fail as it does for one never scripted.
    FNamespace.ScriptSpecialFolder(CSIDL_DESKTOPDIRECTORY, std::nullopt);
    struct Case {
        int csidl;
        std::optional<std::string> item;
    };
    const Case cases[] = {
        {CSIDL_DESKTOP, ""},
        {CSIDL_PERSONAL, "C:\\Docs"},
        {CSIDL_DESKTOPDIRECTORY, std::nullopt},
        {CSIDL_FAVORITES, std::nullopt},
    };
    for (const Case& c : cases) {
        LPITEMIDLIST list = nullptr;
        const HRESULT status = SHGetSpecialFolderLocation(nullptr, c.csidl, &list);
        EXPECT_EQ(SUCCEEDED(status), c.item.has_value()) << c.csidl;
        if (c.item) {
            ASSERT_TRUE(list) << c.csidl;
            // The parsed temporary lives to the end of the whole statement, so its list is still
            // valid while it is compared.
            EXPECT_EQ(fake::ListItems(list), fake::ListItems(parsed(*c.item).get())) << c.csidl;
        } else {
            EXPECT_EQ(list, nullptr) << c.csidl;
        }
        // Runs for failed rows too, where the list is null. A list freed anywhere but in the
        // fake's allocator would show in the fixture's own checks.
        FreePidl(list);
    }
}

} // namespace
