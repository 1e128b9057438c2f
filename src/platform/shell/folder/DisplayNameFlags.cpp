/*
 * Pure bit tests on the request flags: SHGDN_FOREDITING makes all three answer false whatever else
 * is set, and SHGDN_INFOLDER without SHGDN_FORPARSING satisfies none of them.
 */
#include "shell/folder/DisplayNameFlags.h"

namespace shelltree {

namespace shell {

bool AsksForFullPath(SHGDNF flags) {
    return !(flags & (SHGDN_INFOLDER | SHGDN_FOREDITING)) &&
           (flags & (SHGDN_FORPARSING | SHGDN_FORADDRESSBAR));
}

bool AsksForParsingNameInFolder(SHGDNF flags) {
    return (flags & SHGDN_INFOLDER) && (flags & SHGDN_FORPARSING) && !(flags & SHGDN_FOREDITING);
}

bool AsksForParseName(SHGDNF flags) {
    return (flags & SHGDN_FORPARSING) && !(flags & (SHGDN_FORADDRESSBAR | SHGDN_FOREDITING));
}

} // namespace shell

} // namespace shelltree
