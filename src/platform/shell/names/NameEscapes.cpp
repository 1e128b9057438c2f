#include "shell/names/NameEscapes.h"

namespace shelltree {

namespace shell {

namespace {

// U+F05C, U+F03A and U+F000 in UTF-8.
constexpr std::string_view escapedBackslash = "\xEF\x81\x9C";
constexpr std::string_view escapedColon = "\xEF\x80\xBA";
constexpr std::string_view marker = "\xEF\x80\x80";

// Each of the three characters is three bytes long.
constexpr std::size_t standInSize = 3;

bool isStandIn(std::string_view text) {
    return text == escapedBackslash || text == escapedColon || text == marker;
}

} // namespace

std::string EscapeName(std::string_view hostName) {
    std::string component;
    component.reserve(hostName.size());
    for (std::size_t i = 0; i < hostName.size();) {
        if (const std::string_view rest = hostName.substr(i, standInSize); isStandIn(rest)) {
            (component += marker) += rest;
            i += standInSize;
        } else if (hostName[i] == '\\') {
            component += escapedBackslash;
            ++i;
        } else if (hostName[i] == ':') {
            component += escapedColon;
            ++i;
        } else {
            component += hostName[i++];
        }
    }
    return component;
}

std::string UnescapeName(std::string_view pathComponent) {
    std::string name;
    name.reserve(pathComponent.size());
    for (std::size_t i = 0; i < pathComponent.size();) {
        const std::string_view rest = pathComponent.substr(i, standInSize);
        // A matched marker is three bytes long, so the second substr starts at the end at the
        // latest and cannot throw. This test comes first so that a marked U+F05C returns as
        // itself, not as "\".
        if (rest == marker && isStandIn(pathComponent.substr(i + standInSize, standInSize))) {
            name += pathComponent.substr(i + standInSize, standInSize);
            i += 2 * standInSize;
        } else if (rest == escapedBackslash || rest == escapedColon) {
            name += rest == escapedBackslash ? '\\' : ':';
            i += standInSize;
        } else {
            name += pathComponent[i++];
        }
    }
    return name;
}

} // namespace shell

} // namespace shelltree
