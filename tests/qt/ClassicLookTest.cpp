// The controls look as in a classic dialog: the dialog font or a face of its metrics, labels
// sized to their captions, check box captions inside their stored widths, group frames with the
// caption on the line and the children inside, trees with boxes and dotted lines.
#include "DemoLayoutForm.h"

#include "qt/ClassicLook.h"
#include "qt/TreeModel.h"
#include "qt/TreeViewWindow.h"
#include "qt/WidgetPeer.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Reader.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <string>

namespace shelltree {

namespace {

// The demo's form, with the stored sizes such a form keeps.
class ClassicLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.Load();
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.Peer())));
    }

    static QWidget* WidgetOfControl(const TControl* control) { return WidgetOf(control->Peer()); }

    TDemoLayoutForm form{nullptr};
};

TEST_F(ClassicLookTest, TheDialogFontResolvesToAnInstalledFace) {
    const QFontInfo shown(WidgetOfControl(form.Label1)->font());
    EXPECT_TRUE(QFontDatabase::hasFamily(shown.family())) << shown.family().toStdString();
    EXPECT_EQ(shown.pixelSize(), 11);
    if (!QFontDatabase::hasFamily("MS Sans Serif") && QFontDatabase::hasFamily("Liberation Sans")) {
        EXPECT_EQ(shown.family(), "Liberation Sans") << "the face of the closest metrics";
    }
}

TEST_F(ClassicLookTest, ALabelSizesItselfToItsCaptionUnlessAutoSizeIsOff) {
    struct Case {
        const char* name;
        std::function<void(TLabel&)> change;
        bool autoSize;
    };
    const Case cases[] = {
        {"as loaded", [](TLabel&) {}, true},
        {"a longer caption", [](TLabel& l) { l.SetCaption("Selected Path of the tree : "); }, true},
        {"a larger font", [](TLabel& l) { l.Font().SetHeight(-20); }, true},
        {"AutoSize off keeps the stored size",
         [](TLabel& l) {
             l.SetAutoSize(false);
             l.SetBounds(24, 0, 76, 13);
             l.SetCaption("Selected Path of the tree : ");
         },
         false},
        {"AutoSize on again", [](TLabel& l) { l.SetAutoSize(true); }, true},
    };
    TLabel& label = *form.Label1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(label);
        auto* shown = static_cast<QLabel*>(WidgetOfControl(&label));
        const QSize text = shown->fontMetrics().size(0, shown->text());
        if (c.autoSize) {
            EXPECT_EQ(label.Width(), text.width());
            EXPECT_EQ(label.Height(), text.height());
        } else {
            EXPECT_EQ(label.Width(), 76);
            EXPECT_EQ(label.Height(), 13);
        }
        EXPECT_EQ(shown->size(), QSize(label.Width(), label.Height()));
        EXPECT_EQ(label.Left(), 24) << "the label grows to the right";
    }
}

TEST(ClassicLabelTest, AStoredAutoSizeFalseKeepsTheStoredWidth) {
    TForm form(nullptr);
    TReader::ReadRootComponent(form, "object F: TForm\n object L: TLabel\n  Width = 40\n"
                                     "  Height = 13\n  AutoSize = False\n"
                                     "  Caption = 'Selected Path : '\n end\nend");
    form.Handle();
    auto* label = static_cast<TLabel*>(form.FindComponent("L"));
    EXPECT_FALSE(label->AutoSize());
    EXPECT_EQ(label->Width(), 40);
}

TEST_F(ClassicLookTest, CheckBoxCaptionsFitTheirStoredWidths) {
    for (const char* name : {"RootUsePidl", "CB_TF_FOLDERS", "CB_TF_NONFOLDERS", "CB_TF_HIDDEN"}) {
        SCOPED_TRACE(name);
        auto* box = static_cast<QCheckBox*>(
            WidgetOfControl(static_cast<TControl*>(form.FindComponent(name))));
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        EXPECT_GE(room.width(), box->fontMetrics().horizontalAdvance(box->text()));
        EXPECT_LE(room.right(), box->rect().right());
        EXPECT_GE(room.left(), indicator.right()) << "the caption starts after the box";
        EXPECT_LE(indicator.height(), box->height());
    }
}

