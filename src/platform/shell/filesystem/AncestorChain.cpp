#include "shell/filesystem/AncestorChain.h"

#include <utility>

namespace shelltree {

namespace shell {

AncestorChain::AncestorChain(const AncestorChain& other) : nearest_(other.nearest_) {
    if (nearest_)
        ++nearest_->references;
}

AncestorChain::AncestorChain(AncestorChain&& other) noexcept
    : nearest_(std::exchange(other.nearest_, nullptr)) {}

AncestorChain& AncestorChain::operator=(AncestorChain other) noexcept {
    std::swap(nearest_, other.nearest_);
    return *this;
}

AncestorChain::~AncestorChain() {
    // Link by link rather than by recursion: a chain is as long as the deepest path.
    for (const Link* link = nearest_; link && --link->references == 0;) {
        const Link* above = link->above;
        delete link;
        link = above;
    }
}

AncestorChain AncestorChain::Below(dev_t device, ino_t inode) const {
    if (nearest_)
        ++nearest_->references; // the new link's
    return AncestorChain(new Link{device, inode, nearest_, {1}});
}

bool AncestorChain::Holds(dev_t device, ino_t inode) const {
    for (const Link* link = nearest_; link; link = link->above)
        if (link->device == device && link->inode == inode)
            return true;
    return false;
}

} // namespace shell

} // namespace shelltree
