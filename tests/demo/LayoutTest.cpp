// The form as drawn offscreen holds the stored layout, at its stored size and at the sizes the
// user gives its window, and the layout check sees it when the layout breaks.
#include "DemoForm.h"
#include "LayoutCheck.h"

#include "qt/WidgetPeer.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <functional>
#include <string>

namespace shelltree {

namespace demotest {
namespace {

class LayoutTest : public DemoForm {
protected:
    // The client area, after the user gave the window the size.
    QImage Grab(QSize size = StoredClient) {
        ShowForm();
        QWidget* window = WidgetOf(FForm->Peer());
        window->resize(size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }));
        return window->grab().toImage();
    }

    static std::string Joined(const std::vector<std::string>& problems) {
        std::string text;
        for (const std::string& problem : problems)
            text += problem + "\n";
        return text;
    }
};

// The stored size, a larger window, and a narrower and taller one.
const QSize CheckedSizes[] = {StoredClient, {900, 650}, {SmallestCheckedClient.width(), 560}};

TEST_F(LayoutTest, TheFormDrawsTheStoredLayoutAtEachSizeOfItsWindow) {
    for (const QSize size : CheckedSizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const std::vector<std::string> problems = LayoutProblems(Grab(size), size);
        EXPECT_TRUE(problems.empty()) << Joined(problems);
    }
}

TEST_F(LayoutTest, ABrokenLayoutIsSeen) {
    const struct {
        const char* what;
        std::function<void(TForm1&)> breakForm;
        std::function<void(QImage&)> breakPicture;
        QSize checkedAt = StoredClient;
    } cases[] = {
        {"the panels swapped", [](TForm1& f) { f.Controls(1)->SetAlign(alLeft); }, {}},
        {"no path panel", [](TForm1& f) { f.DirectoryLabel->SetVisible(false); }, {}},
        {"a narrower tree", [](TForm1& f) { f.Controls(1)->SetWidth(450); }, {}},
        {"the options on top", [](TForm1& f) { f.Options->SetTop(420); }, {}},
        {"the buttons gone", [](TForm1& f) { f.Quit->SetVisible(false); }, {}},
        {"blank icons",
         {},
         [](QImage& picture) {
             QPainter(&picture).fillRect(QRect(36, 45, 28, 120), picture.pixel(100, 400));
         }},
        {"a blank picture", {}, [](QImage& picture) { picture.fill(Qt::white); }},
        {"a window with its frame",
         {},
         [](QImage& picture) { picture = picture.copy(-4, -21, 711, 528); }},
        {"a larger window with the controls where they were",
         {},
         [](QImage& picture) {
             QImage larger(900, 650, picture.format());
             larger.fill(picture.pixel(400, 480));
             QPainter(&larger).drawImage(0, 0, picture);
             picture = larger;
         },
         {900, 650}},
        {"a size the check does not know", {}, {}, {500, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.breakForm)
            c.breakForm(*FForm);
        QImage picture = Grab();
        if (c.breakPicture)
            c.breakPicture(picture);
        EXPECT_FALSE(LayoutProblems(picture, c.checkedAt).empty());
        FForm.reset(); // a fresh form for the next case
        Application->CreateForm(Form1);
        FForm.reset(Form1);
    }
}

} // namespace
} // namespace demotest

} // namespace shelltree
