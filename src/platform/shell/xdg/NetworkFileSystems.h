// The file systems that live on another machine or behind a user process, known both by the type
// a mount table names and by the magic number statfs gives: asking them anything may be a round
// trip to a slow or dead server.
#pragma once

#include <string_view>

namespace shelltree {

namespace xdg {

// Whether a mount table's type is one of them ("nfs4", "cifs", "fuse.sshfs", "lustre"...). A bare
// "fuse" says nothing about where its files are and is not.
bool IsNetworkFileSystem(std::string_view type);

// Whether a statfs magic number is one of theirs; any FUSE file system counts, since the process
// behind it may hang.
bool IsNetworkFileSystemMagic(unsigned long magic);

// Whether a mount table's type is the bridge through which the desktop's own virtual file system
// shows its locations as folders ($XDG_RUNTIME_DIR/gvfs): a network mount, but no location of
// its own.
bool IsDesktopFileSystemBridge(std::string_view type);

} // namespace xdg

} // namespace shelltree
