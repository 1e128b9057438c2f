#include "bench/FixtureRoot.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdlib.h>
#include <unistd.h>

namespace shelltree {

namespace {

std::string TempDirectory() {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    return error ? std::string() : temp.string();
}

// Removes the directory once this process has ended, however it ended: a process of its own, in
// a session of its own so that the signal that stops the benchmark spares it, waits for the end of
// a pipe whose writing end only this process holds. The path is an argument, never shell text.
void RemoveAfterExit(const std::string& path) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t child = fork();
    if (child == 0) {
        // Only what is safe between fork and exec in a process that may have threads.
        setsid();
        if (dup2(ends[0], STDIN_FILENO) == STDIN_FILENO)
            execl("/bin/sh", "sh", "-c", "cat >/dev/null; exec rm -rf -- \"$0\"", path.c_str(),
                  static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[0]);
    if (child < 0)
        close(ends[1]);
    // Otherwise the writing end stays open, unwritten, until the process ends.
}

} // namespace

FixtureRoot::FixtureRoot(std::string_view prefix) : FixtureRoot(prefix, TempDirectory()) {}

FixtureRoot::FixtureRoot(std::string_view prefix, const std::string& parent) {
    std::string pattern =
        (std::filesystem::path(parent) / (std::string(prefix) + "-XXXXXX")).string();
    if (parent.empty() || !mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a fixture directory as %s\n", pattern.c_str());
        std::exit(1);
    }
    path_ = pattern;
    RemoveAfterExit(path_);
}

FixtureRoot::~FixtureRoot() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

} // namespace shelltree
