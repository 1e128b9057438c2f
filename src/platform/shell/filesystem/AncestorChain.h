// The directories a folder was reached through, from its parent up to where the walk began (a
// drive, or a folder that a virtual folder binds to), as the file system identifies them: device
// and inode. A symbolic link or a bind mount may lead back to one of them, and a folder reached
// so would open into a copy of that ancestor, which opens into another, without end.
#pragma once

#include <atomic>
#include <cstdint>
#include <sys/types.h>

namespace shelltree {

namespace shell {

// Immutable and shared: the folders bound below one folder share its chain, so that a child costs
// one pointer. Copies may live on other threads.
class AncestorChain {
public:
    AncestorChain() = default; // no ancestors
    AncestorChain(const AncestorChain& other);
    AncestorChain(AncestorChain&& other) noexcept;
    AncestorChain& operator=(AncestorChain other) noexcept;
    ~AncestorChain();

    // The chain of the children of the directory (its device and inode) that has this chain.
    AncestorChain Below(dev_t device, ino_t inode) const;
    // Whether the directory is one of the chain's.
    bool Holds(dev_t device, ino_t inode) const;

private:
    struct Link {
        dev_t device;
        ino_t inode;
        const Link* above; // holds a reference
        mutable std::atomic<std::uint32_t> references;
    };
    explicit AncestorChain(const Link* nearest) : nearest_(nearest) {}

    const Link* nearest_ = nullptr; // holds a reference; nullptr for no ancestors
};

} // namespace shell

} // namespace shelltree
