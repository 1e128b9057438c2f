// What a display-name request asks for. Of a file-system item: the Windows path that the desktop
// parses (SHGDN_FORPARSING or SHGDN_FORADDRESSBAR from above), or the name that its own folder
// parses (SHGDN_INFOLDER | SHGDN_FORPARSING); else, as for SHGDN_FOREDITING, the name itself. Of
// an item without a path: its parse name for SHGDN_FORPARSING, else the name people read, in an
// address bar too.
#pragma once

#include "winapi/ShlObj.h"

namespace shelltree {

namespace shell {

bool AsksForFullPath(SHGDNF flags);
bool AsksForParsingNameInFolder(SHGDNF flags);
bool AsksForParseName(SHGDNF flags);

} // namespace shell

} // namespace shelltree
