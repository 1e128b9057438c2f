// The screen's cursor is shown over every window through the window system's override.
#include "vcl/Screen.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace shelltree {

namespace {

TEST(ScreenTest, ABusyCursorIsShownOverEveryWindowUntilSetBack) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QGuiApplication::setOverrideCursor(Qt::CrossCursor); // the program's own stays below ours
    Screen->SetCursor(crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crHourGlass);
    Screen->SetCursor(crDefault);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

} // namespace

} // namespace shelltree
