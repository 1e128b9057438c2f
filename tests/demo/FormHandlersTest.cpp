// The demonstration form from start-up through each of its handlers, read back from what the
// controls show.
#include "DemoForm.h"

#include "qt/WidgetPeer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace shelltree {

namespace demotest {
namespace {

using Rows = std::vector<std::string>;

// The rows as ShownRows gives them: the root has no indent and its four children have two blanks
// each. None of the children is open, so a test that opens one cannot compare with this list.
const Rows DesktopOpened = {"Desktop", "  Documents", "  Computer", "  Network", "  Trash"};

// Puts a counting layer over the tree's change handler and wraps the steps and checks that the
// tests repeat. The counter belongs to the fixture object, which GoogleTest makes anew for each
// test, so every test counts from zero.
class FormHandlersTest : public DemoForm {
protected:
    // Counts the tree's selection changes from here on, still running the form's handler.
    int& CountChanges() {
        // The form's own handler is copied before it is replaced. Without the copy the wrapper
        // could not pass the change on, and the panel and the edit would stop following the
        // selection.
        TTVChangedEvent bound = FForm->ShellTree1->OnChange();
        // The copy is captured by value because the local variable is gone by the time the tree
        // calls the wrapper. It is called without a check, so the form must already have a handler
        // bound here.
        FForm->ShellTree1->SetOnChange([this, bound](TObject* sender, TTreeNode* node) {
            ++FChanges;
            bound(sender, node);
        });
        // A reference, so that a test reads the count as it stands later. A caller that stored it
        // in a plain int would see zero from then on.
        return FChanges;
    }

    // Directory mode, rooted at the typed directory.
    void RootAt(const std::string& dir) {
        // A click toggles the box, so it is clicked only when checked; otherwise a second call
        // would go back to the special folder. The box must be off before Enter, which in special
        // folder mode stores the directory without rebuilding the tree.
        if (IsChecked(FForm->RootUsePidl))
            Click(FForm->RootUsePidl);
        TypeAndEnter(FForm->RootDir, dir);
    }

    // The panel and the edit show the same path.
    void ExpectPathShown(const std::string& path) {
        EXPECT_EQ(PanelCaption(), path);
        EXPECT_EQ(TextOf(FForm->Directory), path);
    }

