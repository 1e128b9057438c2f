// The icons a person sees: every node's index names its own icon in the list the tree draws from.
#include "DemoForm.h"

#include "winapi/CommCtrl.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace shelltree {

namespace demotest {
namespace {

class IconTest : public DemoForm {};

TEST_F(IconTest, EveryDesktopNodeShowsItsOwnIcon) {
    ShowForm();
    const std::map<std::string, std::string> icons = {{"Desktop", "user-desktop"},
                                                      {"Documents", "folder-documents"},
                                                      {"Computer", "computer"},
                                                      {"Network", "network-workgroup"},
                                                      {"Trash", "user-trash"}};
    const HIMAGELIST list = FForm->ShellTree1->Images();
    TTreeNode* root = FForm->ShellTree1->Items()->GetFirstNode();
    ASSERT_NE(root, nullptr);
    for (TTreeNode* n = root; n; n = n == root ? root->getFirstChild() : n->getNextSibling()) {
        SCOPED_TRACE(n->Text());
        const std::string& expected = icons.at(n->Text());
        EXPECT_EQ(ImageList_GetIconName(list, n->ImageIndex()).substr(0, expected.size()),
                  expected);
    }
}

} // namespace
} // namespace demotest

} // namespace shelltree
