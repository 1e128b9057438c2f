#include "shell/names/NameEscapes.h"

namespace shell {

namespace {

// U+F05C and U+F03A in UTF-8.
constexpr std::string_view escapedBackslash = "\xEF\x81\x9C";
constexpr std::string_view escapedColon = "\xEF\x80\xBA";

} // namespace

std::string EscapeName(std::string_view hostName) {
    std::string component;
    component.reserve(hostName.size());
    for (char c : hostName) {
        if (c == '\\')
            component += escapedBackslash;
        else if (c == ':')
            component += escapedColon;
        else
            component += c;
    }
    return component;
}

std::string UnescapeName(std::string_view pathComponent) {
    std::string name;
    name.reserve(pathComponent.size());
    for (std::size_t i = 0; i < pathComponent.size();) {
        const std::string_view rest = pathComponent.substr(i, escapedBackslash.size());
        if (rest == escapedBackslash || rest == escapedColon) {
            name += rest == escapedBackslash ? '\\' : ':';
            i += rest.size();
        } else {
            name += pathComponent[i++];
        }
    }
    return name;
}

} // namespace shell
