#include "shell/filesystem/AncestorChain.h"

namespace shell {

AncestorChain AncestorChain::Below(const struct stat& directory) const {
    return AncestorChain(
        std::make_shared<const Link>(Link{directory.st_dev, directory.st_ino, nearest_}));
}

bool AncestorChain::Holds(const struct stat& directory) const {
    for (const Link* link = nearest_.get(); link; link = link->above.get())
        if (link->device == directory.st_dev && link->inode == directory.st_ino)
            return true;
    return false;
}

} // namespace shell
