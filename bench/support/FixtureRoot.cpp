#include "bench/FixtureRoot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>

namespace shelltree {

FixtureRoot::FixtureRoot(std::string_view prefix) {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    std::string pattern = (temp / (std::string(prefix) + "-XXXXXX")).string();
    if (error || !mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a fixture directory as %s\n", pattern.c_str());
        std::exit(1);
    }
    path_ = pattern;
}

FixtureRoot::~FixtureRoot() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

} // namespace shelltree
