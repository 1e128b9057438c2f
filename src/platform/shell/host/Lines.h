// The lines and fields of the readers' texts.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

namespace shelltree {

namespace host {

// The lines of a text, each found as the walk reaches it, so that walking them needs no memory
// per line.
class LineRange {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        Iterator() = default;
        explicit Iterator(std::string_view rest) : rest_(rest) {}
        std::string_view operator*() const;
        Iterator& operator++();
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const {
            return rest_.empty() ? other.rest_.empty() : rest_.data() == other.rest_.data();
        }

    private:
        std::string_view rest_; // from the current line on; empty at the end
    };

    explicit LineRange(std::string_view text) : text_(text) {}
    Iterator begin() const { return Iterator(text_); }
    Iterator end() const { return Iterator(); }

private:
    std::string_view text_;
};

// The lines of the text, without their "\n" or "\r\n"; a last line without an end counts too.
LineRange SplitLines(std::string_view text);

// The non-empty fields between separators: the directories of a ":" list, the components of a path.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator);

// Without leading and trailing blanks (spaces and tabs).
std::string_view TrimBlanks(std::string_view text);

} // namespace host

} // namespace shelltree
