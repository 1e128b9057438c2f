// A form as an application makes it: a resource with a panel, an edit and a tree view, read by
// the application object, shown offscreen and driven with the mouse and keys.
#include "DemoLayoutForm.h"
#include "RecordingTree.h"

#include "qt/TreeModel.h"
#include "qt/TreeViewWindow.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Reader.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace shelltree {

namespace {

// The form's fields and handlers are matched with the resource by the names registered in
// StaticClassInfo. A field or handler added to the class needs its entry there before the resource
// can name it.
class TBrowserForm : public TForm {
public:
    explicit TBrowserForm(TComponent* owner) : TForm(owner) {}

    TPanel* Top = nullptr;
    TEdit* PathEdit = nullptr;
    TRecordingTree* Tree = nullptr;
    std::vector<std::string> log;

    void FormShow(TObject*) { log.push_back("show"); }
    // The key comes by reference, and setting it to 0 swallows it. Only 13, the carriage return,
    // is taken; other characters go on to the edit unchanged.
    void PathKeyPress(TObject*, char& key) {
        if (key == 13) {
            log.push_back("enter with " + PathEdit->Text());
            key = 0;
        }
    }
    void TreeChange(TObject*, TTreeNode* node) { log.push_back("change to " + node->Text()); }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        // A function-local static, so the table is built once, on first use, and the reference
        // returned stays valid. It links to TForm's own table through the pointer given to the
        // constructor.
        static const TClassInfo info = [] {
            TClassInfo c("TBrowserForm", &TForm::StaticClassInfo());
            c.Field("Top", &TBrowserForm::Top, TPanel::StaticClassInfo())
                .Field("PathEdit", &TBrowserForm::PathEdit, TEdit::StaticClassInfo())
                .Field("Tree", &TBrowserForm::Tree, TRecordingTree::StaticClassInfo())
                .Method("FormShow", &TBrowserForm::FormShow)
                .Method("PathKeyPress", &TBrowserForm::PathKeyPress)
                .Method("TreeChange", &TBrowserForm::TreeChange);
            return c;
        }();
        return info;
    }
};

// Top is read before Tree although its TabOrder is the higher, so the 1 arrives when no sibling
// exists yet. Tree stores no bounds at all: its place comes from alClient alone.
const char* const BrowserResource = R"(object Browser: TBrowserForm
  Left = 10
  Top = 10
  Width = 408
  Height = 325
  Caption = 'Browser'
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  OnShow = FormShow
  object Top: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 30
    Align = alTop
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Path:'
    TabOrder = 1
    object PathEdit: TEdit
      Left = 40
      Top = 4
      Width = 300
      Height = 21
      Text = 'C:\'
      TabOrder = 0
      OnKeyPress = PathKeyPress
    end
  end
  object Tree: TRecordingTree
    Align = alClient
    TabOrder = 0
    OnChange = TreeChange
  end
end)";

