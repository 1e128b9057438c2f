// A fresh directory under TMPDIR for a benchmark's fixtures, removed with everything in it.
#pragma once

#include <string>
#include <string_view>

namespace shelltree {

class FixtureRoot {
public:
    // Ends the process with a message when the directory cannot be made: no figure without it.
    explicit FixtureRoot(std::string_view prefix);
    ~FixtureRoot();
    FixtureRoot(const FixtureRoot&) = delete;
    FixtureRoot& operator=(const FixtureRoot&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace shelltree
