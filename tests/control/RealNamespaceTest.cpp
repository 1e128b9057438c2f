// The routines over the real namespace, used as a shell tree uses them: a root parsed from a path
// on a fixture drive, its children listed, named, queried, bound, sorted and found again.
#include "ChildNodes.h"
#include "ShellMallocTest.h"
#include "ShellNodeTree.h"
#include "ShellTreeProcs.h"

#include "support/FixtureTree.h"
#include "support/ShellCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelltree {

namespace {

class RealNamespaceTest : public ShellMallocTest {
protected:
    void SetUp() override {
        FFiles.AddDir("Docs/item 10/deeper");
        FFiles.AddDir("Docs/item 9");
        FFiles.AddDir("Docs/Empty");
        FFiles.AddDir("Docs/.hidden");
        FFiles.AddFile("Docs/b.txt");
        FFiles.AddFile("Docs/A.txt");
    }

    // A root node for the path, with its folder and caption, as the control makes its root.
    TShellNode* AddRoot(const std::string& path) {
        PItemIDList list = support::ParsedPath(path).release();
        ComPtr<IShellFolder> folder;
        BindFolder(FDesktop.get(), list, folder);
        TShellNode* root = FTree.AddRoot(list, folder);
        root->SetText(GetDisplayName(FDesktop.get(), list));
        return root;
    }

    // Lists the node's children with the given flags, each named, bound and with its
    // absolute list, then sorts them by the folder's order.
    void Populate(TShellNode* node, SHCONTF flags) {
        ComPtr<IEnumIDList> items;
        ASSERT_EQ(node->Info.ShellFolder->EnumObjects(nullptr, flags, items.put()), S_OK);
        LPITEMIDLIST item = nullptr;
        ULONG fetched = 0;
        while (items->Next(1, &item, &fetched) == S_OK) {
            ComPtr<IShellFolder> folder;
            BindFolder(node->Info.ShellFolder.get(), item, folder);
            TShellNode* child =
                FTree.AddChild(node, item, MakeAbsolutePidl(node, item), std::move(folder));
            child->SetText(GetDisplayName(node->Info.ShellFolder.get(), item));
            child->SetHasChildren(HasSubFolders(node->Info.ShellFolder.get(), item));
        }
        node->CustomSort(CompareShellNodes, 0);
        node->Info.Populated = true;
    }

    support::FixtureTree FFiles;
    support::MappedDrive FDrive{'C', FFiles.Root()};
    ComPtr<IShellFolder> FDesktop = support::Desktop();
    ShellNodeTree FTree;
};

TEST_F(RealNamespaceTest, ARootAndItsChildrenAreNamedQueriedAndOrderedAsTheShellSays) {
    TShellNode* root = AddRoot("C:\\Docs");
    EXPECT_EQ(root->Text(), "Docs");
    EXPECT_EQ(ItemIDCount(root->Info.AbsPidl), 3); // Computer, C:, Docs
    ASSERT_NE(root->Info.ShellFolder, nullptr);

    Populate(root, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);

    EXPECT_EQ(Texts(root),
              (std::vector<std::string>{"Empty", "item 9", "item 10", "A.txt", "b.txt"}));
    for (TTreeNode* node = root->getFirstChild(); node; node = node->getNextSibling()) {
        SCOPED_TRACE(node->Text());
        const auto* child = static_cast<TShellNode*>(node);
        const bool isFolder = node->Text().find(".txt") == std::string::npos;
        EXPECT_EQ(child->Info.ShellFolder != nullptr, isFolder);
        EXPECT_EQ(child->HasChildren(), node->Text() == "item 10");
        EXPECT_EQ(ItemIDCount(child->Info.AbsPidl), 4);
        EXPECT_EQ(PidlToPath(child->Info.AbsPidl), "C:\\Docs\\" + node->Text());
    }
}

TEST_F(RealNamespaceTest, ADeeperPathIsFoundAgainAmongTheListedChildren) {
    TShellNode* root = AddRoot("C:\\Docs");
    Populate(root, SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN);
    EXPECT_EQ(Texts(root), (std::vector<std::string>{".hidden", "Empty", "item 9", "item 10"}));

    support::OwnedList target =
        support::ParsedPath(NormalizeDir("C:\\Docs\\item 10\\deeper\\gone\\"));
    ASSERT_EQ(ItemIDCount(target.get()), 5);
    TShellNode* node = root;
    ASSERT_TRUE(FindChildNode(node, target.get(), ItemIDCount(node->Info.AbsPidl)));
    EXPECT_EQ(node->Text(), "item 10");
    Populate(node, SHCONTF_FOLDERS);
    ASSERT_TRUE(FindChildNode(node, target.get(), ItemIDCount(node->Info.AbsPidl)));
    EXPECT_EQ(PidlToPath(node->Info.AbsPidl), "C:\\Docs\\item 10\\deeper");
    EXPECT_FALSE(FindChildNode(node, target.get(), ItemIDCount(node->Info.AbsPidl)));
}

} // namespace

} // namespace shelltree
