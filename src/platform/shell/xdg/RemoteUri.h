// Locations on other machines as bookmarks name them ("sftp://ann@host/home/ann",
// "smb://nas/share/docs"), and the folders under which the desktop's virtual file system shows
// the ones it has mounted ($XDG_RUNTIME_DIR/gvfs/sftp:host=host,user=ann/home/ann).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shelltree {

namespace xdg {

struct RemoteLocation {
    std::string scheme; // lower case: "sftp", "smb"...
    std::string user;   // decoded; empty for none
    std::string host;
    std::string port; // digits; empty for the default
    std::string path; // decoded, "/" first; empty for the server's own root
};

// "scheme://[user[:password]@]host[:port][/path]" for any scheme but file. Nothing for anything
// else: no host, a bracketed address, a bad escape, a NUL, a path longer than kMaxPathBytes.
std::optional<RemoteLocation> ParseRemoteUri(std::string_view uri);

// The last component of the path, else the host: what to call a location without a label.
std::string RemoteDisplayName(const RemoteLocation& location);

// Where the virtual file system shows the location below its FUSE directory, relative to it:
// "sftp:host=h,port=22,user=u/path", "ftp:host=h/path", "smb-share:server=s,share=x,user=u/path";
// nothing for other schemes and for an smb location that names no share.
std::optional<std::string> GvfsRelativePath(const RemoteLocation& location);

} // namespace xdg

} // namespace shelltree
