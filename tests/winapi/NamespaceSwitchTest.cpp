// The namespace switch: every entry point asks the installed namespace, a scoped install puts back
// the one before, and lists go back to the allocator they came from.
#include "winapi/Namespace.h"

#include "shell/RealNamespace.h"
#include "shell/items/ShellAllocator.h"
#include "support/FakeNamespace.h"
#include "support/ItemLists.h"
#include "support/LeakCheckedTest.h"
#include "support/ShellCalls.h"
#include "winapi/FileApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace shelltree {

using support::Desktop;
using support::FakeNamespace;
using support::InstalledAllocator;
using support::ListItems;
using support::MakeList;
using support::NamedItem;
using support::OwnedList;

namespace {

class NamespaceSwitchTest : public support::LeakCheckedTest {};

// Runs the same calls twice, with the fake installed and without it. Two things tell who answered:
// the value that comes back, which only the fake was scripted to give, and the number of calls
// that reached the real namespace.
TEST_F(NamespaceSwitchTest, EveryEntryPointAsksTheInstalledNamespaceAndOnlyItsOwn) {
    FakeNamespace ns;
    ns.Desktop().AddFolder("Docs");
    ns.ScriptSpecialFolder(CSIDL_PERSONAL, "Docs");
    ns.ScriptPath("Docs", "C:\\Docs");
    // The call below asks for no open icon, so 7 is the index to come back, not 8.
    ns.ScriptIcon("Docs", {.index = 7, .openIndex = 8});
    ns.ScriptFileAttributes("Q:\\only-in-the-fake", FILE_ATTRIBUTE_DIRECTORY);
    ns.ScriptHostPath("Q:\\only-in-the-fake", "/fake/host");
    // Each makes one entry-point call and tells whether the fake answered it; docs is a list of
    // the installed allocator, which lists handed out go back to.
    using Call = std::function<bool(LPCITEMIDLIST docs, IMalloc * allocator)>;
    const std::vector<std::pair<const char*, Call>> calls = {
        {"SHGetMalloc",
         [&](LPCITEMIDLIST, IMalloc*) { return InstalledAllocator().get() == &ns.Allocator(); }},
        {"SHGetDesktopFolder",
         [&](LPCITEMIDLIST, IMalloc*) { return Desktop().get() == &ns.Desktop(); }},
        {"SHGetSpecialFolderLocation",
         [](LPCITEMIDLIST docs, IMalloc* allocator) {
             // Starts as null so that a failed call counts as not answered by the fake instead of
             // comparing a stray pointer. IMalloc's Free accepts null, so the list can be freed in
             // either case.
             LPITEMIDLIST list = nullptr;
             SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &list);
             // Compared item by item, because the list handed out is a block of its own and its
             // address says nothing.
             const bool fake = list && ListItems(list) == ListItems(docs);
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
             // With SHGFI_SYSICONINDEX the return value is the handle of the image list, and the
             // index in it comes back in info.
             const DWORD_PTR images =
                 SHGetFileInfoA(reinterpret_cast<LPCSTR>(docs), 0, &info, sizeof info,
                                SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
             return images == reinterpret_cast<DWORD_PTR>(ns.ImageList(true)) && info.iIcon == 7;
         }},
        {"GetFileAttributesA",
         [](LPCITEMIDLIST, IMalloc*) {
             return GetFileAttributesA("Q:\\only-in-the-fake") == FILE_ATTRIBUTE_DIRECTORY;
         }},
        {"GetHostPathNameA",
         [](LPCITEMIDLIST, IMalloc*) {
             char host[32];
             // "/fake/host" has 10 characters; the NUL is not counted when the path was copied.
             return GetHostPathNameA("Q:\\only-in-the-fake", host, sizeof host) == 10 &&
                    std::string(host) == "/fake/host";
         }},
    };
    // The list and the allocator are obtained in here, after the caller has set up the namespace,
    // so both belong to the one being tested and the lists it hands out are freed where they came
    // from.
    const auto askAll = [&](bool fakeInstalled) {
        const OwnedList docs = MakeList({NamedItem("Docs")});
        const ComPtr<IMalloc> allocator = InstalledAllocator();
        for (const auto& [name, answeredByFake] : calls) {
            // Read just before each call, so the setup above and earlier calls do not count. The
            // difference must be 0 with the fake and exactly 1 without it, so an entry point that
            // went through a second one would show.
            const std::size_t realCalls = shell::RealEntryPointCalls();
            EXPECT_EQ(answeredByFake(docs.get(), allocator.get()), fakeInstalled) << name;
            EXPECT_EQ(shell::RealEntryPointCalls() - realCalls, fakeInstalled ? 0u : 1u) << name;
        }
    };
    {
        const ScopedNamespace installed(ns);
        askAll(true);
    }
    // The test's own list and the one from SHGetSpecialFolderLocation must both have gone back to
    // the fake by now.
    EXPECT_EQ(ns.Allocator().LiveBlocks(), 0u);
    // The fake still exists but is no longer installed, so none of the calls may reach it.
    askAll(false);
}

TEST_F(NamespaceSwitchTest, AScopedInstallPutsBackTheNamespaceBeforeIt) {
    FakeNamespace outer;
    FakeNamespace inner;
    const ScopedNamespace outerInstalled(outer);
    {
        // The two fakes have different desktop objects, so the address alone tells which one is
        // installed. The inner install has to end before the outer one, which the block ensures.
        const ScopedNamespace innerInstalled(inner);
        EXPECT_EQ(Desktop().get(), &inner.Desktop());
    }
    EXPECT_EQ(Desktop().get(), &outer.Desktop());
}

// A test list is freed through the allocator installed when it was taken over.
TEST_F(NamespaceSwitchTest, AListFromBeforeAnInstallGoesBackToItsOwnAllocator) {
    FakeNamespace ns;
    // Made before the install, so it does not count among the fake's blocks: with both lists alive
    // the fake has 1, the list of "b".
    OwnedList before = MakeList({NamedItem("a")});
    const ScopedNamespace installed(ns);
    OwnedList during = MakeList({NamedItem("b")});
    EXPECT_EQ(ns.Allocator().LiveBlocks(), 1u);
    before.reset();
    during.reset();
    EXPECT_EQ(ns.Allocator().LiveBlocks(), 0u);
    // Had the first list been freed through the allocator installed at that moment, it would be
    // counted here.
    EXPECT_EQ(ns.Allocator().MisroutedFrees(), 0);
}

// Freed into the wrong allocator, a list is neither lost nor freed twice, and the fault shows.
TEST_F(NamespaceSwitchTest, AListFreedIntoTheWrongAllocatorShowsWithoutHarm) {
    FakeNamespace ns;
    // Two bytes are the size of a list without items, just its closing count.
    void* realBlock = shell::ProcessAllocator().Alloc(2);
    const ScopedNamespace installed(ns);
    // The installed allocator is the fake's by now, and it did not hand out this block.
    InstalledAllocator()->Free(realBlock);
    EXPECT_EQ(ns.Allocator().MisroutedFrees(), 1);

    void* fakeBlock = InstalledAllocator()->Alloc(2);
    shell::ProcessAllocator().Free(fakeBlock);
    // The fake still counts its block as live, because the free went to the process allocator and
    // never reached it.
    EXPECT_EQ(ns.Allocator().LiveBlocks(), 1u);
}

} // namespace

} // namespace shelltree
