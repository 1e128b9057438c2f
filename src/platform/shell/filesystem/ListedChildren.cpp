/*
 * Keeps names end to end in one string, with starts_ and facts_ parallel to it by child index. A
 * lookup tries the neighbourhood of last_ first, then a hash table of indices built when first
 * needed. Pointers handed out lead into facts_, so a later add or shrink may invalidate them.
 */
#include "shell/filesystem/ListedChildren.h"

#include <bit>
#include <functional>

namespace shell {

namespace {

constexpr std::uint32_t noChild = UINT32_MAX;

std::size_t hashOf(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

} // namespace

void ListedChildren::add(std::string_view name, const ChildFacts& facts) {
    starts_.push_back(static_cast<std::uint32_t>(names_.size()));
    names_ += name;
    names_ += '\0';
    facts_.push_back(facts);
    // The table was sized for fewer children; emptying it makes the next lookup by hash rebuild
    // it.
    slots_.clear();
}

void ListedChildren::shrink() {
    names_.shrink_to_fit();
    starts_.shrink_to_fit();
    facts_.shrink_to_fit();
}

std::string_view ListedChildren::nameAt(std::size_t child) const {
    // For "ab" and "c" the starts are 0 and 3: the first name is 3 - 0 - 1 = 2 bytes, without its
    // NUL.
    const std::size_t end = child + 1 < starts_.size() ? starts_[child + 1] : names_.size();
    return std::string_view(names_).substr(starts_[child], end - starts_[child] - 1);
}

ChildFacts* ListedChildren::find(std::string_view name) {
    for (std::size_t child : {last_, last_ + 1})
        if (child < facts_.size() && nameAt(child) == name) {
            last_ = child;
            return &facts_[child];
        }
    return findByName(name);
}

void ListedChildren::makeSlots() {
    // At most half full, so that a probe ends soon.
    slots_.assign(std::bit_ceil(2 * facts_.size()), noChild);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t child = 0; child < facts_.size(); ++child) {
        std::size_t at = hashOf(nameAt(child)) & mask;
        while (slots_[at] != noChild)
            at = (at + 1) & mask;
        slots_[at] = child;
    }
}

ChildFacts* ListedChildren::findByName(std::string_view name) {
    if (facts_.empty())
        return nullptr;
    if (slots_.empty())
        makeSlots();
    const std::size_t mask = slots_.size() - 1;
    // Three children get 8 slots, so a free one always ends the probe.
    for (std::size_t at = hashOf(name) & mask; slots_[at] != noChild; at = (at + 1) & mask)
        if (nameAt(slots_[at]) == name) {
            last_ = slots_[at];
            return &facts_[last_];
        }
    return nullptr;
}

} // namespace shell
