// One entry of a virtual folder, as read from the file or table behind the folder.
#pragma once

#include "shell/icons/FileIcons.h"

#include <optional>
#include <string>

namespace shelltree {

namespace shell {

struct VirtualEntry {
    // The bytes after the item's kind byte: what identifies the entry, never a size or a date.
    std::string key{};
    // In the ANSI code page; may be longer than a display name can be, it is cut when asked.
    std::string name{};
    IconName icon{};
    // For a folder entry, the icon while it is open; empty for the closed one.
    std::string openIcon{};
    // The host file or directory the entry stands for; nothing for a virtual one.
    std::optional<std::string> hostPath{};
    // The entry binds to a folder.
    bool isFolder = false;
    // The host path lies on a network file system: it is never touched to answer a question.
    bool onNetwork = false;
    // The entry is shown, not changed (SFGAO_READONLY).
    bool readOnly = false;
    // The entry stands for a file that is hidden where it lies (SFGAO_HIDDEN): it is listed only
    // with SHCONTF_INCLUDEHIDDEN.
    bool hidden = false;
};

// Gives a folder entry the icons of a folder: its own when its host path is one of the user's
// folders, else the plain folder's.
void SetFolderIcons(VirtualEntry& entry);

} // namespace shell

} // namespace shelltree
