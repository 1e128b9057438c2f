#include "platform/Platform.h"

#include "qt/PeerFactory.h"
#include "shell/RealNamespace.h"

void InstallPlatform() {
    if (!InstalledNamespace())
        InstallNamespace(&shell::RealNamespace());
    if (!InstalledPeerFactory())
        InstallPeerFactory(&QtPeerFactory());
}
