// The control over the real namespace: C: is a fixture tree, so every fall-back to "C:\" lands
// in it. Each test ends with every allocator block given back.
#include "ShellTree.h"
#include "ChildNodes.h"
#include "ShellTreeProcs.h"

#include "support/ChildProcess.h"
#include "support/FixtureTree.h"
#include "support/LeakCheckedTest.h"

#include "vcl/Forms.h"
#include "vcl/Reader.h"
#include "vcl/SysUtils.h"

#include "shell/filesystem/HostProbes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shelltree {

namespace {

// A form holding one tree, read from a resource, so the loading states are the loader's own.
class TTreeForm : public TForm {
public:
    explicit TTreeForm(TComponent* owner) : TForm(owner) {}
    // The reader fills this pointer through the "Tree" field registered below. TreeChange reads it
    // without a check, so it must be set before the first OnChange arrives.
    TShellTree* Tree = nullptr;
    std::vector<std::string> Changes; // the Directory seen by each OnChange
    void TreeChange(TObject*, TTreeNode*) { Changes.push_back(Tree->GetDirectory()); }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo info = [] {
            // These two names are what the resource text refers to: "object Tree" is matched to
            // the field and "OnChange = TreeChange" to the method. Renaming either one means
            // changing TreeResource as well.
            TClassInfo c("TTreeForm", &TForm::StaticClassInfo());
            c.Field("Tree", &TTreeForm::Tree, TShellTree::StaticClassInfo())
                .Method("TreeChange", &TTreeForm::TreeChange);
            return c;
        }();
        return info;
    }
};

// The given values are spliced in between the object's header and its OnChange line, so each one
// must be a whole line with its own indentation and a closing newline. OnChange comes after them,
// so a build made while the values were still being read would find no handler.
std::string TreeResource(const std::string& values) {
    return "object TreeForm: TTreeForm\n"
           "  object Tree: TShellTree\n" +
           values +
           "    OnChange = TreeChange\n"
           "  end\n"
           "end\n";
}

// Member order matters here. FDrive is built from FFiles.Root(), so FFiles comes first, and since
// members are destroyed in reverse, the form and the tree go before the drive mapping and the
// files they read.
class ShellTreeTest : public support::LeakCheckedTest {
protected:
    void SetUp() override {
        for (const char* dir :
             {"A/x/y/z", "A/item 10", "A/item 9", "A/.h/inner", "A/Empty", "B/c/d", "Files/sub"})
            FFiles.AddDir(dir);
        FFiles.AddFile("A/readme.txt");
        FFiles.AddFile("Files/one.txt");
        FFiles.AddFile("Files/two.txt");
        FTree = std::make_unique<TShellTree>(nullptr);
        FTree->SetOnChange([this](TObject*, TTreeNode*) { FChanges.push_back(Directory()); });
    }

    std::string Directory() const { return FTree->GetDirectory(); }
    TTreeNode* Root() const { return FTree->Items()->GetFirstNode(); }
    // Roots the tree at a path whatever mode it was in. In special-folder mode the first call only
    // stores the text and the second one builds; in directory mode the first call builds and the
    // second changes nothing. FChanges is emptied last, so a test sees only the changes made after
    // this set-up.
    void DirectoryMode(const std::string& root) {
        FTree->SetRootDir(root);
        FTree->SetRootUsePIDL(false);
        FChanges.clear();
    }
    // Gives up the plain tree and reads a form in its place, so FTree is null from here on and
    // Directory(), Root() and DirectoryMode() must not be used. The fixture keeps the form; the
    // reference is good until the next LoadForm or the end of the test.
    TTreeForm& LoadForm(const std::string& values) {
        FTree.reset();
        FForm = std::make_unique<TTreeForm>(nullptr);
        TReader::ReadRootComponent(*FForm, TreeResource(values));
        return *FForm;
    }

    support::FixtureTree FFiles;
    support::MappedDrive FDrive{'C', FFiles.Root()};
    std::vector<std::string> FChanges;
    std::unique_ptr<TShellTree> FTree;
    std::unique_ptr<TTreeForm> FForm;
};

