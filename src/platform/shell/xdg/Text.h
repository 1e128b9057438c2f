// Small text helpers shared by the readers: lines, trimming, percent-encoding and file URIs, and
// the checks that make a path or a name fit to hand to the namespace.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xdg {

// The lines of the text, without their "\n" or "\r\n"; a last line without an end counts too.
std::vector<std::string_view> SplitLines(std::string_view text);

// The non-empty fields between separators: the directories of a ":" list, the components of a path.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator);

// Without leading and trailing blanks (spaces and tabs).
std::string_view TrimBlanks(std::string_view text);

// "%2F" and the like decoded. Nothing for a "%" not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text);

// The host path of a local "file:" URI ("file:///p", "file://localhost/p"), percent-decoded.
// Nothing for other schemes, other hosts, fragments, or a path that fails IsValidPath.
std::optional<std::string> FilePathFromUri(std::string_view uri);

// Absolute, free of NUL bytes, and no longer than kMaxPathBytes.
bool IsValidPath(std::string_view path);

// Non-empty, free of NUL bytes and line ends, and no longer than kMaxNameBytes.
bool IsValidName(std::string_view name);

// The last component of a path, trailing slashes ignored; "/" for the root.
std::string BaseName(std::string_view path);

// The path with "." and ".." taken as written and repeated and trailing slashes dropped, as
// Windows paths and item lists spell a directory: "/a/./b/../c//" is "/a/c".
std::string NormalPath(std::string_view path);

// "dir" + "/" + "name", with no doubled slash when dir already ends in one.
std::string JoinPath(std::string_view dir, std::string_view name);

} // namespace xdg
