/*
 * Fills two process-wide hooks, each only while it is still empty.
 */
#include "platform/Platform.h"

#include "qt/PeerFactory.h"
#include "shell/RealNamespace.h"

namespace shelltree {

void InstallPlatform() {
    if (!InstalledNamespace())
        InstallNamespace(&shell::RealNamespace());
    if (!InstalledPeerFactory())
        InstallPeerFactory(&QtPeerFactory());
}

} // namespace shelltree
