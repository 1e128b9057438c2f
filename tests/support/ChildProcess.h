// Runs a check in a forked child, optionally as the unprivileged user 65534, and reports its
// outcome through the exit status. CI runs as root, which reads every file, so a permission fault
// only shows for another user; the alarm turns a blocking call into a failure instead of a hang.
#pragma once

#include <functional>

namespace shelltree {

namespace support {

enum class ChildOutcome { Passed, Failed, TimedOut, CouldNotDropPrivileges };

ChildOutcome RunInChild(const std::function<bool()>& check, bool asNobody,
                        unsigned timeoutSeconds = 5);

// Runs check in a child without root's rights: as user and group 65534 when this process is root,
// as this process's user otherwise; true when it passed there.
bool RunUnprivileged(const std::function<bool()>& check);

// Makes every mount of the calling process's mount namespace private, so that what it mounts or
// unmounts reaches no other namespace. False for a root that is no mount point of its own (a plain
// chroot), which cannot be made private.
bool MakeMountsPrivate();
// Moves the calling process into a mount namespace of its own whose mounts reach no other one.
// False where that cannot be had: no right to make one, or a root that MakeMountsPrivate refuses.
bool EnterPrivateMountNamespace();
// Whether a child of this process can enter a private mount namespace, for the tests that mount.
bool PrivateMountNamespaceAvailable();
// Why a test that mounts is skipped where PrivateMountNamespaceAvailable is false.
inline constexpr const char* NoPrivateMountNamespace =
    "no private mount namespace for this process (no right to make one, or a root that is no "
    "mount point, as in a plain chroot)";

} // namespace support

} // namespace shelltree
