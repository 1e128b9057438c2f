// What Qt complains about while a test runs (a model tester's findings, a view's warnings): a test
// that holds the guard fails when anything was said by the time it goes.
#pragma once

#include <QtGlobal>

namespace shelltree {

namespace support {

// Collects Qt's warnings and worse from its making to its end, then expects there were none. One
// at a time: Qt has one message handler.
class ExpectNoQtWarnings {
public:
    ExpectNoQtWarnings();
    ~ExpectNoQtWarnings();
    ExpectNoQtWarnings(const ExpectNoQtWarnings&) = delete;
    ExpectNoQtWarnings& operator=(const ExpectNoQtWarnings&) = delete;

private:
    QtMessageHandler FPrevious;
};

} // namespace support

} // namespace shelltree
