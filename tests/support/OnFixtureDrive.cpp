#include "support/OnFixtureDrive.h"

namespace shelltree {

namespace support {

void OnDriveFolder::SetUp() {
    drive = Parse(desktop.get(), "C:\\").list;
    folder = Bind(desktop.get(), drive.get());
    ASSERT_TRUE(folder);
}

} // namespace support

} // namespace shelltree
