/*
 * Supplies environment variables from two sources behind one interface: the live process
 * environment and a map filled by the caller. Both keep a variable set to an empty value apart
 * from an unset one.
 */
#include "shell/xdg/Environment.h"

#include <cstdlib>

namespace shelltree {

namespace xdg {

namespace {

class ProcessVariables final : public Environment {
public:
    std::optional<std::string> Get(std::string_view name) const override {
        // getenv needs a terminated string, which a string_view does not promise; the temporary
        // copy lives until the call returns.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr)
            return std::nullopt;
        // Copied because a later change to the environment may invalidate the pointer.
        return std::string(value);
    }
};

} // namespace

const Environment& ProcessEnvironment() {
    static const ProcessVariables process;
    return process;
}

VariableMap::VariableMap(std::initializer_list<std::pair<const std::string, std::string>> variables)
    : variables_(variables) {}

void VariableMap::Set(std::string name, std::string value) {
    // Replaces an existing value, where a plain insert would keep the old one.
    variables_.insert_or_assign(std::move(name), std::move(value));
}

void VariableMap::Unset(std::string_view name) {
    if (auto it = variables_.find(name); it != variables_.end())
        variables_.erase(it);
}

std::optional<std::string> VariableMap::Get(std::string_view name) const {
    if (auto it = variables_.find(name); it != variables_.end())
        return it->second;
    return std::nullopt;
}

} // namespace xdg

} // namespace shelltree
