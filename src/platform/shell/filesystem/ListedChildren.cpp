#include "shell/filesystem/ListedChildren.h"

#include <algorithm>

namespace shell {

void ListedChildren::add(std::string_view name, const ChildFacts& facts) {
    starts_.push_back(static_cast<std::uint32_t>(names_.size()));
    names_ += name;
    names_ += '\0';
    facts_.push_back(facts);
    byName_.clear();
}

void ListedChildren::shrink() {
    names_.shrink_to_fit();
    starts_.shrink_to_fit();
    facts_.shrink_to_fit();
}

std::string_view ListedChildren::nameAt(std::size_t child) const {
    return std::string_view(names_.data() + starts_[child]);
}

ChildFacts* ListedChildren::find(std::string_view name) {
    for (std::size_t child : {last_, last_ + 1})
        if (child < facts_.size() && nameAt(child) == name) {
            last_ = child;
            return &facts_[child];
        }
    return findByName(name);
}

ChildFacts* ListedChildren::findByName(std::string_view name) {
    if (byName_.size() != facts_.size()) {
        byName_.resize(facts_.size());
        for (std::uint32_t i = 0; i < byName_.size(); ++i)
            byName_[i] = i;
        std::sort(byName_.begin(), byName_.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return nameAt(a) < nameAt(b); });
    }
    const auto at = std::lower_bound(
        byName_.begin(), byName_.end(), name,
        [&](std::uint32_t child, std::string_view wanted) { return nameAt(child) < wanted; });
    if (at == byName_.end() || nameAt(*at) != name)
        return nullptr;
    last_ = *at;
    return &facts_[*at];
}

} // namespace shell
