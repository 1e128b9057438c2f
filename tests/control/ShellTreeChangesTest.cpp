// The control following changes on a scripted desktop: each merge and where it puts a node, what
// becomes of the selection, the expansion and the buttons, which folders are followed and for
// how long, and what a burst of changes costs. The fake folders are changed as a disk would be,
// then the namespace tells of it; the tree's window model is checked by Qt's model tester all the
// while.
#include "ChildNodes.h"
#include "LoadedTree.h"
#include "ShellTreeProcs.h"

#include "support/FakeNamespace.h"
#include "support/FakeShellFolder.h"
#include "support/QtWarnings.h"

#include "qt/TreeModel.h"
#include "qt/TreeViewWindow.h"
#include "winapi/FileApi.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shelltree {

using support::Change;
using support::FakeShellFolder;
using support::Op;

namespace {

// The desktop holds Docs [Alpha [Inner [Deep]], Gamma, notes.txt] and Music [Jazz]; the fake orders
// items by their bytes, so files need not come last.
class ShellTreeChangesTest : public support::OnFakeNamespace {
protected:
    // FNoWarnings starts last, once the folders exist, and stays until the destructor has taken
    // the tree down.
    ShellTreeChangesTest() {
        FakeShellFolder& docs = FDesktop.AddFolder("Docs");
        docs.AddFolder("Alpha").AddFolder("Inner").AddFolder("Deep");
        docs.AddFolder("Gamma");
        docs.AddFile("notes.txt");
        FDesktop.AddFolder("Music").AddFolder("Jazz");
        FNoWarnings.emplace();
    }
    // The order matters. The tester watches the tree's model, so it goes first; the warnings are
    // collected until the tree is gone, so that its teardown is covered too; and the registrations
    // can only be expected to be zero after the last node has been destroyed.
    ~ShellTreeChangesTest() override {
        FTester.reset();
        FTree.reset();
        FNoWarnings.reset();
        EXPECT_EQ(FNamespace.Registrations(), 0) << "every registration ends with its node";
        ShellMalloc = nullptr; // the fake's allocator goes with the fake
    }

