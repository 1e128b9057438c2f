// A user's home in a fixture tree mapped as C:, with the process environment pointing at it and
// the system tables (printcap, mount table) replaced by fixture files; everything is put back
// afterwards.
#pragma once

#include "support/OnFixtureDrive.h"
#include "support/ScopedEnvironment.h"

#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace support {

constexpr SHCONTF everything = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;

class OnFixtureHome : public OnFixtureDrive {
protected:
    void SetUp() override;
    void TearDown() override;

    void setVariable(const char* name, const std::string& value);
    void unsetVariable(const char* name);

    // The home a desktop user has: documents, desktop, templates, fonts, an autostart entry, two
    // trashed files (one without its info file), a recent file, a bookmark, a settings panel.
    void makeDesktopHome();

    std::string nameOf(LPCITEMIDLIST absolute) const;
    // Every item's name in the folder of the absolute list, in the order CompareIDs gives.
    std::vector<std::string> sortedNames(LPCITEMIDLIST absolute, SHCONTF flags) const;

    // A special folder's items, each as an absolute list, in the folder's order.
    struct Folder {
        OwnedList root;
        ComPtr<IShellFolder> folder;
        std::vector<OwnedList> items;    // absolute
        std::vector<OwnedList> relative; // as the folder handed them over
    };
    Folder open(int csidl, SHCONTF flags = everything) const;
    std::vector<std::string> names(const Folder& folder) const;
    std::vector<std::string> paths(const Folder& folder) const;
    std::vector<std::string> icons(const Folder& folder, bool openIcon = false) const;
    SFGAOF attributesOf(const OwnedList& absolute) const;
    // A mount table of a local root and one network mount.
    void writeMountInfo(const std::string& networkMountPoint) const;

private:
    // Everything the special folders read from the environment starts unset.
    ScopedEnvironment environment_{
        "HOME",
        "XDG_DATA_HOME",
        "XDG_CONFIG_HOME",
        "XDG_DATA_DIRS",
        "XDG_RUNTIME_DIR",
        "XDG_CURRENT_DESKTOP",
        "XDG_DESKTOP_DIR",
        "XDG_DOCUMENTS_DIR",
        "XDG_TEMPLATES_DIR",
        "XDG_DOWNLOAD_DIR",
        "XDG_MUSIC_DIR",
        "XDG_PICTURES_DIR",
        "XDG_VIDEOS_DIR",
        "XDG_PUBLICSHARE_DIR",
        "LANGUAGE",
        "LANG",
        "LC_ALL",
        "LC_MESSAGES",
    };
};

} // namespace support

} // namespace shelltree
