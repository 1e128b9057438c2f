/*
 * Exercises the ways a caller obtains shell objects and lists: special folder locations, binding
 * and enumeration. Besides the results, the tests check what a failed call leaves in its output
 * pointer and how many references a new object carries. Output pointers are preset to a non-null
 * dummy, so a null afterwards proves that the call wrote it.
 */
#include "shell/items/ItemIdList.h"
#include "support/OnFixtureDrive.h"

namespace shelltree {

namespace {

using namespace support;

class EntryPointsTest : public OnFixtureDrive {};

TEST_F(EntryPointsTest, LocatesTheDesktopAndComputerAndNoNumberOutsideTheTable) {
    Parsed drive = Parse(desktop.get(), "C:\\");
    // The range runs past both ends of the table, so numbers below and above the known folders are
    // tried too.
    for (int csidl = -1; csidl <= 0x30; ++csidl) {
        SCOPED_TRACE(csidl);
        LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(0x1);
        const HRESULT status = SHGetSpecialFolderLocation(nullptr, csidl, &list);
        // Only a successful call hands over a list to free; after a failure the pointer may still
        // be the dummy 0x1, which must never reach the deleter.
        OwnedList owned(status == S_OK ? list : nullptr);
        if (csidl == CSIDL_DESKTOP) {
            ASSERT_EQ(status, S_OK);
            // The desktop is the root of the namespace, so its list has no items, yet it is still
            // a list and not null.
            EXPECT_EQ(shell::ItemCount(list), 0u);
        } else if (csidl == CSIDL_DRIVES) {
            ASSERT_EQ(status, S_OK);
            ASSERT_EQ(shell::ItemCount(list), 1u);
            // The very item that starts every parsed path.
            EXPECT_EQ(ListBytes(list),
                      ListBytes(drive.list.get()).substr(0, ListBytes(list).size()));
        } else if (csidl == CSIDL_SENDTO || csidl < CSIDL_PROGRAMS ||
                   (csidl > CSIDL_STARTMENU && csidl < CSIDL_DESKTOPDIRECTORY) ||
                   csidl > CSIDL_TEMPLATES) {
            // The other special folders depend on the environment (tests/shell/desktop).
            EXPECT_EQ(status, E_FAIL);
            EXPECT_EQ(list, nullptr);
        }
    }
    EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, nullptr), E_POINTER);
}

TEST_F(EntryPointsTest, BindsFoldersOnlyAndWalksLevels) {
    tree.AddDir("a");
    tree.AddDir("a/b");
    tree.AddFile("a/b/file");
    Parsed deep = Parse(desktop.get(), "C:\\a\\b");
    // The list holds several items, so one call on the desktop has to walk Computer, the drive, a
    // and b.
    ComPtr<IShellFolder> b = Bind(desktop.get(), deep.list.get());
    ASSERT_TRUE(b);
    Listing listing = Enumerate(b.get(), SHCONTF_NONFOLDERS);
    EXPECT_EQ(Names(b.get(), listing.items), std::vector<std::string>{"file"});

    Parsed file = Parse(desktop.get(), "C:\\a\\b\\file");
    const Located empty = Locate(CSIDL_DESKTOP);
    // Each row is one item padded with zeros: a two-byte count that includes itself, then the
    // data, then the zero count that ends the list. In the row that starts with 5, the item ends
    // right after 'b', so the zeros that follow belong to the terminator and not to the name.
    const unsigned char forged[][9] = {
        {7, 0, 0x31, '.', '.', 0, 0, 0, 0}, // ".." with one byte too many
        {6, 0, 0x31, '.', '.', 0, 0, 0, 0}, // ".."
        {6, 0, 0x31, 'a', '/', 0, 0, 0, 0},
        {5, 0, 0x31, 'a', 'b', 0, 0, 0, 0}, // no NUL inside the item
        {4, 0, 0x02, 'c', 0, 0, 0, 0, 0},   // a drive letter in lower case
    };
    // A file is a valid item but no folder, and an empty list names no item below the desktop to
    // bind to.
    std::vector<LPCITEMIDLIST> refused = {file.list.get(), empty.list.get(), nullptr};
    for (const auto& bytes : forged)
        refused.push_back(reinterpret_cast<LPCITEMIDLIST>(bytes));
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_TRUE(FAILED(desktop->BindToObject(refused[i], nullptr, IID_IShellFolder, &out)));
        EXPECT_EQ(out, nullptr);
    }
    void* out = reinterpret_cast<void*>(0x1);
    // Here the list is good and only the requested interface is wrong, which has its own error
    // code.
    EXPECT_EQ(desktop->BindToObject(deep.list.get(), nullptr, IID_IEnumIDList, &out),
              E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

// Each object comes with the caller's one reference: releasing it once ends it, and no object is
// kept alive or released early by its maker.
TEST_F(EntryPointsTest, EveryObjectHandedOutHoldsOnlyTheCallersReference) {
    tree.AddDir("a");
    tree.AddDir("a/b");
    const Located computer = Locate(CSIDL_DRIVES);
    const Parsed drive = Parse(desktop.get(), "C:\\");
    const Parsed deep = Parse(desktop.get(), "C:\\a\\b");
    // Raw pointers, because the test gives up the last reference itself and reads the count from
    // each call.
    std::vector<std::pair<const char*, IUnknown*>> objects;
    IShellFolder* fresh = nullptr;
    SHGetDesktopFolder(&fresh);
    objects.emplace_back("desktop", fresh);
    for (const auto& [what, list] :
         {std::pair{"Computer", computer.list.get()}, std::pair{"drive", drive.list.get()},
          std::pair{"folder two levels down", deep.list.get()}}) {
        IShellFolder* bound = nullptr;
        ASSERT_EQ(desktop->BindToObject(list, nullptr, IID_IShellFolder,
                                        reinterpret_cast<void**>(&bound)),
                  S_OK);
        objects.emplace_back(what, bound);
        IEnumIDList* enumerator = nullptr;
        ASSERT_EQ(bound->EnumObjects(nullptr, SHCONTF_FOLDERS, &enumerator), S_OK);
        objects.emplace_back("enumerator", enumerator);
        IEnumIDList* clone = nullptr;
        ASSERT_EQ(enumerator->Clone(&clone), S_OK);
        objects.emplace_back("clone", clone);
        IUnknown* unknown = nullptr;
        ASSERT_EQ(bound->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
        // QueryInterface added the second reference, so 1 remains. The enumerator and its clone
        // are still alive here, which shows that neither holds a counted reference to the folder.
        EXPECT_EQ(unknown->Release(), 1u) << what;
    }
    IEnumIDList* top = nullptr;
    ASSERT_EQ(desktop->EnumObjects(nullptr, SHCONTF_FOLDERS, &top), S_OK);
    objects.emplace_back("desktop enumerator", top);
    // Objects are released in the order they were made, so a folder ends before its enumerators;
    // each count must reach 0 regardless.
    for (const auto& [what, object] : objects) {
        SCOPED_TRACE(what);
        EXPECT_EQ(object->AddRef(), 2u);
        EXPECT_EQ(object->Release(), 1u);
        EXPECT_EQ(object->Release(), 0u);
    }
}

} // namespace

} // namespace shelltree
