// The Qt windows behind the controls: the peer factory a program installs at start-up
// (InstallPeerFactory, or InstallPlatform for the whole platform).
#pragma once

#include "vcl/PeerFactory.h"

namespace shelltree {

// The one Qt factory. It keeps no state of its own but the busy cursor's, and is never destroyed.
TPeerFactory& QtPeerFactory();

} // namespace shelltree
