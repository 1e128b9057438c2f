/*
 * Looks up the desktop's path in the XDG user directories on every call.
 */
#include "DesktopDirectory.h"

#include "Environment.h"
#include "UserDirs.h"

namespace shell {

std::string DesktopDirectory() {
    return xdg::UserDir(xdg::UserDirKind::Desktop, xdg::ProcessEnvironment()).value_or("");
}

} // namespace shell