// An existing directory below C:\A whose path is longer than the 300 characters a path may
// have on its way to the parser.
std::string AddLongPath(const support::FixtureTree& files) {
    // Seven levels of a separator and 50 letters add 357 characters to "A", and "C:\" adds three
    // more, which makes 361. Each name by itself stays well within what a file system accepts.
    std::string relative = "A";
    for (int i = 0; i < 7; ++i)
        relative += "/" + std::string(50, static_cast<char>('a' + i));
    files.AddDir(relative);
    std::string path = "C:\\" + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A folder whose only subfolder is a symbolic link to a folder promises nothing where its link
// count decides (a disk), yet opens when asked and can be walked through.
TEST_F(ShellTreeTest, AFolderWhoseOnlySubfolderIsALinkOpensAndIsWalkedThrough) {
    // A relative link target is resolved from the folder that holds the link: two levels up from
    // "L/only link" is the fixture's root, so "to B" leads to B and, through it, to c and d.
    FFiles.AddDir("L/only link");
    FFiles.AddLink("../../B", "L/only link/to B");
    DirectoryMode("C:\\L");
    TTreeNode* folder = Child(Root(), "only link");
    ASSERT_NE(folder, nullptr);
    folder->Expand(false);
    EXPECT_TRUE(folder->Expanded());
    EXPECT_TRUE(folder->HasChildren());
    EXPECT_EQ(Texts(folder), (std::vector<std::string>{"to B"}));

    DirectoryMode("C:\\L");
    FTree->SetDirectory("C:\\L\\only link\\to B\\c\\d");
    EXPECT_EQ(Directory(), "C:\\L\\only link\\to B\\c\\d");
}

// A child folder's button costs a look at the child (its link count, and in memory its entries):
// the listing leaves it undecided, and reading it gives the namespace's answer, links to folders
// counting in memory and not on a disk.
TEST_F(ShellTreeTest, AChildsButtonIsDecidedWhenRead) {
    // The first fixture is used in every run and the one in /dev/shm only where that is held in
    // memory. Whether links count is then asked of each fixture's own file system, because the
    // default location may be in memory too.
    std::vector<std::unique_ptr<support::FixtureTree>> trees;
    trees.push_back(std::make_unique<support::FixtureTree>());
    if (shell::FileSystemKindOf("/dev/shm") == shell::FileSystemKind::InMemory)
        trees.push_back(std::make_unique<support::FixtureTree>("/dev/shm"));
    for (const auto& fixture : trees) {
        SCOPED_TRACE(fixture->Root());
        const bool linksCount =
            shell::FileSystemKindOf(fixture->Root()) == shell::FileSystemKind::InMemory;
        for (const char* dir : {"top/empty", "top/files", "top/sub/inner", "top/link only", "x"})
            fixture->AddDir(dir);
        fixture->AddFile("top/files/file");
        fixture->AddLink("../../x", "top/link only/to x");
        // The mapping lasts for one round of the loop. The tree is moved back to C: at the end of
        // the round, before the drive goes out of scope, so it is not left rooted on a drive that
        // no longer exists.
        const support::MappedDrive drive('D', fixture->Root());
        DirectoryMode("D:\\top");
        const struct {
            const char* name;
            bool button;
        } cases[] = {{"empty", false}, {"files", false}, {"sub", true}, {"link only", linksCount}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            TTreeNode* child = Child(Root(), c.name);
            ASSERT_NE(child, nullptr);
            // The order of these checks matters: HasChildren() settles the question, so the
            // undecided state and the provisional button have to be looked at before it is called.
            EXPECT_TRUE(child->HasChildrenUndecided());
            EXPECT_TRUE(child->ShowsButton()) << "laid out with a button until drawn";
            EXPECT_EQ(child->HasChildren(), c.button);
            EXPECT_FALSE(child->HasChildrenUndecided());
        }
        FTree->SetRootDir("C:\\");
    }
}

TEST_F(ShellTreeTest, StartsWithItsDefaultsAndNoNodeNorWindow) {
    EXPECT_TRUE(FTree->RootUsePIDL());
    EXPECT_EQ(FTree->RootPIDL(), PIDL_DESKTOP);
    EXPECT_EQ(FTree->RootDir(), "C:\\");
    EXPECT_EQ(FTree->Options(), TVisOptions{TF_FOLDERS});
    EXPECT_TRUE(FTree->ReadOnly());
    EXPECT_FALSE(FTree->HideSelection());
    EXPECT_EQ(FTree->Items()->Count(), 0);
    EXPECT_FALSE(FTree->HandleAllocated());
    EXPECT_TRUE(ShellMalloc);
}

// Each setter compares with the value in force before it acts. The first half shows this for a
// tree that has no nodes yet, where a needless build would show in the count; the second half
// shows it for a built tree, where it would show as a change.
TEST_F(ShellTreeTest, SettingTheCurrentValuesBuildsNothing) {
    FTree->SetRootUsePIDL(true);
    FTree->SetRootPIDL(PIDL_DESKTOP);
    FTree->SetRootDir("C:\\");
    FTree->SetOptions({TF_FOLDERS});
    EXPECT_EQ(FTree->Items()->Count(), 0);
    EXPECT_TRUE(FChanges.empty());

    DirectoryMode("C:\\A");
    FTree->SetRootDir("C:\\A\\"); // normalises to the current text
    FTree->SetOptions({TF_FOLDERS});
    FTree->SetRootPIDL(PIDL_DESKTOP);
    EXPECT_TRUE(FChanges.empty());
}

TEST_F(ShellTreeTest, DirectoryModeBuildsTheRootOpenedSortedAndSelected) {
    FTree->SetRootDir("C:\\A");
    EXPECT_EQ(FTree->Items()->Count(), 0) << "RootDir is only stored in special-folder mode";
    FTree->SetRootUsePIDL(false);

    ASSERT_EQ(FTree->Items()->TopLevelCount(), 1);
    TTreeNode* root = Root();
    EXPECT_EQ(root->Text(), "A");
    EXPECT_TRUE(root->Expanded());
    EXPECT_EQ(FTree->Selected(), root);
    // Digits are compared as numbers, so "item 9" comes before "item 10", which plain text order
    // would reverse. ".h" and "readme.txt" are missing because the default options ask for neither
    // hidden items nor files.
    EXPECT_EQ(Texts(root), (std::vector<std::string>{"Empty", "item 9", "item 10", "x"}));
    EXPECT_FALSE(Child(root, "Empty")->HasChildren());
    EXPECT_TRUE(Child(root, "x")->HasChildren());
    EXPECT_EQ(FChanges, (std::vector<std::string>{"C:\\A"}));
    EXPECT_EQ(FTree->RootDir(), "C:\\A");
    EXPECT_NE(FTree->Images(), nullptr);
}

TEST_F(ShellTreeTest, ARootTextInAnotherFormIsBuiltTwiceAndEndsAsTheShellsPath) {
    FTree->SetRootDir("c:\\A"); // the shell spells the drive in capitals
    EXPECT_EQ(FTree->RootDir(), "c:\\A");
    FTree->SetRootUsePIDL(false);
    // The first build selects the root and finds its path to be C:\A, which differs from the
    // stored c:\A. That path is stored and built in turn, and as the second build gives the same
    // text back, it ends there.
    EXPECT_EQ(FChanges, (std::vector<std::string>{"C:\\A", "C:\\A"}));
    EXPECT_EQ(FTree->RootDir(), "C:\\A");
    EXPECT_EQ(FTree->Items()->TopLevelCount(), 1);
}

TEST_F(ShellTreeTest, SettingsOfTheModeNotInForceAreOnlyStored) {
    DirectoryMode("C:\\A");
    FTree->SetRootPIDL(PIDL_DRIVES);
    EXPECT_TRUE(FChanges.empty());
    EXPECT_EQ(Root()->Text(), "A");
    // PIDL_DRIVES was only stored while the directory mode was in force; this switch is what
    // applies it.
    FTree->SetRootUsePIDL(true);
    EXPECT_EQ(Root()->Text(), "Computer");
    EXPECT_EQ(FTree->RootDir(), "C:\\A") << "special-folder mode leaves RootDir alone";

    FChanges.clear();
    FTree->SetRootDir("C:\\B");
    EXPECT_TRUE(FChanges.empty());
    EXPECT_EQ(FTree->RootDir(), "C:\\B");
    EXPECT_EQ(Root()->Text(), "Computer");
}

TEST_F(ShellTreeTest, RootDirStoresTheNearestExistingDirectory) {
    struct Case {
        const char* text;
        const char* stored;
    } cases[] = {
        {"C:\\A\\x\\missing\\deeper", "C:\\A\\x"},
        {"C:\\A\\x\\", "C:\\A\\x"},
        {"Q:\\nowhere", "C:\\"},
        {"", "C:\\"},
        {"C:\\A\\readme.txt", "C:\\A"},
        // Spelt as the shell spells the folder, whatever separators and dots were typed.
        {"C:\\A/x/zz", "C:\\A\\x"},
        {"c:/A//x/", "c:\\A\\x"},
        {"C:\\A\\..", "C:\\"},
    };
    // The tree stays in special-folder mode throughout, so only the storing is tested and no build
    // corrects the text afterwards: "c:" keeps its small letter here. In the first case the path
    // climbs from "deeper" to "missing" to "x", the first level that exists, while a drive that is
    // not there ends at C:\.
    for (const Case& c : cases) {
        FTree->SetRootDir(c.text);
        EXPECT_EQ(FTree->RootDir(), c.stored) << c.text;
    }
}

// A handler of the new root's selection that sets another root: the tree and RootDir both end on
// the root the handler asked for, not on the one whose build it interrupted.
TEST_F(ShellTreeTest, ARootReplacedWhileItsSelectionIsReportedIsTheOneRootDirNames) {
    DirectoryMode("C:\\");
    bool replaced = false;
    // This takes the place of the fixture's handler, so FChanges records nothing from here on.
    // Setting C:\B selects a root and so calls the handler again from within itself; the exchange
    // yields true by then, and the root is replaced only once.
    FTree->SetOnChange([&](TObject*, TTreeNode*) {
        if (!std::exchange(replaced, true))
            FTree->SetRootDir("C:\\B");
    });
    FTree->SetRootDir("C:\\A");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(Root()->Text(), "B");
    EXPECT_EQ(FTree->RootDir(), "C:\\B");
    EXPECT_EQ(PidlToPath(static_cast<TShellNode*>(Root())->Info.AbsPidl), FTree->RootDir());
}

TEST_F(ShellTreeTest, ASpecialFolderThatIsNotLocatedGivesTheDesktop) {
    FTree->SetRootPIDL(PIDL_SENDTO);
    EXPECT_EQ(FTree->RootPIDL(), PIDL_SENDTO);
    ASSERT_NE(Root(), nullptr);
    // The desktop is the start of the namespace, so its absolute list holds no items. The property
    // itself still reads PIDL_SENDTO: only the folder shown falls back.
    EXPECT_EQ(ItemIDCount(static_cast<TShellNode*>(Root())->Info.AbsPidl), 0);
    EXPECT_NE(Child(Root(), "Computer"), nullptr);
    EXPECT_EQ(Directory(), "");
}

// Paths longer than MAX_PATH: one past it in a name of 127 "é", one past it in a chain of 130
// levels, and one past the 300 characters of a path buffer.
std::vector<std::string> AddPathsLongerThanAPathBuffer(const support::FixtureTree& files) {
    // In UTF-8 "é" takes two bytes, so the name is 254 bytes long, just within the 255 that Linux
    // allows for one name. With the seven characters of "C:\A\x\" in front, the path comes to 261.
    std::string accents;
    for (int i = 0; i < 127; ++i)
        accents += "\xC3\xA9";
    files.AddDir("A/x/" + accents);
    // Here the length comes from depth alone: "A" and 130 times "/d" make 261 characters, and
    // "C:\" brings them to 264.
    std::string chain = "A";
    for (int level = 0; level < 130; ++level)
        chain += "/d";
    files.AddDir(chain);
    std::replace(chain.begin(), chain.end(), '/', '\\');
    return {"C:\\A\\x\\" + accents, "C:\\" + chain, AddLongPath(files)};
}

TEST_F(ShellTreeTest, ARootPathLongerThanAPathBufferIsBuiltAndKept) {
    for (const std::string& path : AddPathsLongerThanAPathBuffer(FFiles)) {
        SCOPED_TRACE(path.size());
        ASSERT_GT(path.size(), static_cast<std::size_t>(MAX_PATH));
        DirectoryMode("C:\\");
        FTree->SetRootDir(path);
        EXPECT_EQ(FTree->RootDir(), path);
        EXPECT_EQ(FChanges, (std::vector<std::string>{path}));
        EXPECT_EQ(Root()->Text(), path.substr(path.rfind('\\') + 1));
        // A general rebuild re-applies the text in force, which the build gives back.
        FChanges.clear();
        // Options equal to the current ones would build nothing, so hidden items are switched on
        // and off again. That gives two rebuilds, each reporting the root once.
        FTree->SetOptions({TF_FOLDERS, TF_HIDDEN});
        FTree->SetOptions({TF_FOLDERS});
        EXPECT_EQ(FChanges, (std::vector<std::string>{path, path}));
        EXPECT_EQ(FTree->RootDir(), path);
    }
}

TEST_F(ShellTreeTest, DirectoryReadsAndSelectsPathsLongerThanAPathBuffer) {
    for (const std::string& path : AddPathsLongerThanAPathBuffer(FFiles)) {
        SCOPED_TRACE(path.size());
        // All three paths lie below C:\A, so this one root serves every round, and the walk has to
        // open up to 130 levels to reach its target.
        DirectoryMode("C:\\A");
        FTree->SetDirectory(path);
        EXPECT_EQ(Directory(), path);
        EXPECT_EQ(FTree->Selected()->Text(), path.substr(path.rfind('\\') + 1));
    }
}

TEST_F(ShellTreeTest, OptionsChooseWhatAListingShows) {
    struct Case {
        TVisOptions options;
        std::vector<std::string> children; // of C:\Files
    } cases[] = {
        {{TF_FOLDERS}, {"sub"}},
        {{TF_NONFOLDERS}, {"one.txt", "two.txt"}},
        {{TF_FOLDERS, TF_NONFOLDERS}, {"sub", "one.txt", "two.txt"}},
        {{}, {}},
    };
    DirectoryMode("C:\\Files");
    for (const Case& c : cases) {
        FTree->SetOptions(c.options);
        EXPECT_EQ(Texts(Root()), c.children) << int(c.options.ToBits());
        // The root has been read by now, so its button follows what the listing found: with no
        // options set there are no children and the button goes, although C:\Files is not empty.
        EXPECT_EQ(Root()->HasChildren(), !c.children.empty()) << int(c.options.ToBits());
    }
    FTree->SetOptions({TF_FOLDERS, TF_HIDDEN});
    FTree->SetRootDir("C:\\A");
    EXPECT_NE(Child(Root(), ".h"), nullptr);
}

TEST_F(ShellTreeTest, AFolderWithFilesOnlyHasNoButtonEvenWhenFilesAreListed) {
    FTree->SetOptions({TF_FOLDERS, TF_NONFOLDERS});
    DirectoryMode("C:\\");
    TTreeNode* files = Child(Root(), "Files");
    ASSERT_NE(files, nullptr);
    // The children exist only once the folder has been opened, so this must come before they are
    // looked up. "sub" has no button because it is empty, and "one.txt" because it is a file.
    files->Expand(false);
    EXPECT_FALSE(Child(files, "one.txt")->HasChildren());
    EXPECT_FALSE(Child(files, "sub")->HasChildren());
    TTreeNode* file = Child(files, "one.txt");
    file->Expand(false); // a file has no folder: nothing is read, nothing changes
    EXPECT_EQ(file->Count(), 0);
}

TEST_F(ShellTreeTest, AFolderIsReadOnceUntilTheTreeIsRebuilt) {
    DirectoryMode("C:\\A");
    TTreeNode* x = Child(Root(), "x");
    x->Expand(false);
    EXPECT_EQ(Texts(x), (std::vector<std::string>{"y"}));
    FFiles.AddDir("A/x/later");
    // Closing the node keeps its children, and opening it again does not return to the disk, so
    // "later" stays unseen until the options change below.
    x->Collapse(false);
    x->Expand(false);
    EXPECT_EQ(Texts(x), (std::vector<std::string>{"y"}));

    FTree->SetOptions({TF_FOLDERS, TF_NONFOLDERS});
    // The change of options built new nodes, so x has to be looked up again; the earlier pointer
    // belongs to a tree that is gone.
    x = Child(Root(), "x");
    x->Expand(false);
    EXPECT_EQ(Texts(x), (std::vector<std::string>{"later", "y"}));
}

TEST_F(ShellTreeTest, AFolderRemovedAfterItsParentWasListedOpensEmptyAndKeepsItsButton) {
    DirectoryMode("C:\\B");
    TTreeNode* c = Child(Root(), "c");
    FTree->SetSelected(c);
    // Reading the button here settles it while the subfolder d still exists. The later checks rely
    // on that answer being kept after the folder is gone, even though opening it then finds
    // nothing.
    ASSERT_TRUE(c->HasChildren());
    std::filesystem::remove_all(FFiles.Root() + "/B/c");
    c->Expand(false);
    EXPECT_EQ(c->Count(), 0);
    EXPECT_TRUE(c->HasChildren());
    EXPECT_EQ(FTree->Selected(), c);
    EXPECT_EQ(Directory(), "C:\\B\\c");
}

// Run as an unprivileged user: the folder it may not read keeps its button and opens to nothing;
// its readable sibling opens as usual.
bool anUnreadableFolderOpensToNothing(const std::string& parent) {
    // A tree of its own is built here, so that its listing is made under the unprivileged user.
    // The outcome is returned as one bool for the caller to check. The button of the locked folder
    // is tested before and after opening, since an attempt that reads nothing must not take it
    // away.
    TShellTree tree(nullptr);
    tree.SetRootDir(parent);
    tree.SetRootUsePIDL(false);
    TTreeNode* locked = Child(tree.Items()->GetFirstNode(), "locked");
    TTreeNode* open = Child(tree.Items()->GetFirstNode(), "open");
    if (!locked || !open || !locked->HasChildren())
        return false;
    locked->Expand(false);
    open->Expand(false);
    return locked->Count() == 0 && locked->HasChildren() && open->Count() == 1;
}

TEST_F(ShellTreeTest, AnUnreadableFolderKeepsItsButtonAndOpensToNothing) {
    FFiles.AddDir("Locks/locked/inner");
    FFiles.AddDir("Locks/open/inner");
    // Mode 0 bars reading for ordinary users but not for root, which is why the check below runs
    // unprivileged. Both folders hold an "inner", so the mode is the only difference between them.
    ASSERT_EQ(::chmod(FFiles.Path("Locks/locked").c_str(), 0), 0);
    EXPECT_TRUE(
        support::RunUnprivileged([] { return anUnreadableFolderOpensToNothing("C:\\Locks"); }));
}

TEST_F(ShellTreeTest, DirectoryReadsEmptyForTheDesktopAndForVirtualItems) {
    // The desktop is already the stored value, and setting it alone would build nothing. Going by
    // way of the drives makes both calls real changes and leaves a built desktop selected.
    FTree->SetRootPIDL(PIDL_DRIVES);
    FTree->SetRootPIDL(PIDL_DESKTOP);
    EXPECT_EQ(Directory(), "");
    FTree->SetSelected(Child(Root(), "Computer"));
    EXPECT_EQ(Directory(), "");
    FTree->SetSelected(nullptr);
    EXPECT_EQ(Directory(), "");
}

// Each walk starts with C:\A\item 9 selected below the root C:\A.
TEST_F(ShellTreeTest, TheWalkSelectsOnlyWhenItReachesThePathsDepth) {
    struct Case {
        const char* name;
        const char* written;
        const char* selected;
    } cases[] = {
        {"the root's own path", "C:\\A", "C:\\A"},
        {"as deep as the root, elsewhere", "C:\\B", "C:\\A"},
        {"above the root", "C:\\", "C:\\A\\item 9"},
        {"below the root, unread", "C:\\A\\x\\y\\z", "C:\\A\\x\\y\\z"},
        {"outside the root and deeper", "C:\\B\\c", "C:\\A\\item 9"},
        {"a hidden level", "C:\\A\\.h\\inner", "C:\\A\\item 9"},
        {"a missing folder climbs to its parent", "C:\\A\\x\\gone", "C:\\A\\x"},
        {"longer than a path buffer", nullptr, nullptr},
    };
    const std::string longPath = AddLongPath(FFiles);
    for (const Case& c : cases) {
        DirectoryMode("C:\\");
        DirectoryMode("C:\\A");
        FTree->SetDirectory("C:\\A\\item 9");
        ASSERT_EQ(Directory(), "C:\\A\\item 9");
        FTree->SetDirectory(c.written ? c.written : longPath);
        EXPECT_EQ(Directory(), c.selected ? c.selected : longPath) << c.name;
    }
}

TEST_F(ShellTreeTest, TheWalkOpensEveryNodeAboveTheTargetButNotTheTarget) {
    DirectoryMode("C:\\A");
    FTree->SetDirectory("C:\\A\\x\\y");
    TTreeNode* x = Child(Root(), "x");
    TTreeNode* y = Child(x, "y");
    EXPECT_TRUE(x->Expanded());
    EXPECT_FALSE(y->Expanded());
    EXPECT_EQ(FTree->Selected(), y);
    // The levels passed on the way are opened but not selected, so a walk of two levels reports a
    // single change, the one for its target.
    EXPECT_EQ(FChanges, (std::vector<std::string>{"C:\\A\\x\\y"}));

    FChanges.clear();
    FTree->SetDirectory("C:\\A\\x\\y"); // the current value
    EXPECT_TRUE(FChanges.empty());
    FTree->SetOptions({TF_FOLDERS}); // unchanged: no rebuild
    EXPECT_EQ(FTree->Selected(), y);

    FTree->SetDirectory("C:\\A\\.h\\inner"); // hidden: the walk stops, the selection stays
    EXPECT_EQ(FTree->Selected(), y);
}

TEST_F(ShellTreeTest, FromTheDesktopTheWalkGoesThroughComputerAndTheDrive) {
    const std::string longPath = AddLongPath(FFiles);
    // As the desktop is the initial value, the detour over the drives is needed to get any nodes
    // built; without them the walk would have nowhere to start.
    FTree->SetRootPIDL(PIDL_DRIVES);
    FTree->SetRootPIDL(PIDL_DESKTOP);
    FTree->SetDirectory("C:\\A\\x");
    EXPECT_EQ(Directory(), "C:\\A\\x");
    TTreeNode* computer = Child(Root(), "Computer");
    EXPECT_TRUE(computer->Expanded());

    FTree->SetDirectory(longPath);
    EXPECT_EQ(Directory(), longPath);
}

TEST_F(ShellTreeTest, ATreeWithoutNodesBeepsWhenDirectoryIsWritten) {
    // The count keeps running across tests, so only the difference is meaningful.
    const int before = BeepCount();
    FTree->SetDirectory("C:\\A");
    EXPECT_EQ(BeepCount(), before + 1);
    EXPECT_EQ(FTree->Items()->Count(), 0);
}

TEST_F(ShellTreeTest, ANewRootDirSeeksTheSelectedDirectoryAgainAndNoOtherSettingDoes) {
    DirectoryMode("C:\\");
    FTree->SetDirectory("C:\\A\\x\\y");
    FChanges.clear();
    FTree->SetRootDir("C:\\A");
    // The new root is selected and reported first. Then the directory that was selected before,
    // C:\A\x\y, is looked for below it and reported as a second change.
    EXPECT_EQ(FChanges, (std::vector<std::string>{"C:\\A", "C:\\A\\x\\y"}));
    EXPECT_EQ(Root()->Text(), "A");

    FChanges.clear();
    FTree->SetOptions({TF_FOLDERS, TF_NONFOLDERS});
    EXPECT_EQ(FChanges, (std::vector<std::string>{"C:\\A"}));

    FTree->SetDirectory("C:\\A\\x");
    FChanges.clear();
    // Each switch of mode builds the tree anew and selects its root, so the way to the desktop and
    // back loses C:\A\x and ends on C:\A.
    FTree->SetRootUsePIDL(true);
    FTree->SetRootUsePIDL(false);
    EXPECT_EQ(Directory(), "C:\\A");
}

TEST_F(ShellTreeTest, DesignModeBuildsOpensAndSelectsAsAtRunTime) {
    FTree->SetDesigning(true);
    DirectoryMode("C:\\A");
    EXPECT_TRUE(Root()->Expanded());
    EXPECT_EQ(FTree->Selected(), Root());
    TTreeNode* x = Child(Root(), "x");
    x->Expand(false);
    EXPECT_TRUE(x->Expanded());
}

TEST_F(ShellTreeTest, AHugeDirectoryTextClimbsToAnExistingFolder) {
    DirectoryMode("C:\\A");
    // No file system holds a name of 100000 characters, so the last level cannot exist and the
    // path climbs one step to C:\A\x.
    FTree->SetDirectory("C:\\A\\x\\" + std::string(100000, 'q'));
    EXPECT_EQ(Directory(), "C:\\A\\x");
}

// What a person types names its directory, and the tree answers with the shell's own path.
TEST_F(ShellTreeTest, TypedFormsOfAPathSelectItsDirectory) {
    DirectoryMode("C:\\");
    // Between them these cover forward slashes, other letter case, single and double dots, doubled
    // separators, a ".." at the top of the drive, which stays there, and the host's own path to
    // the folder, which is answered with its path on C:.
    for (const std::string& typed :
         {std::string("c:/A/x/"), std::string("C:\\a\\X"), std::string("C:\\A\\.\\x\\"),
          std::string("C:\\A\\x\\y\\.."), std::string("C:\\..\\A\\\\x"), FFiles.Root() + "/A/x"}) {
        SCOPED_TRACE(typed);
        // Moving to C:\B first means that every typed form has to bring about the selection
        // itself; otherwise the result of the round before would let a failed one pass.
        FTree->SetDirectory("C:\\B");
        FTree->SetDirectory(typed);
        EXPECT_EQ(Directory(), "C:\\A\\x");
    }
    FTree->SetRootDir("c:/A/");
    EXPECT_EQ(FTree->RootDir(), "C:\\A"); // the root in force is stored as the shell's path
    EXPECT_EQ(Root()->Text(), "A");
}

TEST_F(ShellTreeTest, ARootOnAFolderOfAHundredThousandEntriesListsThemAllInOrder) {
    constexpr int entries = 100000;
    for (int i = 0; i < entries; ++i)
        FFiles.AddFile("Big/file " + std::to_string(i));
    FTree->SetOptions({TF_NONFOLDERS});
    DirectoryMode("C:\\Big");
    TTreeNode* root = Root();
    ASSERT_EQ(root->Count(), entries);
    // Position and number agree only if the digits are compared as numbers. In plain text order
    // "file 10" would follow "file 1" and stand at index 2.
    EXPECT_EQ(root->getFirstChild()->Text(), "file 0");
    EXPECT_EQ(root->Item(9)->Text(), "file 9");
    EXPECT_EQ(root->Item(10)->Text(), "file 10");
    EXPECT_EQ(root->Item(entries - 1)->Text(), "file 99999");
    FTree->SetSelected(root->Item(entries - 1));
    EXPECT_EQ(Directory(), "C:\\Big\\file 99999");
}

TEST_F(ShellTreeTest, TheDemosStoredValuesBuildOnceAtTheEndOfLoading) {
    TTreeForm& form = LoadForm("    Align = alClient\n"
                               "    RootUsePIDL = True\n"
                               "    RootPIDL = PIDL_DESKTOP\n"
                               "    RootDir = 'C:\\'\n"
                               "    Options = [TF_FOLDERS]\n");
    // The single empty entry is the desktop, which has no path. It shows that one build was made
    // after all the values, and that the handler, stored last, was already attached.
    EXPECT_EQ(form.Changes, (std::vector<std::string>{""}));
    ASSERT_EQ(form.Tree->Items()->TopLevelCount(), 1);
    EXPECT_TRUE(form.Tree->Items()->GetFirstNode()->Expanded());
    EXPECT_EQ(form.Tree->RootDir(), "C:\\");
    EXPECT_EQ(form.Tree->Align(), alClient);
}

TEST_F(ShellTreeTest, OtherStoredValuesAreAppliedWithoutBuildingUntilLoaded) {
    // The values cover both modes at once: RootPIDL is stored although RootUsePIDL is off, and
    // RootDir loses its trailing separator. The Directory line names a folder that exists below
    // the root, so its lack of effect is not due to a failed search.
    TTreeForm& form = LoadForm("    RootUsePIDL = False\n"
                               "    RootPIDL = PIDL_DRIVES\n"
                               "    RootDir = 'C:\\A\\x\\'\n"
                               "    Options = [TF_FOLDERS, TF_NONFOLDERS]\n"
                               "    Directory = 'C:\\A\\x\\y'\n");
    EXPECT_EQ(form.Changes, (std::vector<std::string>{"C:\\A\\x"}))
        << "one build, and the stored Directory has no effect";
    EXPECT_EQ(form.Tree->RootDir(), "C:\\A\\x");
    EXPECT_EQ(form.Tree->RootPIDL(), PIDL_DRIVES);
    EXPECT_EQ(form.Tree->Options(), (TVisOptions{TF_FOLDERS, TF_NONFOLDERS}));
}

TEST_F(ShellTreeTest, PublishesItsPropertiesInDeclaredOrder) {
    std::vector<std::string> own;
    // Inherited properties are listed ahead of the tree's own, which begin with Align. Once that
    // name is met the flag stays set, and everything after it is collected in order.
    bool past = false;
    for (const TPropInfo* p : TShellTree::StaticClassInfo().Properties()) {
        past = past || p->Name == "Align";
        if (past)
            own.push_back(p->Name);
    }
    EXPECT_EQ(own, (std::vector<std::string>{"Align", "RootUsePIDL", "RootPIDL", "RootDir",
                                             "Options", "OnChange", "Directory", "AutoRefresh"}));
}

} // namespace

} // namespace shelltree
