/*
 * Drives the controls as a program does, through properties, stored form text and simulated mouse
 * and keyboard input, and compares what a control reports with what its Qt widget shows. The first
 * align tests read bounds from the controls alone. Where a widget is looked at, through WidgetOf
 * and the control's Peer, its window must exist, so a Handle is asked for or the form is shown
 * first. ShownForm gives the input tests a form already on the screen. The last tests use the
 * global Application, whose Run destroys the forms, so one form leaves its findings in variables
 * outside itself.
 */
#include "qt/StandardPeers.h"
#include "vcl/ClassInfo.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace shelltree {

namespace {

// Holds a width and a height, not a right and a bottom edge. EXPECT_EQ needs the comparison, and
// it prints a mismatch through the stream operator, for example as 0,10 200x5.
struct Rect {
    int left, top, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Rect& r) {
        return os << r.left << "," << r.top << " " << r.width << "x" << r.height;
    }
};

Rect BoundsOf(const TControl& c) {
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

TEST(AlignTest, ChildrenAreLaidOutByAlignInInsertionOrder) {
    struct Child {
        TAlign align;
        Rect initial;
        Rect laidOut;
    };
    struct Case {
        const char* name;
        std::vector<Child> children; // in insertion order, inside a 200x100 panel
    };
    // Tops and bottoms take the full width first, then the sides take the height left, and the
    // client comes last even when inserted first. In the third case the sides get 100 - 10 - 20 =
    // 70 in height and the client 200 - 30 - 40 = 130 in width. In the last case the bottom panel
    // starts at 100 - 50 = 50, above the top panel's end at 80, so the client starts at 80 with
    // its height held at 0 instead of 50 - 80.
    const Case cases[] = {
        {"tops stack from the top in insertion order",
         {{alTop, {5, 5, 50, 10}, {0, 0, 200, 10}}, {alTop, {0, 50, 9, 5}, {0, 10, 200, 5}}}},
        {"bottoms stack from the bottom",
         {{alBottom, {0, 0, 1, 20}, {0, 80, 200, 20}}, {alBottom, {0, 0, 1, 5}, {0, 75, 200, 5}}}},
        {"every side, then the client in what remains",
         {{alClient, {1, 1, 1, 1}, {30, 10, 130, 70}},
          {alLeft, {9, 9, 30, 9}, {0, 10, 30, 70}},
          {alTop, {0, 0, 0, 10}, {0, 0, 200, 10}},
          {alRight, {0, 0, 40, 0}, {160, 10, 40, 70}},
          {alBottom, {0, 0, 0, 20}, {0, 80, 200, 20}},
          {alNone, {3, 4, 5, 6}, {3, 4, 5, 6}}}},
        {"more than fits overlaps but leaves nothing negative",
         {{alTop, {0, 0, 0, 80}, {0, 0, 200, 80}},
          {alBottom, {0, 0, 0, 50}, {0, 50, 200, 50}},
          {alClient, {0, 0, 0, 0}, {0, 80, 200, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPanel parent(nullptr);
        parent.SetBounds(0, 0, 200, 100);
        std::vector<TPanel*> made;
        for (const Child& child : c.children) {
            auto* p = new TPanel(&parent); // owned by the parent panel
            p->SetBounds(child.initial.left, child.initial.top, child.initial.width,
                         child.initial.height);
            // The alignment is set while the panel has no parent yet, so its initial bounds stay
            // as given until SetParent. Nothing after the last SetParent asks for a layout, so
            // joining the parent has to bring it about.
            p->SetAlign(child.align);
            p->SetParent(&parent);
            made.push_back(p);
        }
        for (std::size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(BoundsOf(*made[i]), c.children[i].laidOut) << "child " << i;
    }
}

TEST(AlignTest, ResizingHidingAndNestingLayOutAgain) {
    TForm form(nullptr);
    // The frame takes 8 of the width and 25 of the height, which leaves a client area of 703x503.
    // Below the top panel 503 - 25 = 478 remain, the right panel starts at 703 - 386 = 317, and
    // the filling panel gets those 317.
    form.SetBounds(320, 227, 711, 528);
    auto* top = new TPanel(&form);
    top->SetHeight(25);
    top->SetAlign(alTop);
    top->SetParent(&form);
    auto* right = new TPanel(&form);
    right->SetWidth(386);
    right->SetAlign(alRight);
    right->SetParent(&form);
    auto* inner = new TPanel(&form);
    // This panel fills the right one and not the form, so it shows that a new size of the parent
    // is passed on to the next level.
    inner->SetAlign(alClient);
    inner->SetParent(right);
    auto* fill = new TPanel(&form);
    fill->SetAlign(alClient);
    fill->SetParent(&form);

    EXPECT_EQ(BoundsOf(*top), (Rect{0, 0, 703, 25}));
    EXPECT_EQ(BoundsOf(*right), (Rect{317, 25, 386, 478}));
    EXPECT_EQ(BoundsOf(*fill), (Rect{0, 25, 317, 478}));
    EXPECT_EQ(BoundsOf(*inner), (Rect{0, 0, 386, 478}));

    // Only the client area is named here: the right panel keeps its width of 386 and moves to 603
    // - 386 = 217, and the filling panel shrinks to 217.
    form.SetClientWidth(603);
    EXPECT_EQ(BoundsOf(*right), (Rect{217, 25, 386, 478}));
    EXPECT_EQ(BoundsOf(*fill), (Rect{0, 25, 217, 478}));
    top->SetVisible(false);
    EXPECT_EQ(BoundsOf(*fill), (Rect{0, 0, 217, 503}));
    top->SetVisible(true);
    // The panel leaves its parent but not its owner, so the form still destroys it at the end of
    // the test.
    top->SetParent(nullptr);
    EXPECT_EQ(BoundsOf(*fill), (Rect{0, 0, 217, 503})) << "a child that leaves makes room";
    // inner sits inside right, so this would close a circle of parents. The request is ignored
    // without an exception, and right stays where it was.
    right->SetParent(inner);
    EXPECT_EQ(right->Parent(), &form) << "a control cannot go inside its own child";
    // The layout sets the height of a right-aligned panel, so the 10 is overwritten at once with
    // the full 503. The top panel is gone by now, hence the 503 and the top edge at 0.
    right->SetHeight(10); // an aligned side keeps only its width
    EXPECT_EQ(BoundsOf(*right), (Rect{217, 0, 386, 503}));
    EXPECT_EQ(BoundsOf(*inner), (Rect{0, 0, 386, 503}));
}

// Values a resource may carry that no screen shows are brought inside its limits, so that the
// layout, the windows and the fonts never compute beyond an int (the sanitizer build stops on
// any overflow while the form is laid out and shown).
TEST(AlignTest, StoredValuesBeyondTheScreenAreBroughtInside) {
    struct Case {
        const char* name;
        const char* body; // the lines inside "object Form1: TForm"
        std::function<void(TForm&)> check;
    };
    // The cast is unchecked, so a name passed here must belong to a control that the case's body
    // declares.
    auto find = [](TForm& form, const char* name) {
        return static_cast<TControl*>(form.FindComponent(name));
    };
    // A stored number is first cut to its limit, and the layout then adds and subtracts cut
    // numbers only. Two sides of MaxExtent in a client area 200 wide put the right one at 200 -
    // MaxExtent, which is negative but still fits an int, and the client between them gets width
    // 0. A client width can go below zero: a form of width 0 reports minus the frame's width.
    const Case cases[] = {
        {"width at the lowest int", "Width = -2147483648",
         [](TForm& f) {
             EXPECT_EQ(f.Width(), 0);
             EXPECT_EQ(f.ClientWidth(), -TForm::FrameWidth);
         }},
        {"client width at the highest int", "ClientWidth = 2147483647\nClientHeight = 2147483647",
         [](TForm& f) {
             EXPECT_EQ(f.Width(), MaxExtent);
             EXPECT_EQ(f.ClientWidth(), MaxExtent - TForm::FrameWidth);
             EXPECT_EQ(f.Height(), MaxExtent);
         }},
        {"positions at both ends of int", "Left = -2147483648\nTop = 2147483647",
         [](TForm& f) {
             EXPECT_EQ(f.Left(), -MaxPosition - 1);
             EXPECT_EQ(f.Top(), MaxPosition);
         }},
        {"top panels taller together than an int",
         "Height = 300\nobject A: TPanel\n Align = alTop\n Height = 2147483647\nend\n"
         "object B: TPanel\n Align = alTop\n Height = 1\nend\n"
         "object C: TPanel\n Align = alClient\nend",
         [&](TForm& f) {
             EXPECT_EQ(BoundsOf(*find(f, "A")), (Rect{0, 0, 0, MaxExtent}));
             EXPECT_EQ(BoundsOf(*find(f, "B")), (Rect{0, MaxExtent, 0, 1}));
             EXPECT_EQ(BoundsOf(*find(f, "C")), (Rect{0, MaxExtent + 1, 0, 0}));
         }},
        {"sides wider together than an int",
         "Width = 208\nHeight = 125\nobject L: TPanel\n Align = alLeft\n Width = 2147483647\nend\n"
         "object R: TPanel\n Align = alRight\n Width = 2147483647\nend\n"
         "object C: TPanel\n Align = alClient\nend",
         [&](TForm& f) {
             EXPECT_EQ(BoundsOf(*find(f, "L")), (Rect{0, 0, MaxExtent, 100}));
             EXPECT_EQ(BoundsOf(*find(f, "R")), (Rect{200 - MaxExtent, 0, MaxExtent, 100}));
             EXPECT_EQ(BoundsOf(*find(f, "C")), (Rect{MaxExtent, 0, 0, 100}));
         }},
        {"font height far beyond a screen", "Font.Height = 1000000000",
         [](TForm& f) {
             EXPECT_EQ(f.Font().Height(), TFont::MaxHeight);
             EXPECT_EQ(WidgetOf(f.Peer())->font().pixelSize(), TFont::MaxHeight * 3 / 4);
         }},
        {"font character height at the lowest int", "Font.Height = -2147483648",
         [](TForm& f) { EXPECT_EQ(f.Font().Height(), -TFont::MaxHeight); }},
        {"font size at both ends of int",
         "Font.Size = 2147483647\nobject P: TPanel\n"
         " Font.Size = -2147483648\nend",
         [&](TForm& f) {
             EXPECT_EQ(f.Font().Height(), -TFont::MaxHeight);
             // Size counts 72 to the inch and Height 96, hence the factor 72 / 96. The sign turns
             // round between them: the highest Size gives the negative end of Height, and the
             // lowest Size the positive one.
             EXPECT_EQ(f.Font().Size(), TFont::MaxHeight * 72 / 96);
             EXPECT_EQ(find(f, "P")->Font().Height(), TFont::MaxHeight);
         }},
        {"radio group columns at the highest int",
         "object G: TRadioGroup\n Width = 200\n Height = 100\n Columns = 2147483647\n"
         " Items.Strings = ('a' 'b' 'c')\nend",
         [&](TForm& f) {
             auto* group = static_cast<TRadioGroup*>(find(f, "G"));
             EXPECT_EQ(group->Columns(), TRadioGroup::MaxColumns);
             const QWidget* box = WidgetOf(group->Peer());
             const auto buttons = box->findChildren<QRadioButton*>();
             ASSERT_EQ(buttons.size(), 3);
             // So many columns for three buttons could leave each with no width or push some out
             // of the box, so both are checked for every button.
             for (const QRadioButton* button : buttons) {
                 EXPECT_GT(button->width(), 0);
                 EXPECT_TRUE(box->rect().contains(button->geometry())) << button->x();
             }
         }},
        {"radio group columns below one", "object G: TRadioGroup\n Columns = -2147483648\nend",
         [&](TForm& f) { EXPECT_EQ(static_cast<TRadioGroup*>(find(f, "G"))->Columns(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form(nullptr);
        // The body is wrapped into a whole form text, so the values take the same way in as those
        // of a stored form.
        TReader::ReadRootComponent(form, std::string("object Form1: TForm\n") + c.body + "\nend");
        form.Show();
        // Showing a window leaves events in Qt's queue. They are handled here, so that the layout
        // and painting they cause have run before the check; the form is closed only after it, as
        // some checks read the widgets.
        QCoreApplication::processEvents();
        c.check(form);
        form.Close();
    }
}

TEST(WinControlTest, HandleMakesTheWindowOnFirstRequestAndMessagesReachTheControl) {
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* tree = new TCustomTreeView(&form);
    tree->SetParent(panel);
    EXPECT_FALSE(form.HandleAllocated());
    EXPECT_FALSE(tree->HandleAllocated());

    // One request deep in the tree makes three windows: a widget needs its parent's widget, so the
    // form's and the panel's are made on the way.
    HWND handle = tree->Handle();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(tree->HandleAllocated());
    EXPECT_TRUE(panel->HandleAllocated()) << "the parents' windows come first";
    EXPECT_TRUE(form.HandleAllocated());
    EXPECT_EQ(tree->Handle(), handle) << "one window per control";
    EXPECT_EQ(WidgetOf(tree->Peer())->parentWidget(), WidgetOf(panel->Peer()));

    // The test only compares this value with what comes back, so it has to be different from null
    // but need not be a real image list.
    auto* images = reinterpret_cast<HIMAGELIST>(std::uintptr_t{0x1000});
    // The answer is the list that was set before, and there was none yet, so 0 is the right answer
    // here and no sign of failure.
    EXPECT_EQ(SendMessage(handle, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images)),
              0);
    EXPECT_EQ(tree->Images(), images);
    // Perform hands the message to the control itself, without the handle. It gives the same kind
    // of answer as SendMessage, and a list of 0 takes the images away again.
    EXPECT_EQ(tree->Perform(TVM_SETIMAGELIST, TVSIL_NORMAL, 0), reinterpret_cast<LRESULT>(images))
        << "the previous list comes back";
    EXPECT_EQ(tree->Images(), nullptr);
    EXPECT_EQ(tree->Perform(TVM_SETIMAGELIST, TVSIL_STATE, 1), 0) << "only the normal list is kept";
    EXPECT_EQ(tree->Images(), nullptr);
}

TEST(WinControlTest, PropertiesReachTheWindowAndTabOrderMovesAmongSiblings) {
    TForm form(nullptr);
    form.SetCaption("Caption");
    auto* a = new TButton(&form);
    a->SetParent(&form);
    auto* b = new TButton(&form);
    b->SetParent(&form);
    auto* c = new TButton(&form);
    c->SetParent(&form);
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(c->TabOrder(), 2);
    // Moving the last button to the front pushes the others back by one: a goes from 0 to 1 and b
    // from 1 to 2.
    c->SetTabOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(b->TabOrder(), 2);
    b->SetTabOrder(99);
    EXPECT_EQ(b->TabOrder(), 2) << "past the end means last";

    a->SetBounds(10, 20, 75, 25);
    a->SetCaption("&Go");
    // Asking for the form's handle makes the windows of its children too, which is why the
    // button's widget can be read below without asking for its own.
    form.Handle();
    EXPECT_EQ(WidgetOf(form.Peer())->windowTitle(), "Caption");
    EXPECT_EQ(WidgetOf(a->Peer())->geometry(), QRect(10, 20, 75, 25));
    // The ampersand stays in the text, as Qt marks an accelerator with the same sign.
    EXPECT_EQ(static_cast<QPushButton*>(WidgetOf(a->Peer()))->text(), "&Go");
    a->SetVisible(false);
    // The form was never shown, so isVisible would be false for the button in any case. isHidden
    // tells the button's own state apart from the form's.
    EXPECT_TRUE(WidgetOf(a->Peer())->isHidden());
}

TEST(WinControlTest, CaptionsReachEveryKindOfWindowBeforeAndAfterItExists) {
    // make builds the control with the form as its owner, and shown reads the caption from the
    // widget. The casts in shown are unchecked and rely on the kind of widget that the control's
    // window is; a panel has its caption in a label inside it.
    struct Case {
        const char* name;
        std::function<TControl*(TForm&)> make;
        std::function<QString(QWidget*)> shown;
    };
    const Case cases[] = {
        {"label", [](TForm& f) { return new TLabel(&f); },
         [](QWidget* w) { return static_cast<QLabel*>(w)->text(); }},
        {"group box", [](TForm& f) { return new TGroupBox(&f); },
         [](QWidget* w) { return static_cast<QGroupBox*>(w)->title(); }},
        {"check box", [](TForm& f) { return new TCheckBox(&f); },
         [](QWidget* w) { return static_cast<QCheckBox*>(w)->text(); }},
        {"button", [](TForm& f) { return new TButton(&f); },
         [](QWidget* w) { return static_cast<QPushButton*>(w)->text(); }},
        {"radio group", [](TForm& f) { return new TRadioGroup(&f); },
         [](QWidget* w) { return static_cast<QGroupBox*>(w)->title(); }},
        {"edit", [](TForm& f) { return new TEdit(&f); },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
        {"panel", [](TForm& f) { return new TPanel(&f); },
         [](QWidget* w) { return w->findChild<QLabel*>()->text(); }},
        {"form", [](TForm& f) { return &f; }, [](QWidget* w) { return w->windowTitle(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form(nullptr);
        TControl* control = c.make(form);
        // The form's case returns the form itself, which cannot be its own parent.
        if (control != &form)
            control->SetParent(&form);
        // The two bytes C3 A9 are one character in UTF-8. Read byte by byte they would become two,
        // so the comparison fails if a caption is not converted as UTF-8.
        control->SetCaption("before \xC3\xA9");
        form.Handle();
        EXPECT_EQ(c.shown(WidgetOf(control->Peer())), QString::fromUtf8("before \xC3\xA9"));
        // The first caption was waiting when the window was made; this one has to reach a window
        // that already exists.
        control->SetCaption("after");
        EXPECT_EQ(c.shown(WidgetOf(control->Peer())), "after");
    }
}

TEST(WinControlTest, PanelLookAndFontsReachTheWindow) {
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetCaption("caption");
    panel->SetAlignment(taLeftJustify);
    panel->Font().SetName("Courier");
    // A negative height is the size of the characters themselves, so -20 becomes 20 pixels. A
    // positive one is scaled down to three quarters, as the font case of the align tests shows.
    panel->Font().SetHeight(-20);
    panel->Font().SetStyle({fsBold, fsItalic});
    form.Handle();
    QWidget* widget = WidgetOf(panel->Peer());
    auto* label = widget->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "caption");
    EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
    // The label found before is read again after the change, so the panel has to change the label
    // it has and not put a new one in its place.
    panel->SetAlignment(taRightJustify);
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    auto* frame = static_cast<QFrame*>(widget);
    EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
    // Without a bevel the frame's shape goes, and not only its shadow; the lowered bevel after it
    // has to work from that state.
    panel->SetBevelOuter(bvNone);
    EXPECT_EQ(frame->frameShape(), QFrame::NoFrame);
    panel->SetBevelOuter(bvLowered);
    EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);

    EXPECT_EQ(widget->font().family(), "Courier");
    EXPECT_EQ(widget->font().pixelSize(), 20);
    EXPECT_TRUE(widget->font().bold());
    EXPECT_TRUE(widget->font().italic());
    // 12 points are 12 * 96 / 72 = 16 pixels, stored as -16. The panel's window exists already, so
    // the change to the font object has to reach it without another call on the panel.
    panel->Font().SetSize(12); // points at 96 pixels per inch
    EXPECT_EQ(panel->Font().Height(), -16);
    EXPECT_EQ(widget->font().pixelSize(), 16);
}

// Shows an empty form before each test. If the window does not appear, the failed ASSERT in SetUp
// keeps the test's body from running.
class ShownForm : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetBounds(0, 0, 400, 300);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.Peer())));
    }
    // The form is on the screen already, so SetParent also gives the control its window, and the
    // tests use its Peer right away. The bounds are set before, so that the window is made in its
    // place.
    template <class T> T* Add(int left, int top, int width, int height) {
        auto* c = new T(&form); // owned by the form
        c->SetBounds(left, top, width, height);
        c->SetParent(&form);
        return c;
    }
    TForm form{nullptr};
    std::vector<std::string> events;
};

TEST_F(ShownForm, CheckBoxClicksOnEveryChangeOfCheckedFromCodeOrUser) {
    auto* box = Add<TCheckBox>(10, 10, 100, 20);
    box->SetOnClick([&](TObject* sender) {
        EXPECT_EQ(sender, box);
        events.push_back(box->Checked() ? "on" : "off");
    });
    box->SetChecked(true);
    // The box is checked already, so this call must add nothing to events.
    box->SetChecked(true);
    box->SetChecked(false);
    EXPECT_EQ(events, (std::vector<std::string>{"on", "off"})) << "only real changes click";
    auto* widget = static_cast<QCheckBox*>(WidgetOf(box->Peer()));
    EXPECT_FALSE(widget->isChecked());

    // The click goes to the left end, where the check mark is, as the middle of a wide box may lie
    // beyond the part that reacts to the mouse.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(events.back(), "on");
    // The widget changes first and the control follows it. Passing the new state back to the
    // widget must not count as a second change.
    EXPECT_EQ(events.size(), 3u) << "one click, one OnClick";
    box->SetChecked(false);
    EXPECT_FALSE(widget->isChecked());
}

TEST_F(ShownForm, EditKeyPressMayPassReplaceOrSwallowTheKey) {
    auto* edit = Add<TEdit>(10, 10, 200, 21);
    std::vector<int> seen;
    // The key is passed by reference: what the handler leaves in it is what the edit gets, and 0
    // means that nothing arrives. Any other key, such as 8 for Backspace, passes unchanged.
    edit->SetOnKeyPress([&](TObject* sender, char& key) {
        EXPECT_EQ(sender, edit);
        seen.push_back(key);
        if (key == 13 || key == 'x')
            key = 0;
        else if (key == 'a')
            key = 'A';
    });
    auto* widget = WidgetOf(edit->Peer());
    QTest::keyClicks(widget, "bxa");
    QTest::keyClick(widget, Qt::Key_Return);
    EXPECT_EQ(seen, (std::vector<int>{'b', 'x', 'a', 13}));
    EXPECT_EQ(edit->Text(), "bA") << "x swallowed, a replaced";
    // Backspace goes through the handler too, as 8, and then takes away the A, which leaves b.
    QTest::keyClick(widget, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "b");
    EXPECT_EQ(seen.back(), 8);

    edit->SetText("set by code");
    EXPECT_EQ(static_cast<QLineEdit*>(widget)->text(), "set by code");
}

TEST_F(ShownForm, ButtonClicksByMouseAndByItsAccelerator) {
    auto* button = Add<TButton>(10, 10, 75, 25);
    button->SetCaption("&SetRoot Dir");
    int clicks = 0;
    button->SetOnClick([&](TObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    });
    QTest::mouseClick(WidgetOf(button->Peer()), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    QWidget* window = WidgetOf(form.Peer());
    // Qt runs an accelerator only in the active window, so the keys below would do nothing before
    // the window is active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // An accelerator presses the button visibly, so the click comes a moment later.
    auto* pushButton = static_cast<QPushButton*>(WidgetOf(button->Peer()));
    QTest::keyClick(window, Qt::Key_D, Qt::AltModifier);
    EXPECT_FALSE(pushButton->isDown()) << "only the marked letter presses it";
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(pushButton->isDown());
    // The wait ends with the second click, and the exact count after it shows that the accelerator
    // gave one click and the letter D none.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks > 1; }));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ShownForm, TabMovesTheFocusInTabOrder) {
    auto* a = Add<TEdit>(10, 10, 50, 21);
    auto* b = Add<TEdit>(10, 40, 50, 21);
    auto* c = Add<TEdit>(10, 70, 50, 21);
    b->SetTabOrder(2); // a, c, b: not a rotation of the order they were made in
    QWidget* window = WidgetOf(form.Peer());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    WidgetOf(a->Peer())->setFocus();
    for (TEdit* next : {c, b, a}) {
        // The key goes to whichever widget has the focus, as from a real keyboard, so each step
        // starts where the last one ended. The third step goes from b, the last, round to a.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(next->Peer())) << next->TabOrder();
    }
}

TEST_F(ShownForm, RadioGroupTracksItemIndexAndClicksOnChange) {
    auto* group = Add<TRadioGroup>(10, 10, 300, 200);
    for (const char* item : {"zero", "one", "two", "three", "four"})
        group->Items().Add(item);
    // Five items in two columns make three rows, as 5 / 2 is rounded up: items 0 to 2 stand in the
    // first column, 3 and 4 in the second.
    group->SetColumns(2);
    group->SetOnClick([&](TObject*) { events.push_back(std::to_string(group->ItemIndex())); });
    group->SetItemIndex(2);
    auto* peer = static_cast<TRadioGroupWindow*>(group->Peer());
    EXPECT_TRUE(peer->Button(2)->isChecked());
    EXPECT_EQ(peer->Button(0)->x(), peer->Button(2)->x()) << "the first three fill column one";
    EXPECT_GT(peer->Button(3)->x(), peer->Button(0)->x());

    QTest::mouseClick(peer->Button(4), Qt::LeftButton, {},
                      QPoint(8, peer->Button(4)->height() / 2));
    EXPECT_EQ(group->ItemIndex(), 4);
    EXPECT_FALSE(peer->Button(2)->isChecked());
    // There are items 0 to 4 only, so 7 becomes -1. That differs from the 4 before it, so OnClick
    // runs once more and adds the last entry of events.
    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), -1) << "outside Items means none";
    EXPECT_FALSE(peer->Button(4)->isChecked());
    EXPECT_EQ(events, (std::vector<std::string>{"2", "4", "-1"}));
}

// Kept outside the form because Run has destroyed it by the time the test looks at them.
int shows = 0;
std::string titleWhenShown;

class TShowForm : public TForm {
public:
    explicit TShowForm(TComponent* owner) : TForm(owner) {}
    void FormShow(TObject*) {
        ++shows;
        titleWhenShown = WidgetOf(Peer())->windowTitle().toStdString();
        // The timer fires once the message loop runs, so the form closes after Show has finished
        // and not in the middle of its own OnShow.
        QTimer::singleShot(0, [this] { Close(); }); // the user closes the window
    }
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    // The info is built once, on the first call. It names TForm's info as its parent and enters
    // FormShow under its name, which is how the text OnShow = FormShow in the resource finds the
    // method.
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo info = [] {
            TClassInfo c("TShowForm", &TForm::StaticClassInfo());
            c.Method("FormShow", &TShowForm::FormShow);
            return c;
        }();
        return info;
    }
};

TEST(FormTest, ShowShowsTheWindowAndRunsOnShowOnlyWhenItWasHidden) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    int shows = 0;
    form.SetOnShow([&](TObject* sender) {
        EXPECT_EQ(sender, &form);
        ++shows;
    });
    // Visible is true here before there is a window on the screen. The first Show after it still
    // has to show the window and run OnShow, and the second Show finds it shown and does nothing.
    form.SetVisible(true); // as a resource may store it
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.Peer())));
    form.Show();
    EXPECT_EQ(shows, 1);
    form.Close();
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(WidgetOf(form.Peer())->isVisible());
    // Closing only hid the form, so it can be shown again, and OnShow runs a second time.
    form.Show();
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(WidgetOf(form.Peer())->isVisible());
}

