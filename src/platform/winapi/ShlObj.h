// The shell namespace surface: item ID lists, folder and enumerator interfaces, and the SH* entry
// points. The entry points ask the installed namespace (winapi/Namespace.h), by default the one in
// src/platform/shell.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/winapi/Unknown.h"
#include "ShellTree/winapi/Window.h"

#include <cstddef>

// One item of an item ID list: a 16-bit count that counts itself, then count - 2 bytes private to
// the folder that issued it. Items follow each other unaligned; a zero count ends the list.
#pragma pack(push, 1)

namespace shelltree {

struct SHELLTREE_EXPORT SHITEMID {
    WORD cb;
    BYTE abID[1];
};
struct SHELLTREE_EXPORT ITEMIDLIST {
    SHITEMID mkid;
};
#pragma pack(pop)

using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PItemIDList = ITEMIDLIST*;

// A display name as the folder delivers it: a 32-bit kind and 260 bytes whose meaning depends on
// it.
enum : UINT { STRRET_WSTR = 0, STRRET_OFFSET = 1, STRRET_CSTR = 2 };
#pragma pack(push, 4)
struct SHELLTREE_EXPORT STRRET {
    UINT uType;
    union {
        LPWSTR pOleStr;
        UINT uOffset;
        char cStr[MAX_PATH];
    };
};
#pragma pack(pop)
static_assert(sizeof(STRRET) == 4 + MAX_PATH);
static_assert(offsetof(STRRET, cStr) == 4);

// Icon handles are 32-bit values, which keeps SHFILEINFOA at its published 352 bytes.
using HICON = DWORD;
struct SHELLTREE_EXPORT SHFILEINFOA {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    CHAR szDisplayName[MAX_PATH];
    CHAR szTypeName[80];
};
static_assert(sizeof(SHFILEINFOA) == 352);

using SHCONTF = DWORD;
inline constexpr SHCONTF SHCONTF_FOLDERS = 0x20;
inline constexpr SHCONTF SHCONTF_NONFOLDERS = 0x40;
inline constexpr SHCONTF SHCONTF_INCLUDEHIDDEN = 0x80;

using SFGAOF = ULONG;
inline constexpr SFGAOF SFGAO_CANCOPY = 0x1;
inline constexpr SFGAOF SFGAO_CANMOVE = 0x2;
inline constexpr SFGAOF SFGAO_CANLINK = 0x4;
inline constexpr SFGAOF SFGAO_CANRENAME = 0x10;
inline constexpr SFGAOF SFGAO_CANDELETE = 0x20;
inline constexpr SFGAOF SFGAO_LINK = 0x10000;
inline constexpr SFGAOF SFGAO_SHARE = 0x20000;
inline constexpr SFGAOF SFGAO_READONLY = 0x40000;
inline constexpr SFGAOF SFGAO_HIDDEN = 0x80000;
inline constexpr SFGAOF SFGAO_STREAM = 0x400000;
inline constexpr SFGAOF SFGAO_REMOVABLE = 0x2000000;
inline constexpr SFGAOF SFGAO_BROWSABLE = 0x8000000;
inline constexpr SFGAOF SFGAO_FILESYSANCESTOR = 0x10000000;
inline constexpr SFGAOF SFGAO_FOLDER = 0x20000000;
inline constexpr SFGAOF SFGAO_FILESYSTEM = 0x40000000;
inline constexpr SFGAOF SFGAO_HASSUBFOLDER = 0x80000000;

using SHGDNF = DWORD;
inline constexpr SHGDNF SHGDN_NORMAL = 0x0;
inline constexpr SHGDNF SHGDN_INFOLDER = 0x1;
inline constexpr SHGDNF SHGDN_FOREDITING = 0x1000;
inline constexpr SHGDNF SHGDN_FORADDRESSBAR = 0x4000;
inline constexpr SHGDNF SHGDN_FORPARSING = 0x8000;

inline constexpr UINT SHGFI_LARGEICON = 0x0;
inline constexpr UINT SHGFI_SMALLICON = 0x1;
inline constexpr UINT SHGFI_OPENICON = 0x2;
inline constexpr UINT SHGFI_PIDL = 0x8;
inline constexpr UINT SHGFI_DISPLAYNAME = 0x200;
inline constexpr UINT SHGFI_TYPENAME = 0x400;
inline constexpr UINT SHGFI_ATTRIBUTES = 0x800;
inline constexpr UINT SHGFI_SYSICONINDEX = 0x4000;

inline constexpr int CSIDL_DESKTOP = 0;
inline constexpr int CSIDL_PROGRAMS = 2;
inline constexpr int CSIDL_CONTROLS = 3;
inline constexpr int CSIDL_PRINTERS = 4;
inline constexpr int CSIDL_PERSONAL = 5;
inline constexpr int CSIDL_FAVORITES = 6;
inline constexpr int CSIDL_STARTUP = 7;
inline constexpr int CSIDL_RECENT = 8;
inline constexpr int CSIDL_SENDTO = 9;
inline constexpr int CSIDL_BITBUCKET = 10;
inline constexpr int CSIDL_STARTMENU = 11;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 16;
inline constexpr int CSIDL_DRIVES = 17;
inline constexpr int CSIDL_NETWORK = 18;
inline constexpr int CSIDL_NETHOOD = 19;
inline constexpr int CSIDL_FONTS = 20;
inline constexpr int CSIDL_TEMPLATES = 21;

class SHELLTREE_EXPORT IEnumIDList : public IUnknown {
public:
    // Slot 3. Hands over up to celt new single-item lists, owned by the caller.
    virtual HRESULT Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) = 0;
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumIDList** ppenum) = 0;

