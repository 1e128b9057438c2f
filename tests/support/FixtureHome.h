// A user's home in a fixture tree mapped as C:, with the process environment pointing at it and
// the system tables (printcap, mount table) replaced by fixture files; everything is put back
// afterwards.
#pragma once

#include "shell/filesystem/DriveMap.h"
#include "support/ShellTestSupport.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace specialtest {

using namespace shelltest;

constexpr SHCONTF everything = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;
using Texts = std::vector<std::string>;

class FixtureHome : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void setVariable(const char* name, const std::string& value);
    void unsetVariable(const char* name);

    // The home a desktop user has: documents, desktop, templates, fonts, an autostart entry, two
    // trashed files (one without its info file), a recent file, a bookmark, a settings panel.
    void makeDesktopHome();

    // The list of a special folder, or null with the status.
    struct Located {
        HRESULT status;
        List list;
    };
    static Located locate(int csidl);
    std::string nameOf(LPCITEMIDLIST absolute) const;
    // Every item's name in the folder of the absolute list, in the order CompareIDs gives.
    std::vector<std::string> sortedNames(LPCITEMIDLIST absolute, SHCONTF flags) const;

    // A special folder's items, each as an absolute list, in the folder's order.
    struct Folder {
        List root;
        ComPtr<IShellFolder> folder;
        std::vector<List> items;    // absolute
        std::vector<List> relative; // as the folder handed them over
    };
    Folder open(int csidl, SHCONTF flags = everything) const;
    std::vector<std::string> names(const Folder& folder) const;
    std::vector<std::string> paths(const Folder& folder) const;
    std::vector<std::string> icons(const Folder& folder, bool openIcon = false) const;
    SFGAOF attributesOf(const List& absolute) const;
    // A mount table of a local root and one network mount.
    void writeMountInfo(const std::string& networkMountPoint) const;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// The icon name SHGetFileInfoA gives the absolute list.
std::string IconNameOf(LPCITEMIDLIST list, bool open = false);

} // namespace specialtest
