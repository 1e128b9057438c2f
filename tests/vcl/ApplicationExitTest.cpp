// A program's end: Run ends the application while Qt is whole, only the main form's closing ends
// the loop, and forms left alive at exit do not take the process down. Run as separate processes,
// as only a process's end shows it.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace shelltree {

namespace {

int RunProbe(const char* mode) {
    char path[] = VCL_EXIT_PROBE;
    char* argv[] = {path, const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ApplicationExitTest, AProgramEndsCleanlyWithAndWithoutTheLoop) {
    for (const char* mode : {"run", "norun", "second"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(RunProbe(mode), 0);
    }
}

} // namespace

} // namespace shelltree
