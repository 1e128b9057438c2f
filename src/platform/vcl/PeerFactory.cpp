/*
 * Keeps the installed factory in one atomic pointer; installing swaps it and returns the old one
 * in a single step.
 */
#include "vcl/PeerFactory.h"

#include <atomic>

namespace shelltree {

namespace {
std::atomic<TPeerFactory*> installed{nullptr};
} // namespace

TPeerFactory* InstallPeerFactory(TPeerFactory* factory) {
    return installed.exchange(factory);
}

TPeerFactory* InstalledPeerFactory() {
    return installed.load();
}

} // namespace shelltree
