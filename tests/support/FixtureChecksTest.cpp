// The checks of the fixtures every test derives from, each shown failing on the fault it is there
// for, and passing a test that has none.
#include "support/FakeNamespace.h"
#include "support/ItemLists.h"
#include "support/LeakCheckedTest.h"

#include "shell/RealNamespace.h"
#include "shell/items/ShellAllocator.h"
#include "winapi/FileApi.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace shelltree {

namespace support {
namespace {

template <class Fixture> struct Probe : Fixture {
    void TestBody() override {}
};

// Runs fault during the life of a probe of the fixture, so that the probe's checks judge it.
template <class Fixture> void probeWith(void (*fault)()) {
    const Probe<Fixture> probe;
    fault();
}

void* leakedBlock = nullptr;

void leakAList() {
    leakedBlock = InstalledAllocator()->Alloc(2);
}

void giveBackEveryList() {
    const OwnedList list = MakeList({NamedItem("a")});
    InstalledAllocator()->Free(InstalledAllocator()->Alloc(2));
}

void freeARealListIntoTheFake() {
    InstalledAllocator()->Free(shell::ProcessAllocator().Alloc(2));
}

void freeAFakeListIntoTheRealAllocator() {
    shell::ProcessAllocator().Free(InstalledAllocator()->Alloc(2));
}

void askTheRealNamespace() {
    INamespace* const fake = InstallNamespace(&shell::RealNamespace());
    GetFileAttributesA("C:\\");
    InstallNamespace(fake);
}

TEST(LeakCheckedTestChecks, FailsATestThatKeepsABlockOfTheProcessAllocator) {
    EXPECT_NONFATAL_FAILURE(probeWith<LeakCheckedTest>(leakAList), "item ID lists or texts leaked");
    shell::ProcessAllocator().Free(leakedBlock);
}

TEST(OnFakeNamespaceTest, FailsATestThatLeaksMisroutesOrAsksTheRealNamespace) {
    EXPECT_NONFATAL_FAILURE(probeWith<OnFakeNamespace>(leakAList), "item ID lists or texts leaked");
    shell::ProcessAllocator().Free(leakedBlock);
    EXPECT_NONFATAL_FAILURE(probeWith<OnFakeNamespace>(freeARealListIntoTheFake),
                            "into the wrong allocator");
    EXPECT_NONFATAL_FAILURE(probeWith<OnFakeNamespace>(freeAFakeListIntoTheRealAllocator),
                            "into the wrong allocator");
    EXPECT_NONFATAL_FAILURE(probeWith<OnFakeNamespace>(askTheRealNamespace),
                            "the real namespace was asked");
}

TEST(OnFakeNamespaceTest, PassesATestThatGivesEveryListBack) {
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        probeWith<OnFakeNamespace>(giveBackEveryList);
    }
    EXPECT_EQ(failures.size(), 0);
}

} // namespace
} // namespace support

} // namespace shelltree
