/*
 * Forks to run a check and reads the result from how the child ended: status 0 is a pass, 3 means
 * that its rights could not be dropped, and death by SIGALRM is a timeout.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shelltree {

namespace support {

ChildOutcome RunInChild(const std::function<bool()>& check, bool asNobody,
                        unsigned timeoutSeconds) {
    // The child drops its groups before its user, since after setuid it would no longer have the
    // right to. It leaves through _exit, so no exit handlers or buffers inherited from the parent
    // run twice.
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

bool RunUnprivileged(const std::function<bool()>& check) {
    return RunInChild(check, ::geteuid() == 0) == ChildOutcome::Passed;
}

bool MakeMountsPrivate() {
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool EnterPrivateMountNamespace() {
    return ::unshare(CLONE_NEWNS) == 0 && MakeMountsPrivate();
}

bool PrivateMountNamespaceAvailable() {
    // Tried in a child, so the caller stays in its own namespace.
    return RunInChild(EnterPrivateMountNamespace, false) == ChildOutcome::Passed;
}

} // namespace support

} // namespace shelltree
