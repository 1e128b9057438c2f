// A form's window as the user handles it: resized by hand or by the window manager, the form takes
// the new size and lays its aligned children out again, in the window as in its own bounds.
#include "qt/WidgetPeer.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

#include <QTest>

#include <string>

namespace shelltree {

namespace {

class FormWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetBounds(50, 50, 400 + TForm::FrameWidth, 300 + TForm::FrameHeight);
        for (auto [name, align, size] : {std::tuple{"top", alTop, 20},
                                         {"bottom", alBottom, 30},
                                         {"left", alLeft, 40},
                                         {"right", alRight, 100},
                                         {"client", alClient, 0}}) {
            auto* panel = new TPanel(&form);
            panel->SetName(name);
            panel->SetBounds(0, 0, size, size);
            panel->SetAlign(align);
            panel->SetParent(&form);
        }
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }

    QWidget* Window() const { return WidgetOf(form.Peer()); }
    TControl* Panel(const char* name) const {
        return static_cast<TControl*>(form.FindComponent(name));
    }

    // Resizes the form's window as the user does, and waits for the window to have the size.
    void ResizeWindow(int width, int height) const {
        Window()->resize(width, height);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Window()->size() == QSize(width, height); }));
    }

    TForm form{nullptr};
};

TEST_F(FormWindowTest, AlignedChildrenFollowTheWindowsNewSize) {
    struct Expected {
        const char* name;
        QRect bounds;
    };
    const struct {
        QSize client;
        std::vector<Expected> panels;
    } cases[] = {
        {{600, 450},
         {{"top", {0, 0, 600, 20}},
          {"bottom", {0, 420, 600, 30}},
          {"left", {0, 20, 40, 400}},
          {"right", {500, 20, 100, 400}},
          {"client", {40, 20, 460, 400}}}},
        {{400, 300},
         {{"top", {0, 0, 400, 20}},
          {"bottom", {0, 270, 400, 30}},
          {"left", {0, 20, 40, 250}},
          {"right", {300, 20, 100, 250}},
          {"client", {40, 20, 260, 250}}}},
        // Narrower than the sides together: the right one is cut, the client gets nothing.
        {{120, 100},
         {{"top", {0, 0, 120, 20}},
          {"bottom", {0, 70, 120, 30}},
          {"left", {0, 20, 40, 50}},
          {"right", {20, 20, 100, 50}},
          {"client", {40, 20, 0, 50}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.width()) + "x" + std::to_string(c.client.height()));
        ResizeWindow(c.client.width(), c.client.height());
        EXPECT_EQ(form.ClientWidth(), c.client.width());
        EXPECT_EQ(form.ClientHeight(), c.client.height());
        for (const Expected& panel : c.panels) {
            SCOPED_TRACE(panel.name);
            const TControl& control = *Panel(panel.name);
            EXPECT_EQ(QRect(control.Left(), control.Top(), control.Width(), control.Height()),
                      panel.bounds);
            EXPECT_EQ(WidgetOf(control.Peer())->geometry(), panel.bounds) << "the window too";
        }
    }
}

TEST_F(FormWindowTest, ASizeSetByCodeReachesTheWindowWithoutComingBackChanged) {
    form.SetClientWidth(500);
    form.SetClientHeight(350);
    QTest::qWait(20);
    EXPECT_EQ(Window()->size(), QSize(500, 350));
    EXPECT_EQ(form.ClientWidth(), 500);
    EXPECT_EQ(form.Left(), 50) << "the window reports its size, never moves the form";
    EXPECT_EQ(Panel("client")->Width(), 500 - 40 - 100);
}

} // namespace

} // namespace shelltree
