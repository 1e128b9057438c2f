// The form as drawn offscreen holds the stored layout, and the layout check sees it when the
// layout breaks.
#include "DemoForm.h"
#include "LayoutCheck.h"

#include "qt/WidgetPeer.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace shelltree {

namespace demotest {
namespace {

class LayoutTest : public DemoForm {
protected:
    QImage Grab() {
        ShowForm();
        return WidgetOf(FForm->Peer())->grab().toImage();
    }

    static std::string Joined(const std::vector<std::string>& problems) {
        std::string text;
        for (const std::string& problem : problems)
            text += problem + "\n";
        return text;
    }
};

TEST_F(LayoutTest, TheFormDrawsTheStoredLayout) {
    const std::vector<std::string> problems = LayoutProblems(Grab());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(LayoutTest, ABrokenLayoutIsSeen) {
    const struct {
        const char* what;
        std::function<void(TForm1&)> breakForm;
        std::function<void(QImage&)> breakPicture;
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.breakForm)
            c.breakForm(*FForm);
        QImage picture = Grab();
        if (c.breakPicture)
            c.breakPicture(picture);
        EXPECT_FALSE(LayoutProblems(picture).empty());
        FForm.reset(); // a fresh form for the next case
        Application->CreateForm(Form1);
        FForm.reset(Form1);
    }
}

} // namespace
} // namespace demotest

} // namespace shelltree
