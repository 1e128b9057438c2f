// The main of the tests that need a namespace: the real one is installed behind the entry points
// for the whole run, and a test may install its own over it (ScopedNamespace).
#include "shell/RealNamespace.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    using namespace shelltree;
    InstallNamespace(&shell::RealNamespace());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
