// Tests of controls and windows run inside one offscreen Qt application, as the windows need one,
// on the real platform: the namespace of this machine and the Qt windows (a test may install its
// own over either).
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    using namespace shelltree;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallPlatform();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
