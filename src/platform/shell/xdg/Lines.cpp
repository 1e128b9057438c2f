/*
 * Cuts text into lines, fields and trimmed pieces without copying; the results are views, so the
 * caller's text must outlive them.
 */
#include "shell/xdg/Lines.h"

#include <algorithm>

namespace xdg {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        // Text that ends in "\n" stops at the loop condition instead, so "a\n" is one line, not
        // two.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0; start <= text.size();) {
        // Without a further separator the field ends at the text's end; start then becomes size +
        // 1, which ends the loop.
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

} // namespace xdg