protected:
    ~IEnumIDList() = default;
};

class SHELLTREE_EXPORT IShellFolder : public IUnknown {
public:
    virtual HRESULT ParseDisplayName(HWND hwnd, IBindCtx* pbc, LPWSTR pszDisplayName,
                                     ULONG* pchEaten, LPITEMIDLIST* ppidl,
                                     ULONG* pdwAttributes) = 0;                         // 3
    virtual HRESULT EnumObjects(HWND hwnd, SHCONTF grfFlags, IEnumIDList** ppenum) = 0; // 4
    virtual HRESULT BindToObject(LPCITEMIDLIST pidl, IBindCtx* pbc, REFIID riid,
                                 void** ppv) = 0; // 5
    virtual HRESULT BindToStorage(LPCITEMIDLIST pidl, IBindCtx* pbc, REFIID riid,
                                  void** ppv) = 0;                                           // 6
    virtual HRESULT CompareIDs(LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) = 0; // 7
    virtual HRESULT CreateViewObject(HWND hwndOwner, REFIID riid, void** ppv) = 0;           // 8
    virtual HRESULT GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, SFGAOF* rgfInOut) = 0;  // 9
    virtual HRESULT GetUIObjectOf(HWND hwndOwner, UINT cidl, LPCITEMIDLIST* apidl, REFIID riid,
                                  UINT* rgfReserved, void** ppv) = 0;                       // 10
    virtual HRESULT GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET* pName) = 0; // 11
    virtual HRESULT SetNameOf(HWND hwnd, LPCITEMIDLIST pidl, LPCWSTR pszName, SHGDNF uFlags,
                              LPITEMIDLIST* ppidlOut) = 0; // 12

protected:
    ~IShellFolder() = default;
};

// The allocator of the installed namespace's item ID lists; the real one counts the blocks it has
// handed out.
SHELLTREE_EXPORT HRESULT SHGetMalloc(IMalloc** ppMalloc);
SHELLTREE_EXPORT HRESULT SHGetDesktopFolder(IShellFolder** ppshf);
SHELLTREE_EXPORT HRESULT SHGetSpecialFolderLocation(HWND hwnd, int csidl, LPITEMIDLIST* ppidl);
// Writes the path (at most MAX_PATH characters and a NUL) into pszPath, the empty text when the
// item has no file-system path or its path does not fit.
SHELLTREE_EXPORT BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath);
using GPFIDL_FLAGS = int;
inline constexpr GPFIDL_FLAGS GPFIDL_DEFAULT = 0;
// The long-path form: writes the path whole (at most cchPath characters, its NUL included) into
// pszPath, the empty text when the item has no file-system path or its path does not fit.
SHELLTREE_EXPORT BOOL SHGetPathFromIDListEx(LPCITEMIDLIST pidl, LPWSTR pszPath, DWORD cchPath,
                                            GPFIDL_FLAGS uOpts);
// With SHGFI_PIDL, pszPath is the item ID list. With SHGFI_SYSICONINDEX the result is the handle
// of the small or large system image list (a HIMAGELIST), and psfi->iIcon the item's index in it.
SHELLTREE_EXPORT DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi,
                                          UINT cbFileInfo, UINT uFlags);

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
