// What the settings panels and the application menu share: the scan of the installed
// applications, and how an application or a category becomes an entry.
#pragma once

#include "shell/virtual/VirtualEntry.h"
#include "shell/xdg/Applications.h"

#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace shell {

// The applications of this process's environment.
std::vector<xdg::Application> InstalledApplications();
// Changes whenever the environment would change what InstalledApplications finds.
std::string ApplicationSourceKey();

// An entry keyed by the desktop-file ID, with the entry's icon, else the fallback icon. An icon
// given as a file path is not a theme name and is left for the fallback.
VirtualEntry ApplicationEntry(const xdg::Application& application, std::string_view fallbackIcon);
// A folder entry keyed by the main category's name, shown under the name and icon the desktop's
// directory file gives it, else under our own translated name.
VirtualEntry CategoryEntry(const std::string& category);

} // namespace shell

} // namespace shelltree
