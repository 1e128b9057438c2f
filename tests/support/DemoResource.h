// The demo's form resource as its file holds it, for tests that load the demo's layout into forms
// of their own; the build gives the file's path.
#pragma once

#include <string>

namespace shelltree {

namespace support {

// The text of demo/ShellTree_Unit.dfm; fails the test and gives the empty text when it cannot be
// read.
std::string DemoFormResource();

} // namespace support

} // namespace shelltree
