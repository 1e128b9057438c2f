// The applications installed for the user and the system: the ".desktop" files below
// $XDG_DATA_HOME/applications and each $XDG_DATA_DIRS/applications, and the two views of them
// the namespace shows, the settings panels and the application menu.
#pragma once

#include "shell/xdg/DesktopEntry.h"
#include "shell/xdg/Environment.h"

#include <string>
#include <vector>

namespace shelltree {

namespace xdg {

struct Application {
    // The desktop-file ID: the path below the applications directory, "/" turned into "-"
    // ("kde/foo.desktop" is "kde-foo.desktop").
    std::string id;
    // The file the entry came from.
    std::string file;
    DesktopEntry entry;
};

// $XDG_DATA_HOME/applications, then each $XDG_DATA_DIRS/applications, most important first.
std::vector<std::string> ApplicationDirs(const Environment& env);

// The applications to show, ordered by ID. For each ID the file in the earliest directory wins
// (so Hidden=true there deletes it); the winner is kept when it IsShownIn the desktops named by
// XDG_CURRENT_DESKTOP (":"-separated) and its TryExec program, if it names one, is installed
// (IsInstalledProgram). Names are localised to MessagesLocale.
// Subdirectories are searched a few levels deep; at most kMaxItems files are read.
std::vector<Application> ScanApplications(const Environment& env);

// Whether the program is an executable file: an absolute path as it is, a name looked up in each
// absolute directory of $PATH (/bin:/usr/bin when it is unset). Nothing is run.
bool IsInstalledProgram(std::string_view program, const Environment& env);

// The applications whose Categories hold "Settings".
std::vector<Application> SettingsPanels(const std::vector<Application>& applications);

struct MenuCategory {
    // One of the main categories, such as "AudioVideo" or "Office".
    std::string name;
    std::vector<Application> applications;
};

// The main categories in their usual order (AudioVideo, Development, Education, Game, Graphics,
// Network, Office, Science, Settings, System, Utility), each with the applications that list it;
// a category no application lists is left out, as is an application listing none of them.
std::vector<MenuCategory> ApplicationMenu(const std::vector<Application>& applications);

} // namespace xdg

} // namespace shelltree
