// The control over a scripted desktop: what it asks of the folders, how often, and what it does
// with failures that no real file system produces on demand.
#include "ChildNodes.h"
#include "LoadedTree.h"
#include "ShellTree.h"
#include "ShellTreeProcs.h"

#include "support/FakeNamespace.h"
#include "support/FakeShellFolder.h"

#include "vcl/Screen.h"
#include "vcl/SysUtils.h"
#include "winapi/FileApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace shelltree {

using support::FakeShellFolder;
using support::Op;

namespace {

// Drives the tree control over an in-memory desktop and checks both what shows in the tree and how
// often the folders were asked. The fixture fills the fake desktop first. A test then scripts
// failures, names or icons on it and calls Build, which loads the control and lists the root.
// Scripting comes before Build because loading already reads the desktop, while a subfolder is
// read when its node is expanded. Afterwards the tests read nodes through Root and Child and
// compare the call counters kept by the fake folders.
class ShellTreeFakeTest : public support::OnFakeNamespace {
protected:
    // Siblings are added out of alphabetical order, Docs before Attic and b.txt before a.txt, so
    // that a sorted listing can be told from one left in the enumerator's order.
    ShellTreeFakeTest() {
        FDocs = &FDesktop.AddFolder("Docs");
        FDocs->AddFolder("Letters").AddFolder("Old");
        FDocs->AddFile("b.txt");
        FDocs->AddFile("a.txt");
        FDesktop.AddFolder("Zoo");
        FAttic = &FDesktop.AddFolder("Attic");
        FDesktop.AddFile("notes.txt");
        FDesktop.AddFolder(".cache", {.hidden = true});
    }
    ~ShellTreeFakeTest() override {
        // Members are destroyed after this body has run, so the tree has to go here for the count
        // below to be taken without it. The one reference left is then not the control's.
        FTree.reset();
        EXPECT_EQ(FDesktop.RefCount(), 1u) << "the control keeps no folder reference";
        ShellMalloc = nullptr; // the fake's allocator goes with the fake
    }

    // Builds the control on the fake, rooted at the desktop unless the settings say otherwise.
    void Build(TVisOptions options = {TF_FOLDERS}) {
        Build([options](TShellTree& tree) { tree.SetOptions(options); });
    }
    void Build(const std::function<void(TShellTree&)>& settings) {
        // The new control is constructed before the assignment destroys the one FTree held. A test
        // that builds repeatedly resets FTree first if the two must not overlap.
        FTree = std::make_unique<TLoadedTree>(nullptr);
        FTree->Load(settings);
    }
    // Gives null when the tree has no nodes, so tests where the root may be missing assert on it
    // before using it.
    TShellNode* Root() const { return static_cast<TShellNode*>(FTree->Items()->GetFirstNode()); }
    FakeShellFolder& Docs() { return *FDocs; }