    // Together with a check that one given item is on, a result of 1 proves that no other item is
    // on as well.
    int CheckedRadioItems() const {
        int checked = 0;
        for (int i = 0; i < FForm->PidlRoot->Items().Count(); ++i)
            checked += RadioItem(i)->isChecked();
        return checked;
    }

private:
    int FChanges = 0;
};

TEST_F(FormHandlersTest, StartsWithTheDesktopOpenedAndSelectedAndShowingRebuildsNothing) {
    // Counting starts before the form is shown, so that a root built while showing it would be
    // caught.
    const int& changes = CountChanges();
    ShowForm();

    EXPECT_EQ(changes, 0) << "showing the form built no new root";
    EXPECT_EQ(ShownRows(), DesktopOpened);
    EXPECT_EQ(SelectedRow(), "Desktop");
    ExpectPathShown(""); // the stored "Directory" gave way to the desktop's empty path
    EXPECT_EQ(TextOf(FForm->RootDir), "C:\\");
    EXPECT_TRUE(IsChecked(FForm->RootUsePidl));
    EXPECT_TRUE(IsChecked(FForm->CB_TF_FOLDERS));
    EXPECT_FALSE(IsChecked(FForm->CB_TF_NONFOLDERS));
    EXPECT_FALSE(IsChecked(FForm->CB_TF_HIDDEN));
    EXPECT_TRUE(RadioItem(2)->isChecked());
    EXPECT_EQ(CheckedRadioItems(), 1);
    // The blank at the end belongs to the caption and the comparison is exact, so trimming the
    // captions would fail here.
    EXPECT_EQ(RadioItem(14)->text(), "PIDL_STARTUP ");
    EXPECT_EQ(WidgetOf(FForm->Peer())->windowTitle(), "Form1");
}

TEST_F(FormHandlersTest, EveryControlSitsWhereTheResourcePutsIt) {
    ShowForm();
    // The right-hand panel is reached as the parent of a control that sits on it.
    QWidget* right = WidgetOf(FForm->Directory->Peer())->parentWidget();
    struct Place {
        const char* name;
        QWidget* widget;
        QRect stored;
    };
    auto widget = [](TControl* c) { return WidgetOf(c->Peer()); };
    // Apart from the form's, each place is relative to the control's parent. The numbers fit
    // together: the tree's width of 317 and the panel's 386 make the client width of 703, and 25
    // above 478 makes its height of 503. The form's own place is on the screen, without the window
    // frame.
    const Place places[] = {
        {"form client", widget(FForm.get()), {320, 227, 703, 503}},
        {"DirectoryLabel", widget(FForm->DirectoryLabel), {0, 0, 703, 25}},
        {"right panel", right, {317, 25, 386, 478}},
        {"ShellTree1", widget(FForm->ShellTree1), {0, 25, 317, 478}},
        {"Directory", widget(FForm->Directory), {24, 16, 305, 21}},
        {"GroupBox1", widget(FForm->GroupBox1), {8, 56, 369, 89}},
        {"RootUsePidl", widget(FForm->RootUsePidl), {44, 56, 97, 17}},
        {"SetRootDir", widget(FForm->SetRootDir), {250, 52, 75, 25}},
        {"RootDir", widget(FForm->RootDir), {20, 20, 329, 21}},
        {"PidlRoot", widget(FForm->PidlRoot), {8, 152, 369, 169}},
        {"Quit", widget(FForm->Quit), {302, 336, 75, 25}},
        {"Options", widget(FForm->Options), {8, 336, 201, 97}},
        {"CB_TF_FOLDERS", widget(FForm->CB_TF_FOLDERS), {24, 16, 113, 17}},
        {"CB_TF_NONFOLDERS", widget(FForm->CB_TF_NONFOLDERS), {24, 40, 113, 17}},
        {"CB_TF_HIDDEN", widget(FForm->CB_TF_HIDDEN), {24, 64, 113, 17}},
    };
    for (const Place& place : places)
        EXPECT_EQ(place.widget->geometry(), place.stored) << place.name;
    // A label may size itself to its caption; its place is what is stored.
    EXPECT_EQ(widget(FForm->Label1)->pos(), QPoint(24, 0));
    // Because places are relative, a control on the wrong parent could still have the right
    // numbers, so some parents are checked too.
    EXPECT_EQ(widget(FForm->Label1)->parentWidget(), right);
    EXPECT_EQ(widget(FForm->RootDir)->parentWidget(), widget(FForm->GroupBox1));
    EXPECT_EQ(widget(FForm->CB_TF_HIDDEN)->parentWidget(), widget(FForm->Options));
}

TEST_F(FormHandlersTest, TabWalksTheControlsInTheStoredOrder) {
    ShowForm();
    QWidget* window = WidgetOf(FForm->Peer());
    window->activateWindow();
    // Qt reports a focus widget only for an active window. Without the wait the walk could start
    // with no focus at all, and every comparison would fail for that reason alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto widget = [](TControl* c) { return WidgetOf(c->Peer()); };
    // The first control is listed again at the end to show that the order is a ring: Tab on the
    // tree leads back to the Directory edit.
    const std::pair<const char*, QWidget*> order[] = {
        {"Directory", widget(FForm->Directory)},
        {"RootUsePidl", widget(FForm->RootUsePidl)},
        {"SetRootDir", widget(FForm->SetRootDir)},
        {"RootDir", widget(FForm->RootDir)},
        {"PidlRoot", RadioItem(2)}, // its checked item
        {"Quit", widget(FForm->Quit)},
        {"CB_TF_FOLDERS", widget(FForm->CB_TF_FOLDERS)},
        {"CB_TF_NONFOLDERS", widget(FForm->CB_TF_NONFOLDERS)},
        {"CB_TF_HIDDEN", widget(FForm->CB_TF_HIDDEN)},
        {"ShellTree1", TreeView()},
        {"Directory again", widget(FForm->Directory)},
    };
    EditOf(FForm->Directory)->setFocus(Qt::TabFocusReason);
    for (const auto& [name, expected] : order) {
        // The focus is compared before Tab is pressed, so the first entry checks the starting
        // point itself. If nothing has the focus, the key goes to the window, which keeps a null
        // widget out of keyClick and lets the remaining entries be reported.
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, expected) << name;
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
    }
}

TEST_F(FormHandlersTest, SelectingANodeShowsItsPathInThePanelAndTheEdit) {
    ShowForm();
    // The drive's row lies below Computer, and the children of a closed row are not shown, so
    // Computer is opened before the first case clicks the drive.
    OpenRow({"Desktop", "Computer"});
    const struct {
        std::vector<std::string> row;
        const char* path;
    } cases[] = {
        {{"Desktop", "Computer", DriveRow()}, "C:\\"},
        {{"Desktop", "Documents"}, "C:\\home\\Documents"},
        {{"Desktop", "Computer"}, ""},
        {{"Desktop"}, ""},
    };
    // The order matters: Computer comes right after Documents, so its empty path shows that the
    // text of the node before was cleared and not just left alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ClickRow(c.row);
        EXPECT_EQ(SelectedRow(), c.row.back());
        ExpectPathShown(c.path);
    }
}

