// What the programs of these tests share: a check that tells what does not hold, and the end
// status that says whether everything held.
#pragma once

#include <cstdio>

namespace consumer {

inline int failures = 0;

inline void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "does not hold: %s\n", what);
        ++failures;
    }
}

inline int status(const char* program) {
    std::printf("%s: %d checks did not hold\n", program, failures);
    return failures == 0 ? 0 : 1;
}

} // namespace consumer
