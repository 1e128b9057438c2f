/*
 * Changes variables only after Keep has noted their earlier state, which the destructor writes
 * back.
 */
#include "support/ScopedEnvironment.h"

#include <cstdlib>

namespace shelltree {

namespace support {

ScopedEnvironment::ScopedEnvironment(std::initializer_list<const char*> cleared) {
    for (const char* name : cleared)
        Unset(name);
}

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& [name, value] : FBefore)
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
}

void ScopedEnvironment::Set(const std::string& name, const std::string& value) {
    Keep(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::Unset(const std::string& name) {
    Keep(name);
    unsetenv(name.c_str());
}

void ScopedEnvironment::Keep(const std::string& name) {
    // The first record wins: after /a is changed to /b and then /c, /a is what returns.
    if (FBefore.contains(name))
        return;
    const char* value = std::getenv(name.c_str());
    // The text is copied because a later setenv may invalidate getenv's pointer; nullopt keeps
    // "unset" apart from "empty".
    FBefore.emplace(name, value ? std::optional<std::string>(value) : std::nullopt);
}

} // namespace support

} // namespace shelltree
