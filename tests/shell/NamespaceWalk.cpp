// Walks a fixture tree through the Windows-style surface alone, as the tree control does. The
// drive map comes from SHELLTREE_DRIVES in the environment; the fixture is made under C:.
#include "winapi/ComPtr.h"
#include "winapi/CommCtrl.h"
#include "winapi/ShlObj.h"
#include "winapi/TextConv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace shelltree {

namespace {

// Lists handed out by the shell and lists built by append are both freed through this allocator.
IMalloc* allocator() {
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    return malloc;
}

// Returns the items without the zero count that ends the list. Each count includes its own two
// bytes, so adding it leads to the next item: 3, 0, x, 0, 0 gives the first three bytes. The list
// must be well formed, as nothing else bounds the walk.
std::string listBytes(LPCITEMIDLIST list) {
    const auto* start = reinterpret_cast<const char*>(list);
    const char* at = start;
    WORD count;
    // Items may have odd lengths, so a count can lie at an odd address and is copied out instead
    // of being read in place.
    while (std::memcpy(&count, at, 2), count != 0)
        at += count;
    return std::string(start, at);
}

// Joins the items of both lists under a single terminator: 5 and 7 bytes of items need a block of
// 14. The caller frees the result with allocator().
LPITEMIDLIST append(LPCITEMIDLIST parent, LPCITEMIDLIST child) {
    const std::string bytes = listBytes(parent) + listBytes(child);
    auto* list = static_cast<char*>(allocator()->Alloc(bytes.size() + 2));
    std::memcpy(list, bytes.data(), bytes.size());
    list[bytes.size()] = list[bytes.size() + 1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(list);
}

std::string displayName(IShellFolder* folder, LPCITEMIDLIST list) {
    STRRET name{};
    folder->GetDisplayNameOf(list, SHGDN_NORMAL, &name);
    // The offset counts from the first byte of the whole list, even when the name belongs to its
    // last item.
    if (name.uType == STRRET_OFFSET)
        return reinterpret_cast<const char*>(list) + name.uOffset;
    return name.uType == STRRET_CSTR ? name.cStr : "<wide>";
}

std::string pathOf(LPCITEMIDLIST list) {
    char path[MAX_PATH + 1];
    SHGetPathFromIDListA(list, path);
    return path;
}

// Gives the icon's name instead of its index, so that results from different image lists can be
// compared. The flags must include SHGFI_PIDL, since the path argument carries a list, and
// SHGFI_SYSICONINDEX, which makes the return value the image list.
std::string iconOf(LPCITEMIDLIST list, UINT flags, HIMAGELIST* imageList = nullptr) {
    SHFILEINFOA info{};
    const auto handle = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA(reinterpret_cast<LPCSTR>(list), 0, &info, sizeof info, flags));
    if (imageList)
        *imageList = handle;
    return ImageList_GetIconName(handle, info.iIcon);
}

// C:'s directory from the setting "C=/dir;...".
std::string driveCDirectory() {
    // C: has to be the first entry: "C=/x;D=/y" gives "/x", while "D=/y;C=/x" gives an empty
    // string. Without a semicolon the whole rest is the directory.
    const char* setting = std::getenv("SHELLTREE_DRIVES");
    if (!setting || std::strncmp(setting, "C=", 2) != 0)
        return {};
    const std::string value = setting + 2;
    return value.substr(0, value.find(';'));
}

// Called by nftw for each entry; a nonzero result, as from a failed remove, stops the walk.
int removeEntry(const char* path, const struct stat*, int, FTW*) {
    return remove(path);
}

void makeFixture(const std::string& root) {
    // Erases whatever the C: directory held before, so the setting must name a directory that may
    // be lost. FTW_DEPTH visits contents before their directory, which remove needs empty, and
    // FTW_PHYS keeps the walk from following symbolic links.
    nftw(root.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    // Parents come before their children, and the empty string makes the root itself. mkdir fails
    // on an existing directory, so leftovers of an earlier run show up here.
    for (const char* dir : {"", "/docs", "/docs/sub", "/docs/sub/deeper", "/music", "/.config"})
        ASSERT_EQ(mkdir((root + dir).c_str(), 0755), 0) << dir;
    for (const char* file : {"/docs/report 10.txt", "/docs/report 2.txt", "/readme.md"})
        close(open((root + file).c_str(), O_CREAT | O_WRONLY, 0644));
}

class NamespaceWalk : public ::testing::Test {
protected:
    void SetUp() override {
        root = driveCDirectory();
        // Ends the setup before makeFixture, which with an empty root would create "/docs" and the
        // rest at the top of the host's file system.
        ASSERT_FALSE(root.empty()) << "SHELLTREE_DRIVES must map C:";
        makeFixture(root);
        ASSERT_EQ(SHGetDesktopFolder(desktop.put()), S_OK);
    }
    void TearDown() override { nftw(root.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }

    // Returns a list that starts at the desktop and that the caller must free.
    LPITEMIDLIST parse(const char* path) {
        std::u16string wide = AnsiToWide(path);
        LPITEMIDLIST list = nullptr;
        ULONG eaten = 0;
        EXPECT_EQ(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), &eaten, &list, nullptr),
                  S_OK)
            << path;
        return list;
    }

    std::string root;
    ComPtr<IShellFolder> desktop;
};

TEST_F(NamespaceWalk, ParsesListsNamesSortsAndMapsBack) {
    LPITEMIDLIST docs = parse("C:\\docs\\");
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(pathOf(docs), "C:\\docs");
    EXPECT_EQ(displayName(desktop.get(), docs), "docs");

    ComPtr<IShellFolder> folder;
    desktop->BindToObject(docs, nullptr, IID_IShellFolder, folder.putVoid());
    ASSERT_TRUE(folder);
    ComPtr<IEnumIDList> enumerator;
    ASSERT_TRUE(SUCCEEDED(
        folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, enumerator.put())));
    std::vector<LPITEMIDLIST> items;
    LPITEMIDLIST item = nullptr;
    ULONG fetched = 0;
    while (enumerator->Next(1, &item, &fetched) == S_OK)
        items.push_back(item);
    // CompareIDs reports "less" as 0xFFFF, so a test for a negative value would never hold.
    std::sort(items.begin(), items.end(), [&](LPITEMIDLIST a, LPITEMIDLIST b) {
        return folder->CompareIDs(0, a, b) == 0xFFFF;
    });
    std::vector<std::string> names;
    for (LPITEMIDLIST child : items)
        names.push_back(displayName(folder.get(), child));
    EXPECT_EQ(names, (std::vector<std::string>{"sub", "report 2.txt", "report 10.txt"}));