TEST(FormResourceTest, ALoadedFormLaysOutShowsAndAsksCanExpandBeforeAClickOpensANode) {
    // The reader makes components from class names in the text, so the tree's class and the form's
    // resource are registered before CreateForm needs them.
    RegisterClass(TRecordingTree::StaticClassInfo());
    RegisterFormResource("TBrowserForm", BrowserResource);
    Application->Initialize();
    TBrowserForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    std::unique_ptr<TBrowserForm> owned(form); // the test ends its life

    // The checks below dereference these three fields, so the test stops here if the reader left
    // one unset.
    ASSERT_TRUE(form->Top && form->PathEdit && form->Tree);
    EXPECT_EQ(form->PathEdit->Parent(), form->Top);
    EXPECT_EQ(form->Top->TabOrder(), 1);
    EXPECT_EQ(form->Tree->TabOrder(), 0) << "a place read before its siblings exist is kept";
    // The tree gets what the top panel leaves of the client area: full width 400, starting at 30,
    // and 270 high, which makes 300 with the panel.
    EXPECT_EQ(form->Tree->Left(), 0);
    EXPECT_EQ(form->Tree->Top(), 30);
    EXPECT_EQ(form->Tree->Width(), 400);
    EXPECT_EQ(form->Tree->Height(), 270);

    TTreeNode* root = form->Tree->Items()->Add(nullptr, "C:");
    root->SetHasChildren(true);
    // Selecting before Show puts "change to C:" ahead of "show" in the log.
    form->Tree->SetSelected(root);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form->Peer())));
    EXPECT_EQ(form->log, (std::vector<std::string>{"change to C:", "show"}));

    auto* window = static_cast<TTreeViewWindow*>(form->Tree->Peer());
    QTreeView* view = window->View();
    // Lays the rows out now, so that the rectangle taken next belongs to the row as it will be
    // clicked.
    view->doItemsLayout();
    const QRect row = view->visualRect(window->Model()->IndexOf(root));
    // Starts as true, so the check below also fails if CanExpand is never called.
    bool openWhenAsked = true;
    form->Tree->onCanExpand = [&](TTreeNode* node) {
        openWhenAsked = node->Expanded() || view->isExpanded(window->Model()->IndexOf(node));
    };
    // The expand button lies in the indentation left of the row. With a row starting at 20 and an
    // indentation of 20, the click lands at x = 10.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - view->indentation() / 2, row.center().y()));
    EXPECT_EQ(form->Tree->asked, (std::vector<std::string>{"C:"}));
    EXPECT_FALSE(openWhenAsked) << "CanExpand is asked before the node opens";
    EXPECT_TRUE(root->Expanded());
    EXPECT_TRUE(view->isExpanded(window->Model()->IndexOf(root)));
    // The root had no children, so the recording tree's CanExpand filled it with its three default
    // ones.
    EXPECT_EQ(root->Count(), 3);

    auto* edit = static_cast<QLineEdit*>(WidgetOf(form->PathEdit->Peer()));
    // The keys go in after the text the resource gave, so "C:\" becomes "C:\dir".
    QTest::keyClicks(edit, "dir");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(form->log.back(), "enter with C:\\dir");
    EXPECT_EQ(edit->text(), "C:\\dir") << "the swallowed Enter did not reach the edit";

    form->Close();
    EXPECT_FALSE(form->Visible());
}

// The demo's form, laid out as a typical two-pane window: a caption panel on top, a panel of
// settings on the right, the tree filling the rest; every standard control with the values such
// forms store.
TEST(FormResourceTest, ATwoPaneFormLoadsWithTheValuesSuchFormsStore) {
    TDemoLayoutForm form(nullptr);
    form.Load();
    ASSERT_TRUE(form.DirectoryLabel && form.GroupBox1 && form.PidlRoot && form.ShellTree1);
    // The count is checked first because Controls(1) below picks the right-hand panel by its
    // position among the three.
    ASSERT_EQ(form.ControlCount(), 3);
    TControl* right = form.Controls(1);
    auto bounds = [](const TControl* c) {
        return std::vector<int>{c->Left(), c->Top(), c->Width(), c->Height()};
    };
    // The three rectangles fit without a gap: 317 and 386 make the label's 703, and both lower
    // panes start at 25, right under it.
    EXPECT_EQ(bounds(form.DirectoryLabel), (std::vector<int>{0, 0, 703, 25}));
    EXPECT_EQ(bounds(right), (std::vector<int>{317, 25, 386, 478}));
    EXPECT_EQ(bounds(form.ShellTree1), (std::vector<int>{0, 25, 317, 478}));
    EXPECT_EQ(static_cast<TWinControl*>(right)->TabOrder(), 0);
    EXPECT_EQ(form.DirectoryLabel->TabOrder(), 1);
    EXPECT_EQ(form.PidlRoot->Items().Count(), 17);
    // The string compared next ends in a space, which loading must keep.
    EXPECT_EQ(form.PidlRoot->Items().Strings(14), "PIDL_STARTUP ");
    EXPECT_EQ(form.PidlRoot->ItemIndex(), 2) << "an index read before its items is kept";
    EXPECT_EQ(form.PidlRoot->Columns(), 2);
    EXPECT_EQ(form.TextHeight(), 13);
    EXPECT_EQ(form.Font().Name(), "MS Sans Serif");
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_EQ(form.GroupBox1->Controls(1)->Caption(), "&SetRoot Dir");
}

} // namespace

} // namespace shelltree
