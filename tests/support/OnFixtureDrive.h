// Tests on the real namespace over a fresh fixture tree mapped as C:, with the desktop at hand.
#pragma once

#include "support/FixtureTree.h"
#include "support/ItemLists.h"
#include "support/LeakCheckedTest.h"
#include "support/ShellCalls.h"

namespace shelltree {

namespace support {

class OnFixtureDrive : public LeakCheckedTest {
protected:
    FixtureTree tree;
    MappedDrive driveC{'C', tree.Root()};
    ComPtr<IShellFolder> desktop = Desktop();
};

// With C:\'s list and its folder object at hand as well.
class OnDriveFolder : public OnFixtureDrive {
protected:
    void SetUp() override;

    OwnedList drive;
    ComPtr<IShellFolder> folder;
};

} // namespace support

} // namespace shelltree
