// The program's whole run, as the main program makes it: the application shows the main form,
// and Quit ends the loop and destroys the forms. Its own executable, as the ended application
// stays ended.
#include "DemoForm.h"

#include "qt/WidgetPeer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QTimer>

namespace shelltree {

namespace demotest {
namespace {

class RunTest : public DemoForm {};

TEST_F(RunTest, QuitEndsTheRunningProgramAndItsFormsGo) {
    TForm1* form = FForm.release(); // the end of Run destroys it
    bool shownWhenClicked = false;
    QTimer::singleShot(0, [&] {
        shownWhenClicked = WidgetOf(form->Peer())->isVisible();
        QTest::mouseClick(ButtonOf(form->Quit), Qt::LeftButton);
    });
    Application->Run();
    EXPECT_TRUE(shownWhenClicked);
    EXPECT_EQ(Application->ComponentCount(), 0);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

} // namespace
} // namespace demotest

} // namespace shelltree
