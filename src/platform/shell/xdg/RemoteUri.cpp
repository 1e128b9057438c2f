#include "shell/xdg/RemoteUri.h"

#include "shell/host/Limits.h"
#include "shell/host/Paths.h"
#include "shell/xdg/PercentDecoding.h"
#include "winapi/TextConv.h"

#include <algorithm>
#include <cctype>

namespace shelltree {

namespace xdg {

namespace {

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool IsAllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

std::optional<RemoteLocation> ParseRemoteUri(std::string_view uri) {
    const std::size_t colon = uri.find("://");
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(uri[0])) ||
        !std::all_of(uri.begin(), uri.begin() + static_cast<std::ptrdiff_t>(colon), IsSchemeChar))
        return std::nullopt;
    RemoteLocation location;
    location.scheme = LowerAscii(uri.substr(0, colon));
    if (location.scheme == "file" || uri.find('\0') != std::string_view::npos ||
        uri.size() > host::kMaxPathBytes)
        return std::nullopt;
    std::string_view rest = uri.substr(colon + 3);
    const std::size_t slash = rest.find('/');
    // Without a slash the count is npos, so the whole rest is the authority and the path stays
    // empty.
    std::string_view authority = rest.substr(0, slash);
    const std::string_view encodedPath =
        slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    // The last "@" ends the user part, so "a@b@nas" gives user "a@b" and host "nas".
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        // A password, if written, is no part of where the location is.
        const std::string_view userInfo = authority.substr(0, at);
        // Cut at the colon before decoding: "ann%3Ax:pw" keeps the user "ann:x", where decoding
        // first would leave "ann".
        std::optional<std::string> user = PercentDecode(userInfo.substr(0, userInfo.find(':')));
        if (!user)
            return std::nullopt;
        location.user = std::move(*user);
        authority.remove_prefix(at + 1);
    }
    if (const std::size_t portColon = authority.find(':'); portColon != std::string_view::npos) {
        location.port = authority.substr(portColon + 1);
        authority = authority.substr(0, portColon);
        // An empty port passes, so "nas:" means the same as "nas".
        if (!IsAllDigits(location.port))
            return std::nullopt;
    }
    if (authority.empty() || authority.front() == '[')
        return std::nullopt;
    location.host = authority;
    std::optional<std::string> path = PercentDecode(encodedPath);
    // The earlier check saw only raw NULs; "%00" becomes one here.
    if (!path || path->find('\0') != std::string::npos)
        return std::nullopt;
    location.path = *path == "/" ? std::string() : host::NormalPath(*path);
    return location;
}

std::string RemoteDisplayName(const RemoteLocation& location) {
    return location.path.empty() ? location.host : host::BaseName(location.path);
}

std::optional<std::string> GvfsRelativePath(const RemoteLocation& location) {
    std::string name;
    std::string path = location.path;
    const auto withUser = [&](std::string spec) {
        return location.user.empty() ? spec : spec + ",user=" + location.user;
    };
    if (location.scheme == "sftp" || location.scheme == "ftp") {
        std::string spec = location.scheme + ":host=" + location.host;
        if (!location.port.empty())
            spec += ",port=" + location.port;
        name = withUser(std::move(spec));
    } else if (location.scheme == "smb") {
        // The first component is the share; the virtual file system mounts shares.
        if (path.empty())
            return std::nullopt;
        // The search starts past the leading slash: for "/share/docs" end is 6, the share is the 5
        // characters from 1, and "/docs" remains as the path.
        const std::size_t end = path.find('/', 1);
        const std::string share = path.substr(1, end == std::string::npos ? end : end - 1);
        if (share.empty())
            return std::nullopt;
        name = withUser("smb-share:server=" + location.host + ",share=" + share);
        path = end == std::string::npos ? std::string() : path.substr(end);
    } else {
        return std::nullopt;
    }
    // A name the folder cannot hold is no folder there.
    if (name.find('/') != std::string::npos)
        return std::nullopt;
    return name + path;
}

} // namespace xdg

} // namespace shelltree
