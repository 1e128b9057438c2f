/*
 * Cuts text into views, decodes percent escapes and file URIs, and checks and respells POSIX
 * paths. The splitters and the trimmer return views into the caller's text, so that text must
 * outlive their results, while the decoders and the path functions return strings of their own.
 * Paths are handled as text alone, without asking the file system.
 */
#include "shell/xdg/Text.h"

#include "shell/xdg/Limits.h"
#include "winapi/TextConv.h"

#include <algorithm>
#include <filesystem>

namespace xdg {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        // A line end that is the last character leaves nothing to loop over, so "a\n" gives one
        // line and no empty second one. Empty lines further up are kept.
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0; start <= text.size();) {
        // With no separator left, end is the text's size, and start then becomes size + 1, which
        // ends the loop. "a::b" gives "a" and "b".
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must lie inside the text: for "%4", i + 2 is 2 and so is the size, which
        // refuses it.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%41" becomes 4 * 16 + 1 = 65, the letter "A".
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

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
    // Looked for before decoding, so that "%23" can still stand for a "#" in a file name.
    if (encoded.find('#') != std::string_view::npos)
        return std::nullopt;
    std::optional<std::string> path = PercentDecode(encoded);
    // The check has to follow the decoding, because "%00" turns into a NUL byte only there.
    if (!path || !IsValidPath(*path))
        return std::nullopt;
    return path;
}

bool IsValidPath(std::string_view path) {
    return !path.empty() && path.front() == '/' && path.size() <= kMaxPathBytes &&
           path.find('\0') == std::string_view::npos;
}

bool IsValidName(std::string_view name) {
    // The length 3 is spelled out because the set begins with a NUL, at which a plain literal
    // would end as an empty set.
    return !name.empty() && name.size() <= kMaxNameBytes &&
           name.find_first_of(std::string_view("\0\n\r", 3)) == std::string_view::npos;
}

std::string BaseName(std::string_view path) {
    const std::size_t last = path.find_last_not_of('/');
    if (last == std::string_view::npos)
        return path.empty() ? std::string() : std::string("/");
    // Trailing slashes go first, or "/a/b//" would give an empty name instead of "b".
    path = path.substr(0, last + 1);
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string NormalPath(std::string_view path) {
    std::string normal = std::filesystem::path(path).lexically_normal().native();
    // lexically_normal keeps a slash at the end ("/a/b/"); the size test saves the root from
    // becoming empty.
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
    std::string joined(dir);
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    joined += name;
    return joined;
}

} // namespace xdg
