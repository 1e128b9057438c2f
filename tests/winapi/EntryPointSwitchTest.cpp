// The switch behind the entry points with no namespace installed, and the host path's buffer on a
// namespace of the test's own.
#include "winapi/FileApi.h"
#include "winapi/Namespace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace shelltree {

namespace {

// A window that answers every message with 0.
HWND AnyWindow() {
    // HWND is a pointer to HWND__, so an object of a class derived from it serves as a window
    // handle.
    struct Window final : HWND__ {
        LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }
    };
    // Static, so the handle stays valid after the return and each call gives the same window.
    static Window window;
    return &window;
}

// A call before any namespace is installed is a fault of the program: it stops at once and says
// what to call, instead of answering as though the shell had failed.
TEST(EntryPointSwitchDeathTest, WithNoNamespaceEachEntryPointStopsAndSaysWhatToCall) {
    // The calls below stop the program only while nothing is installed, so a namespace left behind
    // by another test ends this one here.
    ASSERT_EQ(InstalledNamespace(), nullptr);
    // Each call passes arguments that are good enough to get past the argument checks. A bad one
    // would be answered with an error value and the expected stop would not come.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"SHGetMalloc",
         [] {
             IMalloc* malloc = nullptr;
             SHGetMalloc(&malloc);
         }},
        {"SHGetDesktopFolder",
         [] {
             IShellFolder* desktop = nullptr;
             SHGetDesktopFolder(&desktop);
         }},
        {"SHGetSpecialFolderLocation",
         [] {
             LPITEMIDLIST list = nullptr;
             SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &list);
         }},
        {"SHGetPathFromIDListA",
         [] {
             // A zeroed SHITEMID has a cb of 0, which is the mark that ends an item list, so its
             // address is a valid list without items.
             const SHITEMID empty{};
             char path[MAX_PATH + 1];
             SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(&empty), path);
         }},
        {"SHGetFileInfoA",
         [] {
             const SHITEMID empty{};
             // With SHGFI_PIDL the path parameter carries an item list, hence the cast.
             SHGetFileInfoA(reinterpret_cast<LPCSTR>(&empty), 0, nullptr, 0,
                            SHGFI_PIDL | SHGFI_SYSICONINDEX);
         }},
        {"GetFileAttributesA", [] { GetFileAttributesA("C:\\"); }},
        {"GetHostPathNameA", [] { GetHostPathNameA("C:\\", nullptr, 0); }},
        {"SHChangeNotifyRegister",
         [] {
             const SHITEMID empty{};
             const SHChangeNotifyEntry entry{reinterpret_cast<LPCITEMIDLIST>(&empty), FALSE};
             SHChangeNotifyRegister(AnyWindow(), SHCNE_ALLEVENTS, 0x8000, 1, &entry);
         }},
        {"SHChangeNotifyDeregister", [] { SHChangeNotifyDeregister(1); }},
    };
    // EXPECT_DEATH runs the call in a child process, so the loop goes on to the next entry point
    // after each stop. The text is a regular expression matched against the error output, which is
    // why the dot and the parentheses are escaped.
    for (const auto& [name, call] : calls)
        EXPECT_DEATH(call(), std::string(name) + ": no namespace is installed\\. Call "
                                                 "InstallPlatform\\(\\)")
            << name;
}

// Arguments are checked before a namespace is asked for, so these answer without one.
TEST(EntryPointSwitchTest, BadArgumentsAreAnsweredWithoutANamespace) {
    ASSERT_EQ(InstalledNamespace(), nullptr);
    EXPECT_EQ(SHGetMalloc(nullptr), E_POINTER);
    EXPECT_EQ(SHGetDesktopFolder(nullptr), E_POINTER);
    EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, nullptr), E_POINTER);
    // Starts with text in it, so that the emptying by the failed call can be seen.
    char path[4] = "abc";
    EXPECT_FALSE(SHGetPathFromIDListA(nullptr, path));
    EXPECT_STREQ(path, "") << "the path is emptied first";
    // The null pointer stands for a missing item list here, not a missing path, because of
    // SHGFI_PIDL.
    EXPECT_EQ(SHGetFileInfoA(nullptr, 0, nullptr, 0, SHGFI_PIDL), 0u);
    EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetHostPathNameA(nullptr, path, sizeof path), 0u);

    const SHITEMID empty{};
    // The first entry is good and the second has no list, so a count of 1 sees only good entries
    // and a count of 2 reaches the bad one.
    const SHChangeNotifyEntry entries[] = {{reinterpret_cast<LPCITEMIDLIST>(&empty), FALSE},
                                           {nullptr, FALSE}};
    HWND window = AnyWindow();
    // Each of these five calls has one bad argument among good ones, so a result of 0 can be put
    // down to that argument.
    EXPECT_EQ(SHChangeNotifyRegister(nullptr, SHCNE_ALLEVENTS, 0x8000, 1, entries), 0u);
    EXPECT_EQ(SHChangeNotifyRegister(window, 0, 0x8000, 1, entries), 0u) << "no kind asked for";
    EXPECT_EQ(SHChangeNotifyRegister(window, SHCNE_ALLEVENTS, 0x8000, 0, entries), 0u);
    EXPECT_EQ(SHChangeNotifyRegister(window, SHCNE_ALLEVENTS, 0x8000, 1, nullptr), 0u);
    EXPECT_EQ(SHChangeNotifyRegister(window, SHCNE_ALLEVENTS, 0x8000, 2, entries), 0u)
        << "an entry without a list";
    // 0 is what a refused registration returns, so it must not name a registration.
    EXPECT_FALSE(SHChangeNotifyDeregister(0));
}

