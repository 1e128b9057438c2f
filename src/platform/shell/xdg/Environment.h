// The environment the readers consult, behind an interface so that tests and callers can supply
// their own variables without touching the process environment.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace shelltree {

namespace xdg {

class Environment {
public:
    virtual ~Environment() = default;
    // The value of the variable; nothing when it is unset.
    virtual std::optional<std::string> Get(std::string_view name) const = 0;
};

// The environment of this process, read through getenv at each call.
const Environment& ProcessEnvironment();

// A fixed set of variables; everything else is unset.
class VariableMap final : public Environment {
public:
    VariableMap() = default;
    VariableMap(std::initializer_list<std::pair<const std::string, std::string>> variables);

    void Set(std::string name, std::string value);
    void Unset(std::string_view name);
    std::optional<std::string> Get(std::string_view name) const override;

private:
    std::map<std::string, std::string, std::less<>> variables_;
};

} // namespace xdg

} // namespace shelltree