    FakeShellFolder& FDesktop = FNamespace.Desktop();
    FakeShellFolder* FDocs = nullptr;  // owned by the desktop
    FakeShellFolder* FAttic = nullptr; // owned by the desktop
    std::unique_ptr<TLoadedTree> FTree;
};

TEST_F(ShellTreeFakeTest, EachFolderIsEnumeratedOnceWhateverTheUserOpensAndCloses) {
    Build();
    // Loading has listed the root already, before any node is expanded by the test.
    EXPECT_EQ(FDesktop.Calls(Op::EnumObjects), 1);
    TShellNode* docs = Child(Root(), "Docs");
    for (int i = 0; i < 3; ++i) {
        docs->Expand(false);
        docs->Collapse(false);
    }
    EXPECT_EQ(Docs().Calls(Op::EnumObjects), 1);
    EXPECT_EQ(FDesktop.Calls(Op::EnumObjects), 1);
    EXPECT_TRUE(docs->Info.Populated);
    // Expanding Docs reads one level: Letters is listed and has a button, but its own content
    // stays unread until it is opened.
    EXPECT_FALSE(Child(docs, "Letters")->Info.Populated);
}

TEST_F(ShellTreeFakeTest, ChildrenStandInTheFoldersOrderNotTheEnumerators) {
    Build({TF_FOLDERS, TF_NONFOLDERS});
    // The enumerator has Docs, Zoo, Attic, notes.txt. The tree shows folders before files and
    // sorts by name within them; .cache is missing because TF_HIDDEN is not set.
    EXPECT_EQ(Texts(Root()), (std::vector<std::string>{"Attic", "Docs", "Zoo", "notes.txt"}));
    TShellNode* docs = Child(Root(), "Docs");
    docs->Expand(false);
    EXPECT_EQ(Texts(docs), (std::vector<std::string>{"Letters", "a.txt", "b.txt"}));
}

TEST_F(ShellTreeFakeTest, TheKindFlagsFollowOptionsAtTheMomentOfListing) {
    struct Case {
        TVisOptions options;
        SHCONTF flags;
    } cases[] = {
        {{}, 0},
        {{TF_FOLDERS}, SHCONTF_FOLDERS},
        {{TF_NONFOLDERS}, SHCONTF_NONFOLDERS},
        {{TF_FOLDERS, TF_HIDDEN}, SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN},
        {{TF_FOLDERS, TF_NONFOLDERS, TF_HIDDEN},
         SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN},
    };
    for (const Case& c : cases) {
        Build(c.options);
        EXPECT_EQ(FDesktop.LastEnumFlags(), c.flags) << int(c.options.ToBits());
        // Destroys this control before the next round constructs another on the same desktop.
        FTree.reset();
    }
}

TEST_F(ShellTreeFakeTest, AFailedEnumerationKeepsTheButtonAndIsNotTriedAgain) {
    Docs().ForceStatus(Op::EnumObjects, E_ACCESSDENIED);
    Build();
    TShellNode* docs = Child(Root(), "Docs");
    docs->Expand(false);
    // The second Expand makes no new request, because the failed first one marked the node as
    // populated; hence the single call counted below.
    docs->Expand(false);
    EXPECT_EQ(docs->Count(), 0);
    EXPECT_TRUE(docs->HasChildren());
    EXPECT_TRUE(docs->Info.Populated);
    EXPECT_EQ(Docs().Calls(Op::EnumObjects), 1);
}

TEST_F(ShellTreeFakeTest, ASucceedingRequestWithoutAnEnumeratorClearsTheButton) {
    // S_FALSE is a success code, so this counts as an empty folder and the button goes, whereas
    // the E_ACCESSDENIED case above keeps it.
    Docs().ForceStatus(Op::EnumObjects, S_FALSE);
    Build();
    TShellNode* docs = Child(Root(), "Docs");
    ASSERT_TRUE(docs->HasChildren());
    docs->Expand(false);
    EXPECT_FALSE(docs->HasChildren());
}

TEST_F(ShellTreeFakeTest, ABrokenEnumerationKeepsWhatItHandedOverSorted) {
    // The enumeration fails before Attic, the third folder, is handed over. The two nodes already
    // received stay instead of being dropped with the error.
    FDesktop.BreakEnumerationAfter(2, E_FAIL); // Docs, Zoo
    Build();
    EXPECT_EQ(Texts(Root()), (std::vector<std::string>{"Docs", "Zoo"}));
    EXPECT_TRUE(Root()->HasChildren());
}

TEST_F(ShellTreeFakeTest, AChildWhoseBindFailsHasNoFolderAndOpensToNothing) {
    // Forced on the desktop, the failure hits the binding of its children. Docs then has no folder
    // to ask, which is why its own EnumObjects count stays at zero.
    FDesktop.ForceStatus(Op::BindToObject, E_FAIL);
    Build();
    TShellNode* docs = Child(Root(), "Docs");
    EXPECT_FALSE(docs->Info.ShellFolder);
    EXPECT_TRUE(docs->HasChildren()) << "the subfolder report alone decides the button";
    docs->Expand(false);
    EXPECT_EQ(docs->Count(), 0);
    EXPECT_TRUE(docs->HasChildren());
    EXPECT_EQ(Docs().Calls(Op::EnumObjects), 0);
}

TEST_F(ShellTreeFakeTest, EachChildIsAskedForItsNameItsSubfoldersAndItsFolderOnce) {
    Build();
    // The three children are Docs, Zoo and Attic. With TF_FOLDERS alone, notes.txt and the hidden
    // .cache are not listed and cost no calls.
    EXPECT_EQ(FDesktop.Calls(Op::GetDisplayNameOf), 1 + 3) << "the root, then each child";
    EXPECT_EQ(FDesktop.Calls(Op::GetAttributesOf), 3);
    EXPECT_EQ(FDesktop.Calls(Op::BindToObject), 3);
    EXPECT_EQ(FDesktop.LastAttributeQuery().maskIn, SFGAO_HASSUBFOLDER);
    EXPECT_EQ(FDesktop.LastNameFlags(), SHGDN_NORMAL);
}

TEST_F(ShellTreeFakeTest, AWideDisplayNameShowsTheFixedCaptionAndIsReleased) {
    FDesktop.ReplyName(support::NameReply::Wide(u"Dokumente"));
    Build();
    // The children share one caption here, so they cannot be looked up by name and are walked as
    // siblings.
    for (TTreeNode* c = Root()->getFirstChild(); c; c = c->getNextSibling())
        EXPECT_EQ(c->Text(), "OLE-String! Kann hier nicht gelesen werden.");
}

TEST_F(ShellTreeFakeTest, TheRootHoldsOneListAndEachChildTwo) {
    Build();
    TShellNode* root = Root();
    // Compares pointers: the root's relative and absolute lists are one and the same, so code that
    // frees them must not free both.
    EXPECT_EQ(root->Info.RelPidl, root->Info.AbsPidl);
    EXPECT_EQ(root->Info.ShellFolder.get(), &FDesktop);
    TShellNode* docs = Child(root, "Docs");
    // Separate lists even directly under the desktop, where the absolute one also holds a single
    // ID. One level down, Letters has two: Docs, then Letters.
    EXPECT_NE(docs->Info.RelPidl, docs->Info.AbsPidl);
    EXPECT_EQ(ItemIDCount(docs->Info.AbsPidl), 1);
    docs->Expand(false);
    EXPECT_EQ(ItemIDCount(Child(docs, "Letters")->Info.AbsPidl), 2);
}

TEST_F(ShellTreeFakeTest, AFolderWithOnlyHiddenSubfoldersLosesItsButtonWhenOpened) {
    FAttic->AddFolder(".old", {.hidden = true});
    Build();
    TShellNode* node = Child(Root(), "Attic");
    // The subfolder report counts the hidden .old, so the button shows at first. Opening lists
    // without hidden items, finds nothing and takes the button away.
    EXPECT_TRUE(node->HasChildren());
    node->Expand(false);
    EXPECT_FALSE(node->HasChildren());
    EXPECT_EQ(node->Count(), 0);
}

TEST_F(ShellTreeFakeTest, AParserThatAnswersOtherThanSOkLeavesTheTreeEmpty) {
    FNamespace.ScriptFileAttributes("C:\\", FILE_ATTRIBUTE_DIRECTORY);
    // S_FALSE would pass a plain success test, yet the control takes nothing but S_OK as a parsed
    // path.
    FDesktop.ForceStatus(Op::ParseDisplayName, S_FALSE);
    Build([](TShellTree& tree) { tree.SetRootUsePIDL(false); });
    EXPECT_EQ(FDesktop.Calls(Op::ParseDisplayName), 2) << "the root text, then \"C:\\\"";
    EXPECT_EQ(FTree->Items()->Count(), 0);
    // Taken as a baseline, so that just the beep for the refused directory is counted.
    const int beeps = BeepCount();
    FTree->SetDirectory("C:\\");
    EXPECT_EQ(BeepCount(), beeps + 1);
}

// A root whose path the shell does not give keeps the text that named it, and a rebuild builds
// it from that text again.
TEST_F(ShellTreeFakeTest, ARootWithoutAShellPathKeepsTheTextThatNamedIt) {
    FNamespace.ScriptFileAttributes("Docs", FILE_ATTRIBUTE_DIRECTORY);
    Build([](TShellTree& tree) {
        tree.SetRootDir("Docs");
        tree.SetRootUsePIDL(false);
    });
    ASSERT_NE(Root(), nullptr);
    EXPECT_EQ(Root()->Text(), "Docs");
    EXPECT_EQ(FTree->RootDir(), "Docs");
    // Changing the options rebuilds the tree, so the root is fetched again below instead of being
    // kept from before.
    FTree->SetOptions({TF_FOLDERS, TF_NONFOLDERS});
    ASSERT_NE(Root(), nullptr);
    EXPECT_EQ(Root()->Text(), "Docs");
    EXPECT_EQ(FTree->RootDir(), "Docs");
}

// Clearing the nodes gives back the root's folder with them, and what it learnt of its children;
// the next build binds a root folder again.
TEST_F(ShellTreeFakeTest, ClearingTheNodesGivesBackTheRootsFolder) {
    FNamespace.ScriptSpecialFolder(CSIDL_PERSONAL, "Docs");
    // Taken before the control exists, so the later comparison does not depend on how many
    // references the fake itself holds.
    const unsigned before = Docs().RefCount();
    Build([](TShellTree& tree) { tree.SetRootPIDL(PIDL_PERSONAL); });
    ASSERT_EQ(Root()->Text(), "Docs");
    EXPECT_GT(Docs().RefCount(), before);
    FTree->Items()->Clear();
    EXPECT_EQ(Docs().RefCount(), before);
    FTree->SetOptions({TF_FOLDERS, TF_NONFOLDERS});
    ASSERT_NE(Root(), nullptr);
    // The files appear because the rebuild lists with the new options.
    EXPECT_EQ(Texts(Root()), (std::vector<std::string>{"Letters", "a.txt", "b.txt"}));
}

TEST_F(ShellTreeFakeTest, TheRootAndItsChildrenTakeTheShellsIconIndexes) {
    FNamespace.ScriptIcon("", {.index = 7, .openIndex = 8});
    // Differing indexes show that a child takes its open icon when selected, unlike the root.
    FNamespace.ScriptIcon("Docs", {.index = 3, .openIndex = 4});
    Build();
    EXPECT_EQ(Root()->ImageIndex(), 7);
    EXPECT_EQ(Root()->SelectedIndex(), 7) << "the root has no open-state icon";
    EXPECT_EQ(Child(Root(), "Docs")->ImageIndex(), 3);
    EXPECT_EQ(Child(Root(), "Docs")->SelectedIndex(), 4);
    EXPECT_EQ(Child(Root(), "Zoo")->ImageIndex(), 0) << "a failed lookup gives the first icon";
    EXPECT_EQ(FTree->Images(), FNamespace.ImageList(true));
}

TEST_F(ShellTreeFakeTest, AFolderSlowToReadShowsTheBusyCursorUntilItsChildrenAreIn) {
    for (int i = 0; i < 40; ++i)
        FDocs->AddFile("file " + std::to_string(i));
    std::vector<TCursor> seen;
    // Runs at each step of reading Docs, noting the cursor before the delay. The desktop is not
    // slowed, so Build stays quick.
    FDocs->WatchEnumeration([&seen] {
        seen.push_back(Screen->Cursor());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    Build({TF_FOLDERS, TF_NONFOLDERS});
    EXPECT_EQ(Screen->Cursor(), crDefault) << "a quick folder leaves the cursor alone";
    Child(Root(), "Docs")->Expand(false);
    // Docs holds 43 items: Letters, two files and the 40 added here. The 44th call is the one that
    // finds the end. By then 43 delays of at least 10 ms have passed, some 430 ms, and the busy
    // cursor is showing.
    ASSERT_EQ(seen.size(), 44u);
    EXPECT_EQ(seen.front(), crDefault);
    EXPECT_EQ(seen.back(), crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

} // namespace

} // namespace shelltree
