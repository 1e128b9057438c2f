// The form as a user drives it beyond its handlers: "*" on a folder that holds links, one back to
// an ancestor, and paths of names the panel and the edit must give back as the namespace gave them.
#include "DemoForm.h"

#include "qt/TreeModel.h"
#include "qt/TreeViewWindow.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace shelltree {

namespace demotest {
namespace {

class UserDrivesTest : public DemoForm {
protected:
    UserDrivesTest() {
        FFiles.AddDir("data/loop/inner/deeper");
        FFiles.AddLink("..", "data/loop/inner/back");
        FFiles.AddDir("data/elsewhere/far");
        FFiles.AddLink("../../elsewhere", "data/loop/inner/across");
        for (const char* name : {"data/caf\xE9", "data/a\\b", "data/c:d"})
            FFiles.AddDir(name);
    }

    TTreeViewWindow* TreeWindow() const {
        return static_cast<TTreeViewWindow*>(FForm->ShellTree1->Peer());
    }

    // Selects a child of C:\data as the user does: the Directory edit walks to the folder, its
    // expand button opens it, a click selects the child.
    TTreeNode* SelectInData(const std::string& child) {
        TypeAndEnter(FForm->Directory, "C:\\data");
        const std::vector<std::string> data = {"Desktop", "Computer", DriveRow(), "data"};
        if (!FForm->ShellTree1->Selected()->Expanded())
            OpenRow(data);
        std::vector<std::string> row = data;
        row.push_back(child);
        ClickRow(row);
        return FForm->ShellTree1->Selected();
    }
};

// "*" walks the folders where they lie and goes past the links: the one to elsewhere keeps its
// button and opens when the user asks; the one back leads nowhere at all.
TEST_F(UserDrivesTest, ExpandAllOfAFolderWithLinksEndsAndLeavesTheLinksToTheUser) {
    ShowForm();
    TTreeNode* loop = SelectInData("loop");
    ASSERT_EQ(SelectedRow(), "loop");
    TreeView()->setFocus();
    QTest::keyClick(TreeView(), Qt::Key_Asterisk);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !TreeWindow()->ExpandingAll(); }, 10000));
    ASSERT_EQ(loop->Count(), 1);
    TTreeNode* inner = loop->getFirstChild();
    ASSERT_EQ(inner->Count(), 3);
    TTreeNode* across = inner->Item(0);
    TTreeNode* back = inner->Item(1);
    ASSERT_EQ(across->Text(), "across");
    ASSERT_EQ(back->Text(), "back");
    EXPECT_TRUE(inner->Expanded() && inner->Item(2)->Text() == "deeper");
    EXPECT_FALSE(across->Expanded());
    EXPECT_TRUE(TreeView()->model()->hasChildren(TreeWindow()->Model()->IndexOf(across)));
    EXPECT_FALSE(TreeView()->model()->hasChildren(TreeWindow()->Model()->IndexOf(back)))
        << "the link back shows no button";

    ClickRow({"Desktop", "Computer", DriveRow(), "data", "loop", "inner", "across"});
    QTest::keyClick(TreeView(), Qt::Key_Right);
    ASSERT_TRUE(across->Expanded());
    EXPECT_EQ(across->getFirstChild()->Text(), "far");
    back->Expand(false);
    EXPECT_EQ(back->Count(), 0) << "the link back opens into nothing";
}

// The edit shows the path of the node selected; Enter on that text selects the node again, and the
// panel shows the same text.
TEST_F(UserDrivesTest, EnterOnThePathShownKeepsANameOfAnyBytesSelected) {
    ShowForm();
    const struct {
        const char* name;
        std::string row;  // as the tree shows it
        std::string path; // as the panel and the edit show it
    } cases[] = {
        {"a stray byte", "caf\xE9", "C:\\data\\caf\xE9"},
        {"a backslash", "a\\b",
         "C:\\data\\a\xEF\x81\x9C"
         "b"},
        {"a colon", "c:d",
         "C:\\data\\c\xEF\x80\xBA"
         "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTreeNode* node = SelectInData(c.row);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Text(), c.row);
        EXPECT_EQ(PanelCaption(), c.path);
        EXPECT_EQ(TextOf(FForm->Directory), c.path);
        EditOf(FForm->Directory)->setFocus();
        PressEnter(FForm->Directory);
        EXPECT_EQ(FForm->ShellTree1->Selected(), node);
        EXPECT_EQ(TextOf(FForm->Directory), c.path);
    }
}

} // namespace
} // namespace demotest

} // namespace shelltree
