/*
 * Turns the settings panels among the installed applications into entries of a virtual folder,
 * rescanning the applications at each reading.
 */
#include "shell/virtual/ApplicationEntries.h"
#include "shell/virtual/VirtualFolders.h"
#include "shell/virtual/VirtualItemKinds.h"

namespace shelltree {

namespace shell {

ControlPanelFolder::ControlPanelFolder() : VirtualFolder(KindByte(VirtualKind::SettingsPanel)) {}

std::string ControlPanelFolder::sourceKey() const {
    // The prefix keeps this listing apart from the application menu's, whose key is built on the
    // same ApplicationSourceKey.
    return "panels:" + ApplicationSourceKey();
}

std::vector<std::string> ControlPanelFolder::sourceFiles() const {
    return xdg::ApplicationDirs(xdg::ProcessEnvironment());
}

std::vector<VirtualEntry> ControlPanelFolder::readEntries() const {
    std::vector<VirtualEntry> entries;
    for (const xdg::Application& panel : xdg::SettingsPanels(InstalledApplications()))
        entries.push_back(ApplicationEntry(panel, "preferences-system"));
    return entries;
}

} // namespace shell

} // namespace shelltree
