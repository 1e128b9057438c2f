/*
 * Cuts a text into lines, fields or its trimmed middle. Every result is a view into the caller's
 * bytes, so the text must outlive it.
 */
#include "shell/host/Lines.h"

#include <algorithm>

namespace shelltree {

namespace host {

std::string_view LineRange::Iterator::operator*() const {
    std::string_view line = rest_.substr(0, rest_.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

LineRange::Iterator& LineRange::Iterator::operator++() {
    const std::size_t end = rest_.find('\n');
    // After a final "\n" the rest is empty, which compares equal to the end: "a\n" gives one line,
    // not two.
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    return *this;
}

LineRange SplitLines(std::string_view text) {
    return LineRange(text);
}

std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0; start <= text.size();) {
        // Without another separator the end is the text's size, and the next start lies past it
        // and ends the loop. "a::b" gives "a" and "b"; the empty field at 2 is skipped.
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

} // namespace host

} // namespace shelltree
