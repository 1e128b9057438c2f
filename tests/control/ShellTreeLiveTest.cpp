// The control with AutoRefresh on a fixture tree mapped as C:, on the real namespace and in the Qt
// event loop, as a user has it: what is made, renamed and removed in the open folders shows in the
// tree, and the user's expansion and selection stay. Each test waits for what it expects to show,
// with a deadline a loaded machine keeps well inside.
#include "ChildNodes.h"
#include "ShellTree.h"

#include "support/ChildProcess.h"
#include "support/FixtureTree.h"
#include "support/LeakCheckedTest.h"

#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shelltree {

namespace {

// Whether it shows within the deadline, the events of the loop handled meanwhile.
bool Eventually(const std::function<bool()>& shown) {
    return QTest::qWaitFor(shown, 10000);
}

// A tree in directory mode following the folders it has read.
std::unique_ptr<TShellTree> LiveTree(const std::string& rootDir) {
    auto tree = std::make_unique<TShellTree>(nullptr);
    tree->SetAutoRefresh(true);
    tree->SetRootDir(rootDir);
    tree->SetRootUsePIDL(false);
    return tree;
}

class ShellTreeLiveTest : public support::LeakCheckedTest {
protected:
    ShellTreeLiveTest() {
        FFiles.AddDir("A/sub/deep/deeper");
        FFiles.AddDir("B/other");
    }
    ~ShellTreeLiveTest() override { FTree.reset(); }

    void Build(const std::string& rootDir = "C:\\") {
        FTree = LiveTree(rootDir);
        FTree->SetOnChange(
            [this](TObject*, TTreeNode*) { FChanges.push_back(FTree->GetDirectory()); });
    }
    TShellNode* Node(const std::string& path) const {
        return NodeAt(FTree->Items()->GetFirstNode(), path);
    }
    TShellNode* Open(const std::string& path) const {
        return OpenAt(FTree->Items()->GetFirstNode(), path);
    }
    std::string Host(const std::string& relative) const { return FFiles.Path(relative); }

