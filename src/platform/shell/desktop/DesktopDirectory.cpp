/*
 * Folds a missing desktop folder into the empty text, so that callers test one plain string.
 */
#include "shell/desktop/DesktopDirectory.h"

#include "shell/xdg/Environment.h"
#include "shell/xdg/UserDirs.h"

namespace shelltree {

namespace shell {

std::string DesktopDirectory() {
    return xdg::UserDir(xdg::UserDirKind::Desktop, xdg::ProcessEnvironment()).value_or("");
}

} // namespace shell

} // namespace shelltree
