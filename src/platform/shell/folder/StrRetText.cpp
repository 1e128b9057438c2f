/*
 * Chooses between the record's own buffer and an allocated wide copy by the length of the text in
 * bytes.
 */
#include "shell/folder/StrRetText.h"

#include "shell/items/ShellAllocator.h"
#include "winapi/TextConv.h"

#include <cstring>
#include <string>

namespace shelltree {

namespace shell {

void SetStrRetText(STRRET* name, std::string_view text) {
    name->uType = STRRET_CSTR;
    const std::string_view fitting = CutAtCharacter(text, MAX_PATH - 1);
    std::memcpy(name->cStr, fitting.data(), fitting.size());
    name->cStr[fitting.size()] = '\0';
}

HRESULT SetStrRetWhole(STRRET* name, std::string_view text) {
    // Strictly less leaves room for the NUL: 259 bytes fit, 260 go to the wide copy.
    if (text.size() < MAX_PATH) {
        SetStrRetText(name, text);
        return S_OK;
    }
    const std::u16string wide = AnsiToWide(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(char16_t);
    auto* copy = static_cast<LPWSTR>(ProcessAllocator().Alloc(bytes));
    if (!copy)
        return E_OUTOFMEMORY;
    std::memcpy(copy, wide.c_str(), bytes);
    // Set only once the allocation has succeeded, so E_OUTOFMEMORY leaves the record unchanged.
    name->uType = STRRET_WSTR;
    name->pOleStr = copy;
    return S_OK;
}

} // namespace shell

} // namespace shelltree
