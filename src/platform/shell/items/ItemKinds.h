// The first data byte of every item says which folder format it has.
#pragma once

#include "winapi/WinTypes.h"

namespace shelltree {

namespace shell {

enum class ItemKind : BYTE {
    Computer = 0x01,
    Drive = 0x02,            // then the upper-case letter
    FileSystemFolder = 0x31, // then the host name and a NUL
    FileSystemFile = 0x32,   // then the host name and a NUL
    // Kinds 0x40 to 0x7F are free for virtual root items of the desktop, 0x80 up for the items
    // inside them (virtual/VirtualItemKinds.h).
};

} // namespace shell

} // namespace shelltree
