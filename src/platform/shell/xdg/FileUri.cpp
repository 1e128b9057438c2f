/*
 * Turns a local "file:" URI into a checked host path, giving up at the first test that fails:
 * scheme, host and fragment are looked at while still encoded, the path once decoded.
 */
#include "shell/xdg/FileUri.h"

#include "shell/xdg/NameChecks.h"
#include "shell/xdg/PercentDecoding.h"
#include "winapi/TextConv.h"

namespace shelltree {

namespace xdg {

std::optional<std::string> FilePathFromUri(std::string_view uri) {
    constexpr std::string_view scheme = "file://";
    if (!EqualIgnoringAsciiCase(uri.substr(0, scheme.size()), scheme))
        return std::nullopt;
    uri.remove_prefix(scheme.size());
    const std::size_t slash = uri.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::string_view host = uri.substr(0, slash);
    if (!host.empty() && host != "localhost")
        return std::nullopt;
    const std::string_view encoded = uri.substr(slash);
    // Tested before decoding, so a "%23" in a file name is not taken for a fragment.
    if (encoded.find('#') != std::string_view::npos)
        return std::nullopt;
    std::optional<std::string> path = PercentDecode(encoded);
    if (!path || !IsValidPath(*path))
        return std::nullopt;
    return path;
}

} // namespace xdg

} // namespace shelltree