// Answers host paths only: "C:\docs" is "/home/ann/docs", "C:\empty" an empty text.
class HostPathsOnly final : public INamespace {
public:
    HRESULT GetMalloc(IMalloc**) override { return E_NOTIMPL; }
    HRESULT GetDesktopFolder(IShellFolder**) override { return E_NOTIMPL; }
    HRESULT GetSpecialFolderLocation(HWND, int, LPITEMIDLIST*) override { return E_NOTIMPL; }
    BOOL GetPathFromIDList(LPCITEMIDLIST, LPSTR) override { return FALSE; }
    BOOL GetPathFromIDListEx(LPCITEMIDLIST, LPWSTR, DWORD, GPFIDL_FLAGS) override { return FALSE; }
    DWORD_PTR GetFileInfo(LPCSTR, DWORD, SHFILEINFOA*, UINT, UINT) override { return 0; }
    DWORD GetFileAttributes(LPCSTR) override { return INVALID_FILE_ATTRIBUTES; }
    BOOL GetHostPathName(LPCSTR lpszPath, std::string& hostPath) override {
        if (std::strcmp(lpszPath, "C:\\docs") == 0)
            hostPath = "/home/ann/docs";
        else if (std::strcmp(lpszPath, "C:\\empty") != 0)
            return FALSE;
        // For "C:\empty" this reports success without writing hostPath, which lets the test tell
        // an empty answer from a refusal.
        return TRUE;
    }
    ULONG ChangeNotifyRegister(HWND, LONG, UINT, int, const SHChangeNotifyEntry*) override {
        return 0;
    }
    BOOL ChangeNotifyDeregister(ULONG) override { return FALSE; }
};

// The answer has two meanings. When the path is copied it is the length without the NUL; when
// there is too little room it is the size needed with the NUL. "/home/ann/docs" has 14 characters,
// so a room of 15 answers 14 and a room of 14 answers 15. A caller knows the path was copied when
// the answer is neither 0 nor above the room it gave.
TEST(EntryPointSwitchTest, AHostPathIsCopiedOnlyWhenItFitsAndElseAsksForTheRoomItNeeds) {
    HostPathsOnly ns;
    const ScopedNamespace installed(ns);
    const DWORD length = std::strlen("/home/ann/docs");
    struct Case {
        const char* name;
        const char* path;
        DWORD room;
        DWORD answer;
        const char* buffer; // what the buffer holds after the call, from "untouched"
    };
    const Case cases[] = {
        {"fits", "C:\\docs", 64, length, "/home/ann/docs"},
        {"fits exactly", "C:\\docs", length + 1, length, "/home/ann/docs"},
        {"no room for the NUL", "C:\\docs", length, length + 1, "untouched"},
        {"asked for the size", "C:\\docs", 0, length + 1, "untouched"},
        {"names nothing", "C:\\nothing", 64, 0, "untouched"},
        {"an empty host path names nothing", "C:\\empty", 64, 0, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled anew for each case, so that a write by a call that should leave it alone shows
        // up.
        char buffer[64] = "untouched";
        EXPECT_EQ(GetHostPathNameA(c.path, buffer, c.room), c.answer);
        EXPECT_STREQ(buffer, c.buffer);
    }
    // The stated room of 64 is ignored when there is no buffer, and the answer is the size needed,
    // 15.
    EXPECT_EQ(GetHostPathNameA("C:\\docs", nullptr, 64), length + 1) << "a null buffer has no room";
}

} // namespace

} // namespace shelltree