TEST_F(FormHandlersTest, ARadioItemChoosesTheSpecialFolderByItsIndex) {
    ShowForm();
    // Item 2 is already checked when the form starts. It comes last, after other items were
    // chosen, so that clicking it is a real change back to the desktop.
    const struct {
        int index;
        Rows rows;
        const char* path;
    } cases[] = {
        {4, {"Computer", "  " + DriveRow()}, ""},
        {8, {"Documents"}, "C:\\home\\Documents"},
        {14, {"autostart", "  later"}, "C:\\home\\.config\\autostart"}, // the item has a blank
        {2, DesktopOpened, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ClickRadioItem(c.index);
        EXPECT_TRUE(RadioItem(c.index)->isChecked());
        EXPECT_EQ(ShownRows(), c.rows);
        // The new root is expected to be selected, and its name is the first row up to its first
        // blank. Without a blank, find gives npos and substr keeps the whole text, as for
        // "Computer". A root whose name holds a blank would be cut short here.
        EXPECT_EQ(SelectedRow(), c.rows.front().substr(0, c.rows.front().find(' ')));
        ExpectPathShown(c.path);
    }
}

TEST_F(FormHandlersTest, RootUsePidlSwitchesBetweenTheSpecialFolderAndTheRootDirectory) {
    ShowForm();
    // The box starts checked, so this click turns it off and the tree is rooted at the directory
    // in RootDir, which starts as C:\. The drive's row is then the root and has no indent.
    Click(FForm->RootUsePidl);
    EXPECT_FALSE(IsChecked(FForm->RootUsePidl));
    EXPECT_EQ(ShownRows(), (Rows{DriveRow(), "  data", "  home"}));
    EXPECT_EQ(SelectedRow(), DriveRow());
    ExpectPathShown("C:\\");

    Click(FForm->RootUsePidl);
    EXPECT_EQ(ShownRows(), DesktopOpened);
    ExpectPathShown("");
}

// Enter in the edit, a click on the button and its accelerator all set the root directory and
// show it as the tree keeps it; the directory selected before is sought again in the new tree.
TEST_F(FormHandlersTest, SetRootDirShowsTheRootDirectoryTheTreeKept) {
    ShowForm();
    Click(FForm->RootUsePidl);
    const auto enter = [&] { PressEnter(FForm->RootDir); };
    const struct {
        std::function<void()> trigger;
        const char* typed;
        const char* kept;
        Rows rows;
        const char* selected;
        const char* shown;
    } cases[] = {
        // The directory selected before is above the new root: the root stays selected.
        {enter, "C:\\data\\", "C:\\data", {"data", "  alpha"}, "data", "C:\\data"},
        {[&] { Click(FForm->SetRootDir); },
         "C:\\data\\alpha",
         "C:\\data\\alpha",
         {"alpha", "  beta"},
         "alpha",
         "C:\\data\\alpha"},
        // ... or beside it.
        {[&] { PressAlt(Qt::Key_S); },
         "C:\\home\\",
         "C:\\home",
         {"home", "  Documents"},
         "home",
         "C:\\home"},
        // Not there: the nearest directory that is, or C:\ when none is.
        {enter,
         "C:\\data\\alpha\\missing\\deeper",
         "C:\\data\\alpha",
         {"alpha", "  beta"},
         "alpha",
         "C:\\data\\alpha"},
        // The directory selected before lies below the new root and is selected again.
        {enter,
         "Q:\\nowhere",
         "C:\\",
         {DriveRow(), "  data", "    alpha", "  home"},
         "alpha",
         "C:\\data\\alpha"},
    };
    // The spy counts the Enter keys that get as far as the edit. Three of the cases press Enter,
    // and none may arrive, because the form's handler uses the key up.
    QSignalSpy enters(EditOf(FForm->RootDir), &QLineEdit::returnPressed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The text is typed without Enter, so that the case's own trigger is what sets the
        // directory.
        Type(FForm->RootDir, c.typed);
        c.trigger();
        EXPECT_EQ(TextOf(FForm->RootDir), c.kept);
        EXPECT_EQ(ShownRows(), c.rows);
        EXPECT_EQ(SelectedRow(), c.selected);
        ExpectPathShown(c.shown);
    }
    EXPECT_EQ(enters.count(), 0) << "Enter was swallowed";
}

TEST_F(FormHandlersTest, EnterInRootDirInSpecialFolderModeStoresTheDirectoryForLater) {
    ShowForm();
    const int& changes = CountChanges();
    TypeAndEnter(FForm->RootDir, "C:\\data\\alpha\\");
    EXPECT_EQ(TextOf(FForm->RootDir), "C:\\data\\alpha");
    EXPECT_EQ(changes, 0) << "the tree was not rebuilt";
    EXPECT_EQ(ShownRows(), DesktopOpened);

    // Unchecking the box builds the tree from the directory stored above, with no second Enter.
    Click(FForm->RootUsePidl);
    EXPECT_EQ(ShownRows(), (Rows{"alpha", "  beta"}));
    ExpectPathShown("C:\\data\\alpha");
}

// The edit shows the path of the node selected afterwards, which is the one before when the
// walk does not get to the typed path.
TEST_F(FormHandlersTest, EnterInDirectorySelectsTheTypedDirectoryOrKeepsTheSelection) {
    ShowForm();
    RootAt("C:\\data");
    // The order counts here too: the paths out of reach expect alpha because the case before them
    // selected it. In those cases the edit must also drop the typed text and show C:\data\alpha
    // again.
    const struct {
        const char* typed;
        const char* selected;
        const char* shown;
    } cases[] = {
        {"C:\\data\\alpha\\beta", "beta", "C:\\data\\alpha\\beta"},
        {"C:\\data\\alpha\\beta\\missing\\", "beta", "C:\\data\\alpha\\beta"},
        {"C:\\data\\alpha", "alpha", "C:\\data\\alpha"},
        {"C:\\home\\Documents", "alpha", "C:\\data\\alpha"}, // outside the root, deeper
        {"C:\\", "alpha", "C:\\data\\alpha"},                // above the root
        {"C:\\data", "data", "C:\\data"},
    };
    QSignalSpy enters(EditOf(FForm->Directory), &QLineEdit::returnPressed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndEnter(FForm->Directory, c.typed);
        EXPECT_EQ(SelectedRow(), c.selected);
        ExpectPathShown(c.shown);
    }
    EXPECT_EQ(enters.count(), 0) << "Enter was swallowed";
    // The last case selected the root again, and alpha is still open: moving the selection up
    // closes nothing.
    EXPECT_EQ(ShownRows(), (Rows{"data", "  alpha", "    beta"}))
        << "the walks opened the nodes above the ones they selected";
}

TEST_F(FormHandlersTest, EachOptionBoxChangesOnlyItsOwnOption) {
    ShowForm();
    RootAt("C:\\data");
    // Selecting alpha first takes the selection off the root, so finding data selected after the
    // first click shows that the tree was built anew.
    ClickRow({"data", "alpha"});
    // The flags are the state expected after the click, and each case changes one of them from the
    // case before. The eight clicks end where the form started. The rows also show that .secret is
    // a folder: it goes when folders are off, though hidden items are still asked for, and stays
    // when only files are off.
    const struct {
        TCheckBox* box;
        bool folders, nonFolders, hidden;
        Rows rows;
    } cases[] = {
        {FForm->CB_TF_NONFOLDERS, true, true, false, {"data", "  alpha", "  readme.txt"}},
        {FForm->CB_TF_HIDDEN, true, true, true, {"data", "  .secret", "  alpha", "  readme.txt"}},
        {FForm->CB_TF_FOLDERS, false, true, true, {"data", "  readme.txt"}},
        {FForm->CB_TF_FOLDERS, true, true, true, {"data", "  .secret", "  alpha", "  readme.txt"}},
        {FForm->CB_TF_NONFOLDERS, true, false, true, {"data", "  .secret", "  alpha"}},
        {FForm->CB_TF_HIDDEN, true, false, false, {"data", "  alpha"}},
        // The last one off: nothing is asked for, and the root shows no children.
        {FForm->CB_TF_FOLDERS, false, false, false, {"data"}},
        {FForm->CB_TF_FOLDERS, true, false, false, {"data", "  alpha"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ButtonOf(c.box)->text().toStdString());
        Click(c.box);
        EXPECT_EQ(IsChecked(FForm->CB_TF_FOLDERS), c.folders);
        EXPECT_EQ(IsChecked(FForm->CB_TF_NONFOLDERS), c.nonFolders);
        EXPECT_EQ(IsChecked(FForm->CB_TF_HIDDEN), c.hidden);
        EXPECT_EQ(ShownRows(), c.rows);
        EXPECT_EQ(SelectedRow(), "data") << "the new root is selected";
        ExpectPathShown("C:\\data");
    }
}

TEST_F(FormHandlersTest, ARadioItemChosenInDirectoryModeTakesEffectWhenRootUsePidlIsChecked) {
    ShowForm();
    Click(FForm->RootUsePidl);
    // Counting starts after the click that changes the mode, since that click rebuilds the tree
    // and would be counted.
    const int& changes = CountChanges();
    ClickRadioItem(4);
    EXPECT_EQ(changes, 0) << "the tree was not rebuilt";
    EXPECT_EQ(ShownRows(), (Rows{DriveRow(), "  data", "  home"}));

    // Only now is the chosen item read: the tree goes to Computer, item 4, and not back to the
    // desktop it showed before.
    Click(FForm->RootUsePidl);
    EXPECT_EQ(ShownRows(), (Rows{"Computer", "  " + DriveRow()}));
    EXPECT_TRUE(RadioItem(4)->isChecked());
}

// A host path names no drive, so no directory of it exists and the walk goes to C:\.
TEST_F(FormHandlersTest, APathTypedTheLinuxWayEndsOnDriveC) {
    ShowForm();
    for (const char* typed : {"/data/alpha", "/home", "~"}) {
        SCOPED_TRACE(typed);
        // Each pass first moves the selection to Documents. Otherwise the drive selected by the
        // pass before would meet the checks even if Enter did nothing.
        ClickRow({"Desktop", "Documents"});
        TypeAndEnter(FForm->Directory, typed);
        EXPECT_EQ(SelectedRow(), DriveRow());
        ExpectPathShown("C:\\");
    }
}

TEST_F(FormHandlersTest, QuitAndItsAcceleratorCloseTheForm) {
    for (const auto& press : std::vector<std::function<void()>>{
             [&] { QTest::mouseClick(ButtonOf(FForm->Quit), Qt::LeftButton); },
             [&] { PressAlt(Qt::Key_B); }}) {
        // The same form is shown again for the second way of closing it, because the first pass
        // left it hidden.
        ShowForm();
        // The form must be seen open before the press, or finding it hidden afterwards would prove
        // nothing.
        ASSERT_TRUE(WidgetOf(FForm->Peer())->isVisible());
        press();
        EXPECT_FALSE(WidgetOf(FForm->Peer())->isVisible());
        EXPECT_TRUE(Application->Terminated()) << "closing the main form ends the program";
    }
}

} // namespace
} // namespace demotest

} // namespace shelltree
