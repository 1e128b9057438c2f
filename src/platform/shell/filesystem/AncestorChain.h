// The directories a folder was reached through, from its parent up to where the walk began (a
// drive, or a folder that a virtual folder binds to), as the file system identifies them: device
// and inode. A symbolic link or a bind mount may lead back to one of them, and a folder reached
// so would open into a copy of that ancestor, which opens into another, without end.
#pragma once

#include <memory>
#include <sys/stat.h>

namespace shell {

// Immutable; the folders bound below one folder share its chain, so a child costs one reference.
class AncestorChain {
public:
    AncestorChain() = default; // no ancestors

    // The chain of the children of a directory that has this chain.
    AncestorChain Below(const struct stat& directory) const;
    // Whether the directory is one of the chain's.
    bool Holds(const struct stat& directory) const;

private:
    struct Link {
        dev_t device;
        ino_t inode;
        std::shared_ptr<const Link> above;
    };
    explicit AncestorChain(std::shared_ptr<const Link> nearest) : nearest_(std::move(nearest)) {}

    std::shared_ptr<const Link> nearest_; // nullptr for no ancestors
};

} // namespace shell
