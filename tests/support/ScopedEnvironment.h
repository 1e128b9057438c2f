// Environment variables changed for the life of an object: the named ones start unset, and every
// variable cleared or set through it holds its value from before again when it goes.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

namespace shelltree {

namespace support {

class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::initializer_list<const char*> cleared = {});
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value);
    void Unset(const std::string& name);

private:
    // Remembers the value from before the first change of the variable.
    void Keep(const std::string& name);

    std::map<std::string, std::optional<std::string>> FBefore;
};

} // namespace support

} // namespace shelltree
