// The host directory whose entries the desktop shows after its virtual items.
#pragma once

#include <string>

namespace shelltree {

namespace shell {

// The user's desktop folder (XDG_DESKTOP_DIR, else $HOME/Desktop); the empty text when there is
// none, or when it is set to the home folder itself, which turns it off.
std::string DesktopDirectory();

} // namespace shell

} // namespace shelltree
