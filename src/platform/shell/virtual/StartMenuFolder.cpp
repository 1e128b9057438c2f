/*
 * Shows the application menu as two levels of virtual folders: the categories, then the
 * applications of one category. Both levels are computed from the same scan of installed
 * applications, and a category's name is all that passes from the first to the second.
 */
#include "shell/virtual/ApplicationEntries.h"
#include "shell/virtual/VirtualFolders.h"
#include "shell/virtual/VirtualItemKinds.h"

namespace shelltree {

namespace shell {

StartMenuFolder::StartMenuFolder() : VirtualFolder(KindByte(VirtualKind::MenuCategory)) {}

std::string StartMenuFolder::sourceKey() const {
    return "menu:" + ApplicationSourceKey();
}

std::vector<std::string> StartMenuFolder::sourceFiles() const {
    return xdg::ApplicationDirs(xdg::ProcessEnvironment());
}

std::vector<VirtualEntry> StartMenuFolder::readEntries() const {
    std::vector<VirtualEntry> entries;
    for (const xdg::MenuCategory& category : xdg::ApplicationMenu(InstalledApplications()))
        entries.push_back(CategoryEntry(category.name));
    return entries;
}

HRESULT StartMenuFolder::bindEntry(const VirtualEntry& entry, ComPtr<IShellFolder>& folder) {
    // Replaces the base binding, which demands a host path; the category is not looked up here, so
    // binding succeeds even if it has since emptied.
    folder = MakeCounted<MenuCategoryFolder>(entry.key);
    return S_OK;
}

MenuCategoryFolder::MenuCategoryFolder(std::string category)
    : VirtualFolder(KindByte(VirtualKind::Application)), category_(std::move(category)) {}

std::string MenuCategoryFolder::sourceKey() const {
    // A category "Game" gives a key starting "menu/Game:", which cannot collide with the "menu:"
    // of the top level or with another category.
    return "menu/" + category_ + ':' + ApplicationSourceKey();
}

std::vector<std::string> MenuCategoryFolder::sourceFiles() const {
    return xdg::ApplicationDirs(xdg::ProcessEnvironment());
}

std::vector<VirtualEntry> MenuCategoryFolder::readEntries() const {
    std::vector<VirtualEntry> entries;
    // The menu is rebuilt and searched by name; a category no longer in it yields an empty
    // listing, not an error.
    for (const xdg::MenuCategory& category : xdg::ApplicationMenu(InstalledApplications()))
        if (category.name == category_)
            for (const xdg::Application& application : category.applications)
                entries.push_back(ApplicationEntry(application, "application-x-executable"));
    return entries;
}

} // namespace shell

} // namespace shelltree