    for (LPITEMIDLIST child : items) {
        const std::string name = displayName(folder.get(), child);
        SCOPED_TRACE(name);
        // On input the bits say which attributes are asked for, on return which of them hold. Only
        // "sub" has a folder inside, so the files clear the bit.
        SFGAOF attributes = SFGAO_HASSUBFOLDER;
        folder->GetAttributesOf(1, const_cast<LPCITEMIDLIST*>(&child), &attributes);
        EXPECT_EQ(attributes, name == "sub" ? SFGAO_HASSUBFOLDER : 0);

        ComPtr<IShellFolder> bound;
        folder->BindToObject(child, nullptr, IID_IShellFolder, bound.putVoid());
        EXPECT_EQ(bound != nullptr, name == "sub");

        // The child is relative to docs, but paths and icons are looked up from the desktop and
        // need the full list.
        LPITEMIDLIST absolute = append(docs, child);
        EXPECT_EQ(pathOf(absolute), "C:\\docs\\" + name);
        LPITEMIDLIST again = parse(pathOf(absolute).c_str());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(listBytes(again), listBytes(absolute)); // byte for byte

        HIMAGELIST large = nullptr, small = nullptr;
        const std::string closed = iconOf(absolute, SHGFI_SYSICONINDEX | SHGFI_PIDL, &large);
        // The open flag changes the icon of a folder only; a file keeps the same one.
        const std::string open = iconOf(absolute, SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_OPENICON);
        EXPECT_EQ(iconOf(absolute, SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON, &small),
                  closed);
        EXPECT_EQ(closed, name == "sub" ? "folder" : "text-plain");
        EXPECT_EQ(open, name == "sub" ? "folder-open" : "text-plain");
        EXPECT_NE(large, nullptr);
        // Small and large icons live in separate image lists, although the icon's name is the same
        // in both.
        EXPECT_NE(small, large);
        EXPECT_EQ(ImageList_GetIconSize(small), 16);

        allocator()->Free(again);
        allocator()->Free(absolute);
    }
    for (LPITEMIDLIST child : items)
        allocator()->Free(child);

    // Asked of the desktop with a list of several levels, the attributes are those of the last
    // item, docs, which contains sub.
    SFGAOF attributes = SFGAO_HASSUBFOLDER | SFGAO_FOLDER;
    LPCITEMIDLIST docsList = docs;
    desktop->GetAttributesOf(1, &docsList, &attributes);
    EXPECT_EQ(attributes, SFGAO_HASSUBFOLDER | SFGAO_FOLDER);
    allocator()->Free(docs);
}

TEST_F(NamespaceWalk, ShowsTheDriveUnderComputer) {
    LPITEMIDLIST computer = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer), S_OK);
    EXPECT_EQ(displayName(desktop.get(), computer), "Computer");
    // Computer is virtual and has no path, which shows as an empty string.
    EXPECT_EQ(pathOf(computer), "");
    ComPtr<IShellFolder> folder;
    desktop->BindToObject(computer, nullptr, IID_IShellFolder, folder.putVoid());
    ASSERT_TRUE(folder);
    ComPtr<IEnumIDList> enumerator;
    ASSERT_TRUE(SUCCEEDED(folder->EnumObjects(nullptr, SHCONTF_FOLDERS, enumerator.put())));
    LPITEMIDLIST drive = nullptr;
    ASSERT_EQ(enumerator->Next(1, &drive, nullptr), S_OK);
    LPITEMIDLIST absolute = append(computer, drive);
    EXPECT_EQ(pathOf(absolute), "C:\\");
    const std::string name = displayName(folder.get(), drive);
    // The label before the letter depends on the fixture's directory, so only the last four
    // characters are fixed.
    EXPECT_EQ(name.substr(name.size() - 4), "(C:)");
    EXPECT_EQ(iconOf(absolute, SHGFI_SYSICONINDEX | SHGFI_PIDL), "drive-harddisk");
    // The lower-case letter must give the same bytes as the enumerated drive, whose item holds it
    // in upper case.
    LPITEMIDLIST parsed = parse("c:\\");
    EXPECT_EQ(listBytes(parsed), listBytes(absolute));
    LPITEMIDLIST none = nullptr;
    // The test expects C: to be the only drive, so the setting must map no other.
    EXPECT_EQ(enumerator->Next(1, &none, nullptr), S_FALSE);
    for (LPITEMIDLIST list : {computer, drive, absolute, parsed})
        allocator()->Free(list);
}

} // namespace

} // namespace shelltree