// The frame's line runs through the caption, half its height down, so children placed at their
// stored offsets are inside the frame, not on its line.
TEST_F(ClassicLookTest, GroupFramesRunThroughTheCaptionAndHoldTheirChildren) {
    for (TGroupBox* group : {form.GroupBox1, form.Options}) {
        SCOPED_TRACE(group->Caption());
        auto* box = static_cast<TClassicGroupBox*>(WidgetOfControl(group));
        const int line = box->FrameTop();
        EXPECT_EQ(line, box->fontMetrics().height() / 2);
        for (int i = 0; i < group->ControlCount(); ++i)
            EXPECT_GT(group->Controls(i)->Top(), line + 1) << group->Controls(i)->Name();

        const QImage picture = box->grab().toImage();
        const QRgb frame = box->palette().color(QPalette::Mid).rgb();
        EXPECT_EQ(picture.pixel(box->width() - 12, line), frame) << "the line right of it";
        EXPECT_EQ(picture.pixel(2, line), frame) << "the line left of it";
        const int captionMiddle = 8 + box->fontMetrics().horizontalAdvance(box->title()) / 2;
        bool crossed = true;
        for (int x = captionMiddle - 3; x <= captionMiddle + 3; ++x)
            crossed = crossed && picture.pixel(x, line) == frame;
        EXPECT_FALSE(crossed) << "the caption breaks the line";
    }
}

// Aligned children fill what lies inside the frame, below the caption.
TEST_F(ClassicLookTest, AlignedChildrenOfAGroupBoxFillItsClientArea) {
    auto* group = new TGroupBox(&form);
    group->SetBounds(8, 440, 200, 60);
    group->SetCaption("Inside");
    group->SetParent(&form);
    auto* fill = new TPanel(&form);
    fill->SetAlign(alClient);
    fill->SetParent(group);
    const int caption = static_cast<TClassicGroupBox*>(WidgetOfControl(group))->CaptionHeight();
    EXPECT_EQ(fill->Left(), 2);
    EXPECT_EQ(fill->Top(), caption + 2);
    EXPECT_EQ(fill->Width(), 196);
    EXPECT_EQ(fill->Height(), 60 - caption - 4);
    group->Font().SetHeight(-20);
    EXPECT_EQ(fill->Top(),
              static_cast<TClassicGroupBox*>(WidgetOfControl(group))->CaptionHeight() + 2)
        << "a larger caption takes more of the box";
}

// A classic tree: a box with "+" on a closed row that has an expand button and "-" on an open one,
// and dotted lines from a parent down to its last child.
TEST_F(ClassicLookTest, TreeRowsShowBoxesOfPlusAndMinusAndDottedLines) {
    TRecordingTree& tree = *form.ShellTree1;
    TTreeNode* top = tree.Items()->Add(nullptr, "top");
    top->SetHasChildren(true);
    top->Expand(false);
    TTreeNode* open = top->Item(1);
    open->Expand(false);
    TTreeNode* closed = top->Item(2);
    auto* view = static_cast<QTreeView*>(WidgetOfControl(&tree));
    view->doItemsLayout();
    const QImage rows = view->viewport()->grab().toImage();
    const QPalette& palette = view->palette();
    auto isSign = [&](QPoint p) {
        return rows.pixelColor(p) == palette.color(QPalette::Active, QPalette::Text);
    };
    // The middle of the box of a row: the middle of its column of the indentation.
    auto boxOf = [&](TTreeNode* node) {
        const QRect item =
            view->visualRect(static_cast<TTreeViewWindow*>(tree.Peer())->Model()->IndexOf(node));
        return QPoint(item.left() - view->indentation() + view->indentation() / 2,
                      item.top() + item.height() / 2);
    };
    for (TTreeNode* node : {top, open, closed}) {
        SCOPED_TRACE(node->Text());
        const QPoint middle = boxOf(node);
        EXPECT_TRUE(isSign(middle) && isSign(middle + QPoint(-2, 0)) &&
                    isSign(middle + QPoint(2, 0)))
            << "the bar across";
        EXPECT_EQ(isSign(middle + QPoint(0, -2)) && isSign(middle + QPoint(0, 2)),
                  !node->Expanded())
            << "the bar down makes a plus on a closed row only";
        EXPECT_NE(rows.pixelColor(middle + QPoint(0, -4)),
                  palette.color(QPalette::Active, QPalette::Base))
            << "the box's frame";
    }
    // Where the line from "top" down to its last child crosses a row of "open"'s children: every
    // other pixel is drawn.
    const QPoint line(boxOf(open).x(), boxOf(open->Item(0)).y());
    const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
    int dots = 0;
    for (int dy = -rowHeight / 2 + 1; dy < rowHeight / 2 - 1; ++dy) {
        const bool dot = rows.pixelColor(line + QPoint(0, dy)) != palette.color(QPalette::Base);
        dots += dot;
        EXPECT_NE(dot, rows.pixelColor(line + QPoint(0, dy + 1)) != palette.color(QPalette::Base))
            << "dots alternate, at " << dy;
    }
    EXPECT_GE(dots, rowHeight / 2 - 2);
}

} // namespace

} // namespace shelltree