TEST(ApplicationTest, RunShowsTheMainFormAndClosingItEndsTheApplication) {
    RegisterFormResource("TShowForm", R"(object MainForm: TShowForm
  Left = 100
  Top = 50
  Width = 300
  Height = 200
  Caption = 'Main'
  OnShow = FormShow
end)");
    Application->Initialize();
    TShowForm* main = nullptr;
    Application->CreateForm(main);
    // This form is never shown. It is there to prove that a later form does not take the main
    // form's place and that the end of the application destroys it too.
    new TForm(Application); // a second form of the application, which owns it
    ASSERT_EQ(Application->MainForm(), main) << "the first form is the main form";
    EXPECT_FALSE(main->Visible());
    // main points to a destroyed form after this call, so from here on only Application and the
    // two variables above are read.
    Application->Run(); // returns once the form closes
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(titleWhenShown, "Main");
    EXPECT_EQ(Application->ComponentCount(), 0) << "the ended application destroyed its forms";
    EXPECT_EQ(Application->MainForm(), nullptr);
}

// A form class that no resource was registered for.
class TUnstoredForm : public TForm {
public:
    explicit TUnstoredForm(TComponent* owner) : TForm(owner) {}
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo info("TUnstoredForm", &TForm::StaticClassInfo());
        return info;
    }
};

TEST(ApplicationTest, APlainFormIsMadeEmptyWithoutAResourceButADerivedOneNeedsItsOwn) {
    TForm* plain = nullptr;
    Application->CreateForm(plain);
    ASSERT_NE(plain, nullptr) << "a program makes the controls of a plain form in code";
    EXPECT_EQ(plain->Owner(), Application);
    EXPECT_EQ(plain->ControlCount(), 0);
    // Counted with the plain form included, so that the comparison after the exception shows
    // whether the refused form left anything behind.
    const int forms = Application->ComponentCount();

    TUnstoredForm* unstored = nullptr;
    EXPECT_THROW(Application->CreateForm(unstored), EResNotFound);
    EXPECT_EQ(unstored, nullptr);
    EXPECT_EQ(Application->ComponentCount(), forms) << "the refused form is gone";
    // Application is shared by the tests in this process, so the form is deleted here and leaves
    // its owner without waiting for a Run.
    delete plain;
}

} // namespace

} // namespace shelltree
