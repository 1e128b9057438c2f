// The host directory whose entries the desktop shows after its virtual items.
#pragma once

#include <string>

namespace shell {

// $HOME/Desktop; the empty text when there is no home directory.
std::string DesktopDirectory();

} // namespace shell
