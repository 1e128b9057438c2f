// Display names put into the STRRET record that GetDisplayNameOf fills.
#pragma once

#include "winapi/ShlObj.h"

#include <string_view>

namespace shelltree {

namespace shell {

// Puts a text into the record's own bytes (STRRET_CSTR), cut to the 259 bytes that fit there.
void SetStrRetText(STRRET* name, std::string_view text);
// Puts a text whole into the record: in its own bytes when it fits, else as a wide text from the
// namespace's allocator (STRRET_WSTR), which the caller frees.
HRESULT SetStrRetWhole(STRRET* name, std::string_view text);

} // namespace shell

} // namespace shelltree
