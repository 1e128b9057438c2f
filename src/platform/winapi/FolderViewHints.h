// A folder of this platform that tells a view about the items it listed more than IShellFolder
// does, so that a view of a huge folder orders them at the cost of comparing bytes that lie
// together, and asks what costs a look at an item only for the items it shows. A folder offers it
// through QueryInterface; a view without it asks IShellFolder alone and shows the same.
#pragma once

#include "winapi/ShlObj.h"

#include <array>

namespace shelltree {

// The first bytes of an item's place in its folder's order.
using ItemSortPrefix = std::array<BYTE, 16>;

inline constexpr IID IID_IFolderViewHints{
    0x5B0E6A41, 0x9C2D, 0x4F17, {0x8A, 0x3E, 0x61, 0xD4, 0x0C, 0x95, 0x27, 0xB8}};

class IFolderViewHints : public IShellFolder {
public:
    // Where the prefixes of two of the folder's items differ, compared as bytes, CompareIDs(0, ...)
    // orders the items as their prefixes; where they tie, only CompareIDs tells. S_FALSE, with
    // the prefix untouched, for a list the folder gives no prefix for.
    virtual HRESULT GetSortPrefix(LPCITEMIDLIST pidl, ItemSortPrefix* prefix) = 0;
    // S_OK when GetAttributesOf answers SFGAO_HASSUBFOLDER for the item from what the folder
    // already knows; S_FALSE when answering reads the item's own folder, which a view may put off
    // until it shows the item.
    virtual HRESULT IsSubfolderAnswerAtHand(LPCITEMIDLIST pidl) = 0;

protected:
    ~IFolderViewHints() = default;
};

} // namespace shelltree