    support::FixtureTree FFiles;
    support::MappedDrive FDrive{'C', FFiles.Root()};
    std::unique_ptr<TShellTree> FTree;
    std::vector<std::string> FChanges; // the Directory each OnChange saw
};

TEST_F(ShellTreeLiveTest, FoldersMadeRenamedAndRemovedShowAndTheUsersPlaceStays) {
    Build();
    TShellNode* a = Open("A");
    TShellNode* sub = Open("A\\sub");
    TShellNode* deep = Node("A\\sub\\deep");
    ASSERT_TRUE(a && sub && deep);
    FTree->SetSelected(deep);
    FChanges.clear();

    std::filesystem::create_directory(Host("A/new"));
    ASSERT_TRUE(Eventually([&] { return Texts(a) == std::vector<std::string>{"new", "sub"}; }));
    std::filesystem::rename(Host("A/new"), Host("A/zeta"));
    ASSERT_TRUE(Eventually([&] { return Texts(a) == std::vector<std::string>{"sub", "zeta"}; }));
    std::filesystem::remove(Host("A/zeta"));
    ASSERT_TRUE(Eventually([&] { return Texts(a) == std::vector<std::string>{"sub"}; }));

    EXPECT_EQ(Node("A\\sub"), sub) << "the node that stayed is the same";
    EXPECT_TRUE(a->Expanded());
    EXPECT_TRUE(sub->Expanded());
    EXPECT_EQ(FTree->Selected(), deep);
    EXPECT_TRUE(FChanges.empty());
}

TEST_F(ShellTreeLiveTest, AFolderRemovedWhileOpenAndSelectedLeavesItsParentSelected) {
    Build();
    TShellNode* a = Open("A");
    Open("A\\sub");
    FTree->SetSelected(Open("A\\sub\\deep"));
    FChanges.clear();
    std::filesystem::remove_all(Host("A/sub"));
    ASSERT_TRUE(Eventually([&] { return a->Count() == 0; }));
    EXPECT_EQ(FTree->Selected(), a);
    EXPECT_EQ(FChanges, std::vector<std::string>{"C:\\A"});
    EXPECT_FALSE(a->HasChildren()) << "its last subfolder went";
}

TEST_F(ShellTreeLiveTest, AFolderMovedIntoAnotherOpenFolderTakesItsOpenSubtreeAlong) {
    Build();
    Open("A");
    TShellNode* sub = Open("A\\sub");
    TShellNode* deep = Open("A\\sub\\deep");
    TShellNode* b = Open("B");
    std::filesystem::rename(Host("A/sub"), Host("B/sub"));
    ASSERT_TRUE(Eventually([&] { return Child(b, "sub") != nullptr; }));
    EXPECT_EQ(Child(b, "sub"), sub);
    EXPECT_EQ(Texts(b), (std::vector<std::string>{"other", "sub"}));
    EXPECT_TRUE(sub->Expanded());
    EXPECT_TRUE(deep->Expanded());
    // Followed where it is now.
    std::filesystem::create_directory(Host("B/sub/deep/later"));
    EXPECT_TRUE(Eventually([&] { return Child(deep, "later") != nullptr; }));
}

TEST_F(ShellTreeLiveTest, RefreshSetsTheButtonsOfFoldersListedButNeverOpened) {
    FFiles.AddDir("A/empty");
    Build();
    TShellNode* a = Open("A");
    TShellNode* empty = Node("A\\empty");
    TShellNode* sub = Node("A\\sub");
    ASSERT_FALSE(empty->HasChildren());
    ASSERT_TRUE(sub->HasChildren());
    std::filesystem::create_directory(Host("A/empty/now"));
    std::filesystem::remove_all(Host("A/sub/deep"));
    FTree->Refresh();
    EXPECT_EQ(Node("A\\empty"), empty);
    EXPECT_TRUE(empty->HasChildren()) << "a subfolder inside it now";
    EXPECT_FALSE(sub->HasChildren()) << "its last subfolder went";
    EXPECT_FALSE(empty->Info.Populated) << "and neither was read";
    EXPECT_TRUE(a->Expanded());
}

TEST_F(ShellTreeLiveTest, ARootThatGoesIsBuiltAgainAtItsNearestParent) {
    Build("C:\\A\\sub");
    ASSERT_EQ(FTree->RootDir(), "C:\\A\\sub");
    std::filesystem::remove_all(Host("A/sub"));
    ASSERT_TRUE(Eventually([&] { return FTree->RootDir() == "C:\\A"; }));
    EXPECT_EQ(FTree->Items()->GetFirstNode()->Text(), "A");
}

// A folder the user can no longer read shows nothing and keeps its button, as one that could not
// be read when first opened; readable again, it shows its content.
bool AFolderMadeUnreadableShowsNothingUntilReadableAgain(const std::string& shared) {
    const std::string locked = shared + "/locked";
    std::filesystem::create_directories(locked + "/inner");
    const std::unique_ptr<TShellTree> tree = LiveTree("C:\\Shared");
    TShellNode* node = NodeAt(tree->Items()->GetFirstNode(), "locked");
    if (!node)
        return false;
    node->Expand(false);
    if (node->Count() != 1)
        return false;
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const bool hidden = Eventually([&] { return node->Count() == 0; }) && node->HasChildren();
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    return hidden && Eventually([&] { return Child(node, "inner") != nullptr; });
}

TEST_F(ShellTreeLiveTest, AFolderMadeUnreadableShowsNothingAndKeepsItsButton) {
    FFiles.AddDir("Shared", 0777);
    const std::string shared = FFiles.Path("Shared");
    EXPECT_TRUE(support::RunUnprivileged(
        [&] { return AFolderMadeUnreadableShowsNothingUntilReadableAgain(shared); }));
}

} // namespace

} // namespace shelltree
