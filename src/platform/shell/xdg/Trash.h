// The user's trashes: the home trash, $XDG_DATA_HOME/Trash, and one per other file system below its
// top directory. In each, files/ holds the trashed entries, info/ one "<name>.trashinfo" per entry.
#pragma once

#include "shell/xdg/Environment.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace shelltree {

namespace xdg {

struct TrashItem {
    // The entry's name in files/: unique within the trash, so it identifies the item.
    std::string id;
    // What to show: the last component of the original path, else (for none, "/", "." or "..")
    // the id.
    std::string name;
    // The original location from the info file; empty when the info is missing or unusable.
    std::string originalPath;
    // From the info file; empty when unknown.
    std::string deletionDate;
    // The trashed entry itself, files/<id>.
    std::string filePath;
};

// $XDG_DATA_HOME/Trash, whether it exists or not.
std::optional<std::string> TrashDir(const Environment& env);
// The same while it has a place, where it can be made when first used: the data home that holds
// it is a directory, or lies in the home folder and that is one. Nothing under a home that is a
// file or does not exist.
std::optional<std::string> PlacedTrashDir(const Environment& env);

// The trashes of the user on the file system mounted at topDir, as the trash specification has
// them: $topdir/.Trash/$uid when $topdir/.Trash is a directory with the sticky bit that is no
// symbolic link, then $topdir/.Trash-$uid; each only when it is a directory and no symbolic link.
// What they hold is not looked at.
std::vector<std::string> TopDirTrashDirs(const std::string& topDir, uid_t uid);

// The entries of files/, ordered by id, at most kMaxItems. An entry whose info file is missing or
// unusable is still listed, under its own name: it is in the trash and takes space there, and
// the listing must agree with TrashIsFull. Info files without an entry are not items. Nothing
// inside files/ is opened; only the info files are read.
std::vector<TrashItem> ListTrash(const std::string& trashDir);

// Whether files/ holds any entry (the "full" trash icon).
bool TrashIsFull(const std::string& trashDir);

} // namespace xdg

} // namespace shelltree
