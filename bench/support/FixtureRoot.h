// A fresh directory for a benchmark's fixtures, removed with everything in it when the benchmark
// ends, also when a signal ends it: a fixture on tmpfs of a million entries is memory.
#pragma once

#include <string>
#include <string_view>

namespace shelltree {

class FixtureRoot {
public:
    // Under TMPDIR. Ends the process with a message when the directory cannot be made: no figure
    // without it.
    explicit FixtureRoot(std::string_view prefix);
    // Under parent.
    FixtureRoot(std::string_view prefix, const std::string& parent);
    ~FixtureRoot();
    FixtureRoot(const FixtureRoot&) = delete;
    FixtureRoot& operator=(const FixtureRoot&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace shelltree
