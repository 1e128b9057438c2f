/*
 * Holds EnumObjects to one contract over five folders, four that can list and one whose directory
 * is removed once it is bound. Each is called with no slot at all, then with a slot that already
 * holds a junk pointer, so that a slot left untouched can be told from one that was cleared.
 */
#include "support/OnFixtureDrive.h"

#include <unistd.h>

namespace shelltree {

namespace {

using namespace support;

class FolderBaseTest : public OnDriveFolder {
protected:
    ComPtr<IShellFolder> special(int csidl) {
        const Located located = Locate(csidl);
        EXPECT_EQ(located.status, S_OK) << csidl;
        return Bind(desktop.get(), located.list.get());
    }
};

// Every folder kind lists through the base: a null slot is refused, the slot is cleared before
// anything can fail, and a failed listing hands over nothing.
TEST_F(FolderBaseTest, EveryFolderKindChecksAndClearsTheEnumeratorSlotBeforeListing) {
    tree.AddDir("gone/inner");
    const Parsed gone = Parse(desktop.get(), "C:\\gone");
    ASSERT_TRUE(gone.list);
    // The bind comes before the rmdir calls, so that the listing is what fails and not the bind.
    // "inner" goes first because rmdir takes only empty directories.
    const ComPtr<IShellFolder> vanished = Bind(desktop.get(), gone.list.get());
    ASSERT_EQ(rmdir(tree.Path("gone/inner").c_str()), 0);
    ASSERT_EQ(rmdir(tree.Path("gone").c_str()), 0);
    const struct {
        const char* name;
        ComPtr<IShellFolder> folder;
        bool lists;
    } cases[] = {
        {"the desktop", desktop, true},
        {"Computer", special(CSIDL_DRIVES), true},
        {"a drive", folder, true},
        {"a virtual folder", special(CSIDL_CONTROLS), true},
        {"a directory that has gone", vanished, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.folder);
        EXPECT_EQ(c.folder->EnumObjects(nullptr, SHCONTF_FOLDERS, nullptr), E_POINTER);
        int unrelated = 0;
        IEnumIDList* slot = reinterpret_cast<IEnumIDList*>(&unrelated); // must be overwritten
        const HRESULT status = c.folder->EnumObjects(nullptr, SHCONTF_FOLDERS, &slot);
        // A slot still holding the junk address is replaced by null, or the smart pointer would
        // release an int as if it were an object.
        const ComPtr<IEnumIDList> enumerator = ComPtr<IEnumIDList>::adopt(
            slot == reinterpret_cast<IEnumIDList*>(&unrelated) ? nullptr : slot);
        EXPECT_NE(slot, reinterpret_cast<IEnumIDList*>(&unrelated));
        EXPECT_EQ(SUCCEEDED(status), c.lists) << status;
        EXPECT_EQ(enumerator != nullptr, c.lists);
    }
}

} // namespace

} // namespace shelltree
