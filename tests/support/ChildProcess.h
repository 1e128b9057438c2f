// Runs a check in a forked child, optionally as the unprivileged user 65534, and reports its
// outcome through the exit status. CI runs as root, which reads every file, so a permission fault
// only shows for another user; the alarm turns a blocking call into a failure instead of a hang.
#pragma once

#include <csignal>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fake {

enum class ChildOutcome { Passed, Failed, TimedOut, CouldNotDropPrivileges };

inline ChildOutcome RunInChild(const std::function<bool()>& check, bool asNobody,
                               unsigned timeoutSeconds = 5) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(timeoutSeconds);
        // Root's supplementary groups go too, or the child could still read by group.
        if (asNobody &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return ChildOutcome::Failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return ChildOutcome::TimedOut;
    if (!WIFEXITED(status))
        return ChildOutcome::Failed;
    switch (WEXITSTATUS(status)) {
    case 0:
        return ChildOutcome::Passed;
    case 3:
        return ChildOutcome::CouldNotDropPrivileges;
    default:
        return ChildOutcome::Failed;
    }
}

// Moves the calling process into a mount namespace of its own whose mounts reach no other one.
// False where that cannot be had: no right to make one, or a root that is no mount point of its
// own (a plain chroot), which cannot be made private.
inline bool EnterPrivateMountNamespace() {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace fake