    // Shorthand for tests that vary just these two settings. The default turns AutoRefresh on,
    // unlike the control's own default.
    void Build(TVisOptions options = {TF_FOLDERS}, bool autoRefresh = true) {
        Build([=](TShellTree& tree) {
            tree.SetOptions(options);
            tree.SetAutoRefresh(autoRefresh);
        });
    }
    // Can be called repeatedly in one test: the old tester is dropped before the tree it watches
    // is replaced. Handle is asked for before Peer so that there is a window whose model the
    // tester can be attached to. OnChange is connected last, so selections made while loading are
    // not recorded. FChanges is not cleared here, so tests that compare it clear it themselves.
    void Build(const std::function<void(TShellTree&)>& settings) {
        FTester.reset();
        FTree = std::make_unique<TLoadedTree>(nullptr);
        FTree->Load(settings);
        FTree->Handle();
        if (auto* window = dynamic_cast<TTreeViewWindow*>(FTree->Peer()))
            FTester = std::make_unique<QAbstractItemModelTester>(
                window->Model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        FTree->SetOnChange([this](TObject*, TTreeNode* node) {
            FChanges.push_back(node ? node->Text() : "none");
        });
    }

    // Looked up anew each time, because a root that goes is replaced by another node and a kept
    // pointer would dangle.
    TShellNode* Root() const { return static_cast<TShellNode*>(FTree->Items()->GetFirstNode()); }
    // Node only finds what the tree already holds, whereas Open also expands the folder, which
    // makes the tree read it. An empty path stands for the root.
    TShellNode* Node(const std::string& path) const { return NodeAt(Root(), path); }
    TShellNode* Open(const std::string& path) const { return OpenAt(Root(), path); }
    FakeShellFolder& Docs() { return FDesktop.Folder("Docs"); }

    FakeShellFolder& FDesktop = FNamespace.Desktop();
    std::unique_ptr<TLoadedTree> FTree;
    std::unique_ptr<QAbstractItemModelTester> FTester;
    std::vector<std::string> FChanges; // the text of each node OnChange reported
    // What Qt's model tester and the view complain about, from the folders made to the tree gone.
    std::optional<support::ExpectNoQtWarnings> FNoWarnings;
};

// Beta is put into the fake folder and told of, so its absence from the tree shows that the
// message was not acted on, not that there was nothing to find.
TEST_F(ShellTreeChangesTest, WithoutAutoRefreshNothingIsFollowedAndNothingIsMerged) {
    Build({TF_FOLDERS}, false);
    Open("Docs");
    EXPECT_EQ(FNamespace.Registrations(), 0);
    Docs().AddFolder("Beta");
    FNamespace.Notify({{SHCNE_MKDIR, "Docs\\Beta"}});
    EXPECT_EQ(Texts(Node("Docs")), (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_FALSE(FTree->AutoRefresh()) << "off by default";
}

TEST_F(ShellTreeChangesTest, TurnedOnItFollowsWhatWasReadAndShowsWhatChangedMeanwhile) {
    Build({TF_FOLDERS}, false);
    Open("Docs");
    Docs().AddFolder("Beta");
    // No notification is sent for Beta, which came while nothing was followed. Turning AutoRefresh
    // on must therefore compare the folders already read with what they hold now, besides
    // registering them. The empty name in the list is the desktop.
    FTree->SetAutoRefresh(true);
    EXPECT_EQ(FNamespace.FollowedFolders(), (std::vector<std::string>{"", "Docs"}));
    EXPECT_EQ(Texts(Node("Docs")), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    FTree->SetAutoRefresh(false);
    EXPECT_EQ(FNamespace.Registrations(), 0);
}

// Being followed depends on having been read, not on being open. After the two openings there are
// three registrations, for the desktop, Docs and Alpha; collapsing Docs keeps all three, and
// Alpha's ends when its node is taken out, although its parent was closed at the time.
TEST_F(ShellTreeChangesTest, AFolderIsFollowedFromItsFirstReadingUntilItsNodeGoes) {
    Build();
    EXPECT_EQ(FNamespace.FollowedFolders(), std::vector<std::string>{""});
    Open("Docs");
    Open("Docs\\Alpha");
    EXPECT_EQ(FNamespace.FollowedFolders(), (std::vector<std::string>{"", "Docs", "Docs\\Alpha"}));
    Node("Docs")->Collapse(false);
    EXPECT_EQ(FNamespace.Registrations(), 3) << "a closed folder keeps its children, and follows";

    Docs().RemoveChild("Alpha");
    FNamespace.Notify({{SHCNE_RMDIR, "Docs\\Alpha"}});
    EXPECT_EQ(FNamespace.FollowedFolders(), (std::vector<std::string>{"", "Docs"}));
    FTree.reset();
    EXPECT_EQ(FNamespace.Registrations(), 0);
}

TEST_F(ShellTreeChangesTest, ANewItemStandsAtItsPlaceInTheFoldersOrderIfTheListingShowsIt) {
    // Nothing leaves the fake folder as it is. It serves both the name that is not there at all
    // and Gamma, which the fixture made.
    enum Made { Folder, HiddenFolder, File, Nothing };
    struct Case {
        const char* name;
        TVisOptions options;
        Made made;
        Change change;
        std::vector<std::string> texts;
    };
    // The expected texts follow byte order, in which capitals come before small letters: Gamma
    // stands before bills.txt, and bills.txt before notes.txt.
    const Case cases[] = {
        {"a folder between two",
         {TF_FOLDERS},
         Folder,
         {SHCNE_MKDIR, "Beta"},
         {"Alpha", "Beta", "Gamma"}},
        {"a folder first", {TF_FOLDERS}, Folder, {SHCNE_MKDIR, "Aa"}, {"Aa", "Alpha", "Gamma"}},
        {"a folder last", {TF_FOLDERS}, Folder, {SHCNE_MKDIR, "Zulu"}, {"Alpha", "Gamma", "Zulu"}},
        {"a file among files",
         {TF_FOLDERS, TF_NONFOLDERS},
         File,
         {SHCNE_CREATE, "bills.txt"},
         {"Alpha", "Gamma", "bills.txt", "notes.txt"}},
        {"a file while files are not shown",
         {TF_FOLDERS},
         File,
         {SHCNE_CREATE, "bills.txt"},
         {"Alpha", "Gamma"}},
        {"a hidden folder while hidden items are not shown",
         {TF_FOLDERS},
         HiddenFolder,
         {SHCNE_MKDIR, "Beta"},
         {"Alpha", "Gamma"}},
        {"a hidden folder while they are",
         {TF_FOLDERS, TF_HIDDEN},
         HiddenFolder,
         {SHCNE_MKDIR, "Beta"},
         {"Alpha", "Beta", "Gamma"}},
        {"one gone again before it was told of",
         {TF_FOLDERS},
         Nothing,
         {SHCNE_MKDIR, "Beta"},
         {"Alpha", "Gamma"}},
        {"one that was there already",
         {TF_FOLDERS},
         Nothing,
         {SHCNE_MKDIR, "Gamma"},
         {"Alpha", "Gamma"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.change.path;
        if (c.made == Folder || c.made == HiddenFolder)
            Docs().AddFolder(name, {.hidden = c.made == HiddenFolder});
        else if (c.made == File)
            Docs().AddFile(name);
        Build(c.options);
        TShellNode* docs = Open("Docs");
        // Kept to compare by address afterwards, since a rebuilt node with the same text would
        // pass a check of the texts alone.
        const TTreeNode* gamma = Child(docs, "Gamma");
        const int listings = Docs().Calls(Op::EnumObjects);
        FNamespace.Notify({{c.change.event, "Docs\\" + name}});
        EXPECT_EQ(Texts(docs), c.texts);
        EXPECT_EQ(Child(docs, "Gamma"), gamma) << "the others stay the same nodes";
        EXPECT_EQ(Docs().Calls(Op::EnumObjects), listings) << "the folder is not read again";
        // The pointer is null in the rows whose options keep the item out of the listing, and the
        // checks on its lists are then skipped. A shown item has a relative list of one item and
        // an absolute one of two, Docs and itself; only a folder gets a folder object bound.
        if (TShellNode* added = c.made != Nothing ? Child(docs, name) : nullptr) {
            EXPECT_EQ(support::ListItems(added->Info.RelPidl),
                      std::vector<support::ItemBytes>{support::NamedItem(name)});
            EXPECT_EQ(support::ListItems(added->Info.AbsPidl),
                      support::NamedItems("Docs\\" + name));
            EXPECT_EQ(added->Info.ShellFolder != nullptr, c.made != File);
        }
        // The rows share one fake namespace, so each takes its own item away again once its tree
        // is gone. A row that made nothing must not do so: for Gamma it would remove a folder the
        // later rows expect.
        FTree.reset();
        if (c.made != Nothing)
            Docs().RemoveChild(name);
    }
}

TEST_F(ShellTreeChangesTest, AGoneItemIsTakenOutAndTheLastOneTakesTheButtonWithIt) {
    Build();
    TShellNode* docs = Open("Docs");
    Docs().RemoveChild("Gamma");
    // The second message names a node that the first has already taken out, so it must find
    // nothing and do no harm.
    FNamespace.Notify({{SHCNE_RMDIR, "Docs\\Gamma"}, {SHCNE_RMDIR, "Docs\\Gamma"}});
    EXPECT_EQ(Texts(docs), std::vector<std::string>{"Alpha"}) << "told twice, taken out once";
    EXPECT_TRUE(docs->HasChildren());
    Docs().RemoveChild("Alpha");
    FNamespace.Notify({{SHCNE_RMDIR, "Docs\\Alpha"}});
    // The button is tied to the children left: with Gamma gone Alpha still keeps it, and with
    // Alpha gone as well it must disappear, or the user could open an empty folder.
    EXPECT_EQ(docs->Count(), 0);
    EXPECT_FALSE(docs->HasChildren()) << "the last subfolder took the button";
    Docs().AddFolder("New");
    FNamespace.Notify({{SHCNE_MKDIR, "Docs\\New"}});
    EXPECT_TRUE(docs->HasChildren()) << "a new subfolder brings it back";
    EXPECT_EQ(Texts(docs), std::vector<std::string>{"New"});
}

// A rename is merged by moving the existing node, not by removing one and adding another. That is
// what keeps the subtree, its expansion and the selection, and why OnChange has nothing to report.
TEST_F(ShellTreeChangesTest, ARenameMovesTheNodeWithItsSubtreeExpansionAndSelection) {
    Build();
    Open("Docs");
    TShellNode* alpha = Open("Docs\\Alpha");
    TShellNode* inner = Open("Docs\\Alpha\\Inner");
    FTree->SetSelected(inner);
    FChanges.clear();

    Docs().RenameChild("Alpha", "Zeta");
    FNamespace.Notify({{SHCNE_RENAMEFOLDER, "Docs\\Alpha", "Docs\\Zeta"}});
    EXPECT_EQ(Texts(Node("Docs")), (std::vector<std::string>{"Gamma", "Zeta"}));
    EXPECT_EQ(Child(Node("Docs"), "Zeta"), alpha) << "the node itself moved";
    EXPECT_EQ(Child(alpha, "Inner"), inner);
    EXPECT_TRUE(alpha->Expanded());
    EXPECT_TRUE(inner->Expanded());
    EXPECT_EQ(FTree->Selected(), inner);
    EXPECT_TRUE(FChanges.empty()) << "the selection did not change";
    // Inner was not named in the message, but its absolute list starts with the renamed item, so
    // the lists below the moved node have to be made anew as well.
    EXPECT_EQ(support::ListItems(inner->Info.AbsPidl), support::NamedItems("Docs\\Zeta\\Inner"));
    EXPECT_EQ(FNamespace.FollowedFolders(),
              (std::vector<std::string>{"", "Docs", "Docs\\Zeta", "Docs\\Zeta\\Inner"}))
        << "the moved folders are followed where they are now";

    // Its folder object is the renamed one: what comes in it shows.
    Docs().Folder("Zeta").AddFolder("Later");
    FNamespace.Notify({{SHCNE_MKDIR, "Docs\\Zeta\\Later"}});
    EXPECT_EQ(Texts(alpha), (std::vector<std::string>{"Inner", "Later"}));
}

// Three renames cover the combinations of read and unread folders. With both read the node moves;
// with only the old folder read it is taken out; with only the new one read a node is added there.
TEST_F(ShellTreeChangesTest, ARenameAcrossFoldersMovesTheNodeWhereTheTreeHasReadBoth) {
    Build();
    Open("Docs");
    TShellNode* alpha = Open("Docs\\Alpha");
    TShellNode* music = Open("Music");

    FakeShellFolder& musicFolder = FDesktop.Folder("Music");
    Docs().RemoveChild("Alpha");
    musicFolder.AddFolder("Alpha").AddFolder("Inner");
    // Alpha moves from Docs to Music, and must land before Jazz, by the order of its new folder.
    FNamespace.Notify({{SHCNE_RENAMEFOLDER, "Docs\\Alpha", "Music\\Alpha"}});
    EXPECT_EQ(Texts(Node("Docs")), std::vector<std::string>{"Gamma"});
    EXPECT_EQ(Texts(music), (std::vector<std::string>{"Alpha", "Jazz"}));
    EXPECT_EQ(Child(music, "Alpha"), alpha);
    EXPECT_TRUE(alpha->Expanded());

    // Into a folder the tree has not read: it leaves the tree.
    musicFolder.RemoveChild("Alpha");
    musicFolder.Folder("Jazz").AddFolder("Alpha");
    // Jazz is shown but has not been opened, so the tree has no children of it among which Alpha
    // could stand.
    FNamespace.Notify({{SHCNE_RENAMEFOLDER, "Music\\Alpha", "Music\\Jazz\\Alpha"}});
    EXPECT_EQ(Texts(music), std::vector<std::string>{"Jazz"});
    // From a folder the tree has not read: it comes in.
    musicFolder.Folder("Jazz").RemoveChild("Alpha");
    Docs().AddFolder("Alpha");
    // The old path leads to no node, so there is nothing to move and the rename works as the
    // arrival of a new item in Docs.
    FNamespace.Notify({{SHCNE_RENAMEFOLDER, "Music\\Jazz\\Alpha", "Docs\\Alpha"}});
    EXPECT_EQ(Texts(Node("Docs")), (std::vector<std::string>{"Alpha", "Gamma"}));
}

// One message has two effects: the node that stood for the old Gamma has to go, and Alpha's node
// takes over the name. Without the first step, two children would be called Gamma.
TEST_F(ShellTreeChangesTest, ARenameOverAnItemReplacesIt) {
    Build();
    TShellNode* docs = Open("Docs");
    TShellNode* alpha = Child(docs, "Alpha");
    Docs().RemoveChild("Gamma");
    Docs().RenameChild("Alpha", "Gamma");
    FNamespace.Notify({{SHCNE_RENAMEFOLDER, "Docs\\Alpha", "Docs\\Gamma"}});
    EXPECT_EQ(Texts(docs), std::vector<std::string>{"Gamma"});
    EXPECT_EQ(docs->getFirstChild(), alpha);
}

TEST_F(ShellTreeChangesTest, WhenTheSelectedNodeGoesItsNearestRemainingAncestorIsSelectedOnce) {
    struct Case {
        const char* name;
        std::vector<Change> changes;
        std::string selected;
        std::vector<std::string> reported; // by OnChange
    };
    // Changes sent in one Notify are merged before OnChange is raised. In the second row Inner's
    // going alone would select Alpha, but Docs goes too, so only the root is reported, and Alpha
    // is not mentioned in between.
    const Case cases[] = {
        {"its folder goes", {{SHCNE_RMDIR, "Docs\\Alpha"}}, "Docs", {"Docs"}},
        {"it goes, then its folder's folder",
         {{SHCNE_RMDIR, "Docs\\Alpha\\Inner"}, {SHCNE_RMDIR, "Docs"}},
         "",
         {""}}, // the desktop's name in the fake
        {"it goes where the tree shows nothing",
         {{SHCNE_RENAMEFOLDER, "Docs\\Alpha\\Inner", "Music\\Jazz\\Inner"}},
         "Docs\\Alpha",
         {"Alpha"}},
        {"another node goes", {{SHCNE_RMDIR, "Docs\\Gamma"}}, "Docs\\Alpha\\Inner", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        Open("Docs");
        Open("Docs\\Alpha");
        FTree->SetSelected(Node("Docs\\Alpha\\Inner"));
        FChanges.clear();
        // The fake folders are left as they were; only the messages say that something went. The
        // tree takes a removal at its word, and each row can start from the same folders.
        FNamespace.Notify(c.changes);
        ASSERT_NE(Node(c.selected), nullptr);
        EXPECT_EQ(FTree->Selected(), Node(c.selected));
        EXPECT_EQ(FChanges, c.reported);
    }
}

TEST_F(ShellTreeChangesTest, ARootThatGoesIsBuiltAgainByTheFallBacks) {
    FDesktop.AddFolder("C:").AddFolder("Work").AddFolder("Sub");
    FNamespace.ScriptFileAttributes("C:\\", FILE_ATTRIBUTE_DIRECTORY);
    FNamespace.ScriptFileAttributes("C:\\Work", FILE_ATTRIBUTE_DIRECTORY);
    FNamespace.ScriptPath("C:", "C:\\");
    FNamespace.ScriptPath("C:\\Work", "C:\\Work");
    Build([](TShellTree& tree) {
        tree.SetRootUsePIDL(false);
        tree.SetRootDir("C:\\Work");
        tree.SetAutoRefresh(true);
    });
    ASSERT_EQ(Root()->Text(), "Work");
    FChanges.clear();
    FDesktop.Folder("C:").RemoveChild("Work");
    // The scripted attributes have to go along with the folder, or the climb from the root
    // directory would still accept C:\Work instead of stopping at C:\.
    FNamespace.ScriptFileAttributes("C:\\Work", INVALID_FILE_ATTRIBUTES);
    FNamespace.Notify({{SHCNE_RMDIR, "C:\\Work"}});
    EXPECT_EQ(Root()->Text(), "C:");
    EXPECT_EQ(FTree->RootDir(), "C:\\");
    EXPECT_EQ(FChanges, std::vector<std::string>{"C:"}) << "the new root is selected";

    // In special-folder mode the folder is no longer located: the desktop.
    FDesktop.Folder("C:").AddFolder("Work");
    FNamespace.ScriptSpecialFolder(CSIDL_PERSONAL, "C:\\Work");
    // This tree gets its root from a special folder, so a lost root is looked for by asking for
    // that folder's location again, not by climbing a path.
    Build([](TShellTree& tree) {
        tree.SetRootPIDL(PIDL_PERSONAL);
        tree.SetAutoRefresh(true);
    });
    ASSERT_EQ(Root()->Text(), "Work");
    FDesktop.Folder("C:").RemoveChild("Work");
    FNamespace.ScriptSpecialFolder(CSIDL_PERSONAL, std::nullopt);
    // For the root, being renamed away counts as going: the tree does not follow it to Elsewhere
    // but chooses a root anew.
    FNamespace.Notify({{SHCNE_RENAMEFOLDER, "C:\\Work", "C:\\Elsewhere"}});
    EXPECT_EQ(ItemIDCount(Root()->Info.AbsPidl), 0) << "the desktop";
}

TEST_F(ShellTreeChangesTest, ReadingAFolderAgainMergesItsListingIntoTheNodesItHas) {
    Build();
    TShellNode* docs = Open("Docs");
    TShellNode* alpha = Open("Docs\\Alpha");
    FTree->SetSelected(alpha);
    Docs().RemoveChild("Gamma");
    Docs().AddFolder("Delta");
    Docs().AddFolder("Beta");
    // The counts are taken just before the message, so that the checks see only what the merge
    // costs: one more listing for Docs and none for Alpha, although Alpha is open.
    const int docsListings = Docs().Calls(Op::EnumObjects);
    const int alphaListings = Docs().Folder("Alpha").Calls(Op::EnumObjects);
    FNamespace.Notify({{SHCNE_UPDATEDIR, "Docs"}});
    EXPECT_EQ(Texts(docs), (std::vector<std::string>{"Alpha", "Beta", "Delta"}));
    EXPECT_EQ(Child(docs, "Alpha"), alpha) << "a child that stays is the same node";
    EXPECT_TRUE(alpha->Expanded());
    EXPECT_EQ(FTree->Selected(), alpha);
    EXPECT_EQ(Docs().Calls(Op::EnumObjects), docsListings + 1);
    EXPECT_EQ(Docs().Folder("Alpha").Calls(Op::EnumObjects), alphaListings)
        << "only the folder named is read";

    // Unreadable now: as a first reading that fails, no children and the button stays.
    Docs().ForceStatus(Op::EnumObjects, E_ACCESSDENIED);
    // Unlike a listing that breaks off midway, one that cannot be started empties the node. The
    // selected Alpha goes with the others, so the selection moves up to Docs, and the button
    // remains so that opening can be tried again.
    FNamespace.Notify({{SHCNE_UPDATEDIR, "Docs"}});
    EXPECT_EQ(docs->Count(), 0);
    EXPECT_TRUE(docs->HasChildren());
    EXPECT_EQ(FTree->Selected(), docs);
}

// A listing that ends in an error says nothing about the items it did not reach. Gamma really is
// gone here, but the tree cannot tell that from not having got to it, so its node stays while Beta
// is added.
TEST_F(ShellTreeChangesTest, ABrokenListingAddsWhatCameAndTakesNothingOut) {
    Build();
    TShellNode* docs = Open("Docs");
    Docs().AddFolder("Beta");
    Docs().RemoveChild("Gamma");
    Docs().BreakEnumerationAfter(2, E_FAIL); // Alpha, Beta
    FNamespace.Notify({{SHCNE_UPDATEDIR, "Docs"}});
    EXPECT_EQ(Texts(docs), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

TEST_F(ShellTreeChangesTest, RefreshAndF5ReadEveryReadFolderAgainWithOrWithoutAutoRefresh) {
    // Four runs, each way of asking with AutoRefresh off and on, must give the same result, since
    // a refresh by hand does not depend on folders being followed.
    for (const bool autoRefresh : {false, true}) {
        for (const char* how : {"Refresh", "F5"}) {
            SCOPED_TRACE(std::string(how) + (autoRefresh ? " with AutoRefresh" : ""));
            Build({TF_FOLDERS}, autoRefresh);
            TShellNode* docs = Open("Docs");
            TShellNode* alpha = Open("Docs\\Alpha");
            TShellNode* gamma = Child(docs, "Gamma");
            ASSERT_FALSE(gamma->HasChildren());
            FTree->SetSelected(Child(alpha, "Inner"));
            FChanges.clear();
            // The changes touch a folder read at each of two levels and one not read yet. None is
            // told of, so whatever shows afterwards comes from the refresh.
            Docs().AddFolder("Beta");
            Docs().Folder("Alpha").AddFolder("Second");
            Docs().Folder("Alpha").RemoveChild("Inner");
            Docs().Folder("Gamma").AddFolder("Under");
            const int musicListings = FDesktop.Folder("Music").Calls(Op::EnumObjects);
            // Compared as a string, because comparing the two char pointers would compare
            // addresses.
            if (std::string(how) == "F5")
                FTree->Perform(WM_KEYDOWN, VK_F5, 0);
            else
                FTree->Refresh();
            EXPECT_EQ(Texts(docs), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
            EXPECT_EQ(Texts(alpha), std::vector<std::string>{"Second"});
            // Inner was selected and is gone, so its parent takes the selection, and OnChange
            // reports that once for the whole refresh.
            EXPECT_EQ(FTree->Selected(), alpha);
            EXPECT_EQ(FChanges, std::vector<std::string>{"Alpha"});
            EXPECT_TRUE(gamma->HasChildren()) << "the button of a folder not read yet";
            EXPECT_FALSE(gamma->Info.Populated);
            EXPECT_EQ(FDesktop.Folder("Music").Calls(Op::EnumObjects), musicListings)
                << "a folder not read yet is not read";
            // Puts the fake folders back as the constructor made them, Deep below Inner included,
            // for the next run.
            FTree.reset();
            Docs().RemoveChild("Beta");
            Docs().Folder("Alpha").RemoveChild("Second");
            Docs().Folder("Alpha").AddFolder("Inner").AddFolder("Deep");
            Docs().Folder("Gamma").RemoveChild("Under");
        }
    }
}

// Where no messages can come, the children kept from the first reading may be out of date.
// Collapsing and opening again is the moment to catch up, which makes two listings in all: the
// first opening and this one.
TEST_F(ShellTreeChangesTest, AFolderThatCannotBeFollowedIsReadAgainWhenItOpens) {
    FNamespace.RefuseToFollow("Docs");
    Build();
    TShellNode* docs = Open("Docs");
    EXPECT_EQ(FNamespace.FollowedFolders(), std::vector<std::string>{""});
    docs->Collapse(false);
    Docs().AddFolder("Beta");
    // Nothing has told the tree about Beta yet, so the closed folder still holds its old children.
    EXPECT_EQ(Texts(docs), (std::vector<std::string>{"Alpha", "Gamma"}));
    docs->Expand(false);
    EXPECT_EQ(Texts(docs), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(Docs().Calls(Op::EnumObjects), 2);
}

// The message names Gamma itself, and its own node is brought up to date. The new subfolder gives
// it a button, but Gamma is not opened or read for that, and its place among its siblings stays.
TEST_F(ShellTreeChangesTest, ChangedAttributesBringTextIconsAndButtonUpToDate) {
    Build();
    TShellNode* docs = Open("Docs");
    TShellNode* gamma = Child(docs, "Gamma");
    ASSERT_FALSE(gamma->HasChildren());
    Docs().Folder("Gamma").AddFolder("Under");
    FNamespace.ScriptIcon("Docs\\Gamma", {.index = 5, .openIndex = 6});
    FNamespace.Notify({{SHCNE_ATTRIBUTES, "Docs\\Gamma"}});
    EXPECT_TRUE(gamma->HasChildren());
    EXPECT_EQ(gamma->ImageIndex(), 5);
    EXPECT_EQ(gamma->SelectedIndex(), 6);
    EXPECT_EQ(Texts(docs), (std::vector<std::string>{"Alpha", "Gamma"}));
}

TEST_F(ShellTreeChangesTest, ChangesOutsideWhatTheTreeHasReadChangeNothing) {
    Build();
    TShellNode* docs = Open("Docs");
    // Beta is really there but is not announced by a kind of change the tree knows. If any of the
    // messages below made the tree read Docs again, Beta would appear and give it away.
    Docs().AddFolder("Beta");
    const std::vector<std::string> before = Texts(docs);
    FNamespace.Notify({
        {SHCNE_MKDIR, "Elsewhere\\Beta"},
        {SHCNE_MKDIR, "Docs\\Alpha\\Beta"}, // Alpha was not read
        {SHCNE_UPDATEDIR, "Docs\\Alpha"},
        {SHCNE_RMDIR, "Music\\Jazz"},
        {SHCNE_RENAMEFOLDER, "Nowhere\\a", "Nowhere\\b"},
        {0x40000000, "Docs\\Beta"}, // a kind the tree does not know
    });
    EXPECT_EQ(Texts(docs), before);
    EXPECT_FALSE(Child(docs, "Alpha")->Info.Populated);
    // Messages that hold nothing the tree can use.
    const SHChangeNotifyEvent empty{SHCNE_MKDIR, nullptr, nullptr};
    // These go straight to the window procedure, with the address of the events as the first
    // parameter and their number as the second: an event whose two lists are null, no array
    // although five events are claimed, and a negative count.
    FTree->Perform(WM_USER + 1, reinterpret_cast<WPARAM>(&empty), 1);
    FTree->Perform(WM_USER + 1, 0, 5);
    FTree->Perform(WM_USER + 1, reinterpret_cast<WPARAM>(&empty), -1);
    EXPECT_EQ(Texts(docs), before);
}

TEST_F(ShellTreeChangesTest, AFolderWhoseOrderFailsIsMergedChildByChild) {
    Build();
    TShellNode* docs = Open("Docs");
    // Forced only after Docs has been opened, so the children were first sorted properly. From
    // here on the folder gives no usable order and halving cannot find a child, yet Alpha must
    // still be found and taken out. Beta has no place to be worked out, so it goes to the end.
    Docs().ForceStatus(Op::CompareIDs, E_FAIL);
    Docs().AddFolder("Beta");
    Docs().RemoveChild("Alpha");
    FNamespace.Notify({{SHCNE_MKDIR, "Docs\\Beta"}, {SHCNE_RMDIR, "Docs\\Alpha"}});
    EXPECT_EQ(Texts(docs), (std::vector<std::string>{"Gamma", "Beta"})) << "new ones last";
}

// A burst told item by item costs about log n comparisons per item and no reading of the folder;
// one told as "read again" costs one reading and keeps every node that stays.
TEST_F(ShellTreeChangesTest, ABurstCostsComparisonsByTheItemNotAReadingOfTheFolder) {
    // Starts with the 500 even numbers; the burst then brings the 500 odd ones, so each new item
    // belongs between two old ones or at the end. Adding 100000 gives all the names six digits,
    // which makes byte order the same as number order.
    FakeShellFolder& big = FDesktop.AddFolder("Big");
    for (int i = 0; i < 1000; i += 2)
        big.AddFolder("item " + std::to_string(100000 + i));
    Build();
    TShellNode* node = Open("Big");
    std::vector<Change> burst;
    for (int i = 1; i < 1000; i += 2) {
        big.AddFolder("item " + std::to_string(100000 + i));
        burst.push_back({SHCNE_MKDIR, "Big\\item " + std::to_string(100000 + i)});
    }
    const int comparisons = big.Calls(Op::CompareIDs);
    const int listings = big.Calls(Op::EnumObjects);
    FNamespace.Notify(burst);
    ASSERT_EQ(node->Count(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(node->Item(i)->Text(), "item " + std::to_string(100000 + i));
    EXPECT_EQ(big.Calls(Op::EnumObjects), listings);
    // Each lookup halves at most log2(1000) + 1 times; the walk to the folder adds one halving of
    // the desktop's few children.
    const int perItem = static_cast<int>(std::ceil(std::log2(1000.0))) + 1;
    EXPECT_LE(big.Calls(Op::CompareIDs) - comparisons, 2 * 500 * perItem);

    // From here the same folder is read again with nothing changed, so each node must stay at its
    // index and the listing's own item lists are the only allocations.
    std::vector<const TTreeNode*> nodes;
    for (int i = 0; i < node->Count(); ++i)
        nodes.push_back(node->Item(i));
    const int made = FNamespace.Allocator().Allocations();
    FNamespace.Notify({{SHCNE_UPDATEDIR, "Big"}});
    EXPECT_EQ(big.Calls(Op::EnumObjects), listings + 1);
    for (int i = 0; i < node->Count(); ++i)
        EXPECT_EQ(node->Item(i), nodes[i]);
    EXPECT_EQ(FNamespace.Allocator().Allocations() - made, 1000)
        << "one list per listed item, given back at once; no node made anew";
}

// Beyond a thousand or so changes of one folder, moving the children after each new one costs more
// than one sort of them all: the merge adds the new ones last, sorts once, and takes the gone ones
// off the end; the tree ends as one merged item by item would.
class ManyChangesTest : public ShellTreeChangesTest {
protected:
    // Numbers up to 2999 keep the six digits, so sorting by bytes and counting upwards agree.
    static std::string Name(int i) { return "item " + std::to_string(100000 + i); }

    // Adds 1500 folders with even numbers, before any test builds its tree.
    ManyChangesTest() {
        FBig = &FDesktop.AddFolder("Big");
        for (int i = 0; i < 3000; i += 2)
            FBig->AddFolder(Name(i));
    }
    // The names the folder holds now, in its order.
    std::vector<std::string> Expected() const {
        // Meaningful only after ChangeMany, which fills FNow; before that it returns no names.
        std::vector<std::string> names;
        for (int i = 0; i < 3000; ++i)
            if (std::find(FNow.begin(), FNow.end(), i) != FNow.end())
                names.push_back(Name(i));
        return names;
    }
    // Changes the fake: every third old folder goes, every odd one comes.
    std::vector<Change> ChangeMany() {
        // The numbers 0, 6, 12 and so on go, 500 of them; the 1500 odd ones come; even ones such
        // as 2 and 4 stay. That makes 2000 changes and leaves 2500 folders. The fake is changed at
        // once, while the tree learns of it only when the test notifies. Call it once per test,
        // since a second call would remove and add the same names again.
        std::vector<Change> changes;
        for (int i = 0; i < 3000; ++i) {
            const bool old = i % 2 == 0;
            if (old && i % 3 == 0) {
                FBig->RemoveChild(Name(i));
                changes.push_back({SHCNE_RMDIR, "Big\\" + Name(i)});
            } else if (!old) {
                FBig->AddFolder(Name(i));
                changes.push_back({SHCNE_MKDIR, "Big\\" + Name(i)});
            }
            if (!(old && i % 3 == 0))
                FNow.push_back(i);
        }
        return changes;
    }

    FakeShellFolder* FBig = nullptr; // owned by the desktop
    // The numbers of the folders left after ChangeMany, those that stayed and those that came.
    std::vector<int> FNow;
};

TEST_F(ManyChangesTest, ReadingAgainMergesThemAllAtOnceKeepingTheNodesThatStay) {
    Build();
    TShellNode* big = Open("Big");
    // Of the even numbers, 2 is not divisible by 3 and stays, while 6 is and goes, so one node is
    // followed for each outcome.
    TShellNode* staying = Child(big, Name(2));
    TShellNode* going = Child(big, Name(6));
    FTree->SetSelected(going);
    FChanges.clear();
    ChangeMany();
    // The list of single changes is not used here; one message makes the tree read Big again and
    // work out the differences itself.
    FNamespace.Notify({{SHCNE_UPDATEDIR, "Big"}});
    EXPECT_EQ(Texts(big), Expected());
    EXPECT_EQ(Child(big, Name(2)), staying);
    EXPECT_EQ(FTree->Selected(), big);
    EXPECT_EQ(FChanges, std::vector<std::string>{"Big"});
}

TEST_F(ManyChangesTest, ARunOfThemIsMergedAtOnceAsEachItemDidLast) {
    Build();
    TShellNode* big = Open("Big");
    TShellNode* staying = Child(big, Name(2));
    std::vector<Change> changes = ChangeMany();
    // One more that came and went again, one told twice, and one that went and came back.
    changes.push_back({SHCNE_MKDIR, "Big\\temporary"});
    changes.push_back({SHCNE_RMDIR, "Big\\temporary"});
    // The first change is the removal of item 0, told here a second time after its node is due to
    // go.
    changes.push_back(changes.front());
    // Only the last word on an item counts: removed and then made again leaves it there, and its
    // node must be the same one as before, not a new one.
    changes.push_back({SHCNE_RMDIR, "Big\\" + Name(2)});
    changes.push_back({SHCNE_MKDIR, "Big\\" + Name(2)});
    const int comparisons = FBig->Calls(Op::CompareIDs);
    FNamespace.Notify(changes);
    EXPECT_EQ(Texts(big), Expected());
    EXPECT_EQ(Child(big, Name(2)), staying);
    // The single listing is the one made when Big was opened.
    EXPECT_EQ(FBig->Calls(Op::EnumObjects), 1) << "told item by item: nothing read again";
    // About log n to look each item up, and one sort of n log n at most.
    const double n = static_cast<double>(big->Count() + changes.size());
    // With 2500 children and 2005 changes n is 4505 and log2(n) about 12.1, so the limit is near
    // 109000 comparisons: n log n for the lookups and as much again for the sort.
    EXPECT_LT(FBig->Calls(Op::CompareIDs) - comparisons, 2 * n * std::log2(n));
}

} // namespace

} // namespace shelltree
