#include "support/QtWarnings.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

namespace shelltree {

namespace support {
namespace {

// A message handler is a plain function, so what it collects lives here.
std::vector<std::string> qtWarnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        qtWarnings.push_back(message.toStdString());
}

} // namespace

ExpectNoQtWarnings::ExpectNoQtWarnings() {
    qtWarnings.clear();
    FPrevious = qInstallMessageHandler(CollectWarnings);
}

ExpectNoQtWarnings::~ExpectNoQtWarnings() {
    qInstallMessageHandler(FPrevious);
    EXPECT_TRUE(qtWarnings.empty()) << qtWarnings.front();
}

} // namespace support

} // namespace shelltree
