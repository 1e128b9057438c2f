#include "DesktopDirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace shell {

std::string DesktopDirectory() {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        return {};
    std::string directory = home;
    if (directory.back() != '/')
        directory += '/';
    return directory + "Desktop";
}

} // namespace shell
