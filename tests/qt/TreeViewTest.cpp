/*
 * Drives a tree control by mouse, keys and code, and checks that its nodes, the Qt model and the
 * Qt view agree on what is open, selected and shown. The main fixture shows a form filled by a
 * recording tree and reaches the view and model through the tree's window. Tests build nodes, act
 * on them through the fixture's helpers or directly, and compare both sides. Rows are laid out
 * before a position is taken from them, since a click needs their current place. The last tests do
 * without the fixture: one makes the window after the nodes, the other counts node destructions.
 */
#include "RecordingTree.h"

#include "support/QtWarnings.h"

#include "qt/TreeModel.h"
#include "qt/TreeViewWindow.h"
#include "vcl/Forms.h"

#include "shell/icons/FileIcons.h"
#include "shell/icons/SystemImageList.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <optional>
#include <string>
#include <vector>

namespace shelltree {

namespace {

// Holds a shown form with the tree filling it. A test starts with an empty tree, and `changes`
// collects the texts of the nodes that OnChange reports.
class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Watching starts before the form is shown, so warnings raised while the window is made
        // count too.
        noWarnings.emplace();
        form.SetBounds(0, 0, 400, 400);
        tree = new TRecordingTree(&form);
        tree->SetAlign(alClient);
        tree->SetParent(&form);
        form.Show();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with the
        // null pointers below.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.Peer())));
        // Taken after the form is shown, when the tree has its window. The cast holds because the
        // peer of a tree view is a TTreeViewWindow.
        window = static_cast<TTreeViewWindow*>(tree->Peer());
        view = window->View();
        model = window->Model();
        // The tester checks the model on every signal it sends. In Warning mode its findings
        // become Qt warnings, which noWarnings turns into the test's concern; otherwise they would
        // only be printed.
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
        // These checks run on every change in every test that keeps this handler, so node and view
        // must already agree at the moment OnChange is called, not just afterwards.
        tree->SetOnChange([this](TObject* sender, TTreeNode* node) {
            EXPECT_EQ(sender, tree);
            EXPECT_EQ(tree->Selected(), node);
            EXPECT_EQ(TTreeModel::NodeOf(view->currentIndex()), node)
                << "the view shows the selection when OnChange runs";
            changes.push_back(node ? node->Text() : "nil");
        });
    }

    void TearDown() override {
        // The tester goes while its model still exists, and before the watch, so that what it
        // reports up to its end is still seen. The form is destroyed later, as a member.
        tester.reset();
        noWarnings.reset();
    }

    // A top-level node that shows an expand button and has no children yet.
    TTreeNode* LazyNode(const std::string& text) {
        TTreeNode* node = tree->Items()->Add(nullptr, text);
        // The button has to be asked for, as the node has no children. The first CanExpand then
        // adds three: a node "top" gets "top/first", "top/second" and "top/third", each with a
        // button of its own.
        node->SetHasChildren(true);
        return node;
    }

    // Looked up afresh at each use, because a QModelIndex does not stay valid when rows are added,
    // moved or removed.
    QModelIndex IndexOf(TTreeNode* node) const { return model->IndexOf(node); }

    // Lays the rows out at once and then runs the events still waiting, so that geometry and
    // pictures read afterwards are up to date.
    void Settle() {
        view->doItemsLayout();
        QCoreApplication::processEvents();
    }

    // The point to click for opening or closing. The button is drawn in the indentation before the
    // row, so half an indentation left of the row's edge hits its middle. The node must not lie
    // below a closed one, as it then has no rectangle.
    QPoint ButtonOf(TTreeNode* node) {
        Settle();
        const QRect r = view->visualRect(IndexOf(node));
        return {r.left() - view->indentation() / 2, r.center().y()};
    }

    QPoint CenterOf(TTreeNode* node) {
        Settle();
        return view->visualRect(IndexOf(node)).center();
    }

    bool ViewExpanded(TTreeNode* node) const { return view->isExpanded(IndexOf(node)); }

    // Every node is open in the view exactly when it is open itself.
    void ExpectViewOpensWhatTheNodesOpen() const {
        // Walks with a list of pending nodes and goes into closed nodes as well, so an open node
        // hidden below a closed one is compared too.
        std::vector<TTreeNode*> pending;
        for (int i = 0; i < tree->Items()->TopLevelCount(); ++i)
            pending.push_back(tree->Items()->TopLevelItem(i));
        while (!pending.empty()) {
            TTreeNode* node = pending.back();
            pending.pop_back();
            EXPECT_EQ(ViewExpanded(node), node->Expanded()) << node->Text();
            for (TTreeNode* c = node->getFirstChild(); c; c = c->getNextSibling())
                pending.push_back(c);
        }
    }

    // Expands or collapses the node as a user does; the view gets the focus first.
    void UserAction(const std::string& how, TTreeNode* node) {
        // Keys act on the view's current row, so the node is selected first. This may add an entry
        // to `changes`, which tests that look there have to allow for.
        tree->SetSelected(node);
        view->setFocus();
        // Positions are computed at the click, after the selection may have scrolled the view. A
        // name that none of the branches knows ends as the minus key, which is how "-" is handled;
        // a new way needs its own branch.
        if (how == "expand button")
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, ButtonOf(node));
        else if (how == "double click")
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CenterOf(node));
        else
            QTest::keyClick(view, how == "Right"   ? Qt::Key_Right
                                  : how == "+"     ? Qt::Key_Plus
                                  : how == "*"     ? Qt::Key_Asterisk
                                  : how == "Enter" ? Qt::Key_Return
                                  : how == "Left"  ? Qt::Key_Left
                                                   : Qt::Key_Minus);
    }

    // What Qt's model checker and the view complain about, from SetUp to TearDown.
    std::optional<support::ExpectNoQtWarnings> noWarnings;
    // The form owns the tree, so the pointers below are borrowed and must not be deleted. Being
    // declared after noWarnings, the form is destroyed before it.
    TForm form{nullptr};
    TRecordingTree* tree = nullptr;
    TTreeViewWindow* window = nullptr;
    QTreeView* view = nullptr;
    TTreeModel* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::vector<std::string> changes;
};

// The ways a user can open a closed node. Tests also use these strings as node texts, so that what
// was asked tells which way asked it.
const char* const UserExpansions[] = {"expand button", "double click", "Right", "+", "*", "Enter"};

// Goes through the ways without clearing the tree, so later nodes are added below open ones.
// CanExpand must see the node closed on both sides, and its answer opens both.
TEST_F(TreeViewTest, EveryUserExpansionAsksCanExpandFirstAndOpensOnTrue) {
    for (const char* how : UserExpansions) {
        SCOPED_TRACE(how);
        tree->asked.clear();
        TTreeNode* node = LazyNode(how);
        // True until the hook proves otherwise, so a hook that is not called for this node fails
        // the test.
        bool viewOpenWhenAsked = true;
        // With "*" the hook is called for the descendants as well; only the call for the node
        // itself is of interest.
        tree->onCanExpand = [&](TTreeNode* n) {
            if (n == node)
                viewOpenWhenAsked = ViewExpanded(n);
        };
        UserAction(how, node);
        ASSERT_FALSE(tree->asked.empty());
        EXPECT_EQ(tree->asked.front(), how) << "asked about the node, while it was closed";
        EXPECT_FALSE(viewOpenWhenAsked) << "asked before the view opened";
        EXPECT_TRUE(node->Expanded());
        EXPECT_TRUE(ViewExpanded(node));
        // Stops here on a wrong count, because the checks below use the first child.
        ASSERT_EQ(node->Count(), 3);
        EXPECT_EQ(model->rowCount(IndexOf(node)), 3);
        Settle();
        EXPECT_TRUE(view->visualRect(IndexOf(node->getFirstChild())).isValid())
            << "the children the hook added are shown";
        // "*" opens the whole subtree, the other ways a single level. The first child is at level
        // 1, below the fill depth of 2, so it gets children and can open.
        const bool recursive = std::string(how) == "*";
        EXPECT_EQ(node->getFirstChild()->Expanded(), recursive);
        EXPECT_EQ(ViewExpanded(node->getFirstChild()), recursive);
    }
}

// The recording tree fills a node before it refuses, so the node stays closed with children in it.
// The list of questions has one entry even for "*": the walk does not go on into a node that was
// refused.
TEST_F(TreeViewTest, ARefusedExpansionStaysClosedInNodeAndView) {
    for (const char* how : UserExpansions) {
        SCOPED_TRACE(how);
        tree->asked.clear();
        TTreeNode* node = LazyNode(how);
        tree->refuse = {how};
        UserAction(how, node);
        EXPECT_EQ(tree->asked, (std::vector<std::string>{how}));
        EXPECT_FALSE(node->Expanded());
        EXPECT_FALSE(ViewExpanded(node));
    }
    // Expansion by code passes through CanExpand as well and can be refused in the same way.
    TTreeNode* node = LazyNode("by code");
    tree->refuse = {"by code"};
    node->Expand(false);
    EXPECT_FALSE(node->Expanded());
    EXPECT_FALSE(ViewExpanded(node));
}

// A tree that rebuilds itself from CanExpand, whatever asked: the view shows the new nodes and
// touches none of the old ones.
TEST_F(TreeViewTest, CanExpandMayClearAndRebuildTheTreeWhateverExpands) {
    std::vector<std::string> ways(std::begin(UserExpansions), std::end(UserExpansions));
    // Adds the ways that need no key or click: the node's own Expand, plain and recursive, and the
    // view's expandAll.
    ways.insert(ways.end(), {"code", "code, recursive", "the view expanding all"});
    for (const std::string& how : ways) {
        SCOPED_TRACE(how);
        tree->Items()->Clear();
        TTreeNode* node = LazyNode("lazy");
        tree->onCanExpand = [this](TTreeNode* asked) {
            // Opening "rebuilt" below calls CanExpand and with it this hook again. Without this
            // check each rebuild would start another one, without end.
            if (asked->Text() != "lazy")
                return;
            // Destroys the node whose CanExpand is running. From here on `asked`, and `node` in
            // the test, point at nothing, so only nodes made afterwards are used.
            tree->Items()->Clear();
            TTreeNode* rebuilt = LazyNode("rebuilt");
            // With a child already there, opening the new node adds no others.
            tree->Items()->AddChild(rebuilt, "child");
            rebuilt->Expand(false);
            tree->SetSelected(rebuilt->getFirstChild());
        };
        if (how == "code")
            node->Expand(false);
        else if (how == "code, recursive")
            node->Expand(true);
        else if (how == "the view expanding all")
            view->expandAll();
        else
            UserAction(how, node);
        // The hook is removed before the next round, which clears the tree and makes a new "lazy"
        // node.
        tree->onCanExpand = nullptr;
        Settle();
        ASSERT_EQ(tree->Items()->TopLevelCount(), 1);
        // Fetched from the tree again, as the node was made inside the hook.
        TTreeNode* rebuilt = tree->Items()->GetFirstNode();
        EXPECT_EQ(rebuilt->Text(), "rebuilt");
        EXPECT_EQ(model->rowCount(), 1);
        EXPECT_EQ(model->rowCount(IndexOf(rebuilt)), rebuilt->Count());
        EXPECT_TRUE(rebuilt->Expanded());
        ExpectViewOpensWhatTheNodesOpen();
        EXPECT_EQ(TTreeModel::NodeOf(view->currentIndex()), tree->Selected());
    }
}

// The view opens every node in one pass and tells of each as it goes; a CanExpand that clears
// the tree leaves the rest of the pass pointing at nodes that are gone.
TEST_F(TreeViewTest, CanExpandMayClearTheTreeWhileTheViewExpandsAll) {
    // Each case clears at another point of the pass: at its start, one level down, or at its end,
    // where no top-level node is left to visit.
    const struct {
        const char* name;
        // "a/second" does not exist when the pass starts. The CanExpand of "a" adds it, so the
        // clearing happens among nodes that the pass itself brought in.
        const char* clearing; // the node whose CanExpand clears the tree
        bool rebuild;         // then adds a node with children of its own
    } cases[] = {
        {"the first of several, leaving it empty", "a", false},
        {"the first of several, rebuilding", "a", true},
        {"a child, rebuilding", "a/second", true},
        {"the last", "c", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree->Items()->Clear();
        for (const char* text : {"a", "b", "c"})
            LazyNode(text);
        tree->onCanExpand = [&](TTreeNode* asked) {
            if (asked->Text() != c.clearing)
                return;
            tree->Items()->Clear();
            // The new node has a button and one child but is left closed; whether the pass still
            // opens it is up to the view, as long as node and view agree.
            if (c.rebuild)
                tree->Items()->AddChild(LazyNode("rebuilt"), "child");
        };
        view->expandAll();
        tree->onCanExpand = nullptr;
        Settle();
        // Zero on both sides when the tree was left empty, one when it was rebuilt.
        EXPECT_EQ(model->rowCount(), tree->Items()->TopLevelCount());
        if (c.rebuild) {
            ASSERT_EQ(tree->Items()->TopLevelCount(), 1);
            EXPECT_EQ(tree->Items()->GetFirstNode()->Text(), "rebuilt");
        }
        ExpectViewOpensWhatTheNodesOpen();
    }
}

// "*" goes on after the key, a slice of time at a time, with the busy cursor: the window keeps
// answering, and Esc ends the walk where it is, even in a tree without end.
TEST_F(TreeViewTest, ExpandAllOfAnEndlessTreeGoesOnBetweenEventsUntilEscEndsIt) {
    // The default filling stops at a depth, so it is switched off; the hook adds one child with a
    // button to each node asked about, and there is always a next one to open.
    tree->fill = {};
    tree->onCanExpand = [this](TTreeNode* node) {
        if (node->Count() == 0)
            tree->Items()->AddChild(node, "deeper")->SetHasChildren(true);
    };
    TTreeNode* top = LazyNode("top");
    UserAction("*", top);
    // The key press has returned while the walk is still unfinished. The rest of the test needs
    // that, so it stops here otherwise.
    ASSERT_TRUE(window->ExpandingAll());
    // What the first slice made. Only slices run by the event loop during the wait can raise it.
    const int afterTheKey = tree->Items()->Count();
    QTest::qWait(200);
    EXPECT_GT(tree->Items()->Count(), afterTheKey) << "the walk goes on between events";
    // Checked apart from the shape, which is read through this pointer.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    QTest::keyClick(view, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->ExpandingAll());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is back";
    // A count that stands still for 100 ms of running events shows that no further slice was
    // waiting.
    const int whenStopped = tree->Items()->Count();
    QTest::qWait(100);
    EXPECT_EQ(tree->Items()->Count(), whenStopped);
}

// The default filling gives 1 + 3 + 9 = 13 nodes: levels 0 and 1 get three children each, level 2
// none. At 15 ms a question that is about 195 ms, spread over several slices.
TEST_F(TreeViewTest, AnExpandAllLongerThanASliceEndsByItselfWithEveryNodeOpen) {
    bool busyMeanwhile = false;
    tree->onCanExpand = [&](TTreeNode*) {
        QTest::qSleep(15); // a folder that takes a while to read
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // Stays true once the wait cursor has been seen, so calls made before the cursor appears
        // do no harm.
        busyMeanwhile = busyMeanwhile || (cursor && cursor->shape() == Qt::WaitCursor);
    };
    TTreeNode* top = LazyNode("top");
    UserAction("*", top);
    EXPECT_TRUE(window->ExpandingAll()) << "13 nodes of 15 ms each outlast a slice";
    // Runs the event loop until the walk ends, for 5 seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->ExpandingAll(); }, 5000));
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Visits the subtree through its open nodes. The four nodes with children must be open; the
    // nine at level 2 have a button but nothing below them and must be closed.
    for (TTreeNode* n = top; n; n = n->NextInOpenSubtree(top))
        EXPECT_EQ(n->Expanded(), n->Count() > 0) << n->Text();
    EXPECT_EQ(tree->Items()->Count(), 13);
    Settle();
    ExpectViewOpensWhatTheNodesOpen();
}

// A click may rebuild the tree between two slices of a walk: the walk ends without touching a
// node that went, and leaves the new ones alone.
TEST_F(TreeViewTest, ARebuildWhileExpandingAllEndsTheWalk) {
    // The delay makes the walk outlast its first slice, so there is something left to interrupt.
    tree->onCanExpand = [](TTreeNode*) { QTest::qSleep(15); };
    UserAction("*", LazyNode("old"));
    ASSERT_TRUE(window->ExpandingAll());
    // Done between two slices, while the walk still has old nodes ahead of it.
    tree->Items()->Clear();
    TTreeNode* rebuilt = LazyNode("rebuilt");
    // Emptied after the rebuild, so that any entry found later comes from a slice that went on
    // into the new nodes.
    tree->asked.clear();
    QTest::qWait(100);
    EXPECT_FALSE(window->ExpandingAll());
    EXPECT_TRUE(tree->asked.empty());
    EXPECT_FALSE(rebuilt->Expanded());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A chain of open nodes deeper than the view is wide: every row can be reached by the arrow keys,
// shows whole once scrolled to, and the view scrolls sideways to it. Names are short, so a row
// lies wholly right of the one above it.
class DeepTreeViewTest : public TreeViewTest {
protected:
    // Builds 30 nodes, "0" to "29", each the only child of the one before. The filling is off, so
    // opening them adds nothing else.
    void SetUp() override {
        TreeViewTest::SetUp();
        tree->fill = {};
        TTreeNode* parent = nullptr;
        for (int level = 0; level < 30; ++level) {
            // The first parent is null, which puts the node at the top level.
            TTreeNode* node = tree->Items()->AddChild(parent, std::to_string(level));
            chain.push_back(node);
            // The parent is opened only once its child is there; a node without children would
            // stay closed.
            if (parent)
                parent->Expand(false);
            parent = node;
        }
        // Brings the layout up to date, so that the scroll ranges match the finished chain.
        Settle();
    }

    // Whether the row's text lies whole inside the viewport.
    bool ShownWhole(TTreeNode* node) {
        Settle();
        const QRect item = view->visualRect(IndexOf(node));
        // Measured from the size hint, not from the row's rectangle, which also covers the space
        // right of a short text. A row starting at 100 with a hint of 30 needs a viewport at least
        // 130 wide.
        const int textRight = item.left() + view->sizeHintForIndex(IndexOf(node)).width();
        // The width is checked by both ends of the text, the height by one point: the left end at
        // the row's middle must lie in the viewport.
        return item.left() >= 0 && textRight <= view->viewport()->width() &&
               view->viewport()->rect().contains(QPoint(item.left(), item.center().y()));
    }

    std::vector<TTreeNode*> chain; // level 0 on top, each the parent of the next
};

TEST_F(DeepTreeViewTest, UpAndDownReachEveryRowHoweverDeep) {
    // Makes sure that the test has rows to scroll to. With an indentation of 20, for example, the
    // viewport must be narrower than 500.
    ASSERT_LT(view->viewport()->width(), view->indentation() * 25) << "deeper than the view";
    tree->SetSelected(chain.front());
    view->setFocus();
    // Each key press has to move exactly one level down. The ASSERT ends the test at the first
    // miss, since the rows after it would fail as well.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QTest::keyClick(view, Qt::Key_Down);
        ASSERT_EQ(tree->Selected(), chain[i]) << "Down onto level " << i;
        EXPECT_EQ(view->currentIndex(), IndexOf(chain[i]));
        EXPECT_TRUE(view->selectionModel()->isSelected(IndexOf(chain[i])));
        EXPECT_TRUE(ShownWhole(chain[i])) << "level " << i;
    }
    // Counts down to 0 with an unsigned index: the test comes before the decrement. With 30 nodes
    // the body runs from 28, the one above the last, to 0.
    for (std::size_t i = chain.size() - 1; i-- > 0;) {
        QTest::keyClick(view, Qt::Key_Up);
        ASSERT_EQ(tree->Selected(), chain[i]) << "Up onto level " << i;
        EXPECT_TRUE(ShownWhole(chain[i])) << "level " << i;
    }
    // End and Home jump over the whole chain, again with nodes and view in step.
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(tree->Selected(), chain.back());
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(tree->Selected(), chain.front());
}

TEST_F(DeepTreeViewTest, TheViewScrollsSidewaysOverRowsWiderThanItAndShowsThemWhole) {
    QScrollBar* sideways = view->horizontalScrollBar();
    tree->SetSelected(chain.back());
    Settle();
    EXPECT_GT(sideways->maximum(), 0) << "a scroll bar for rows wider than the view";
    EXPECT_TRUE(ShownWhole(chain.back())) << "selecting a row scrolls it into view";
    // Scrolls to each row in turn without selecting it, so the width holds for all rows and not
    // just for the selected one.
    for (TTreeNode* node : chain) {
        view->scrollTo(IndexOf(node));
        Settle();
        EXPECT_GE(view->visualRect(IndexOf(node)).width(),
                  view->sizeHintForIndex(IndexOf(node)).width())
            << node->Text() << " is not cut";
    }
    // Going back to the top row has to undo the sideways scrolling fully, not just until the text
    // fits.
    tree->SetSelected(chain.front());
    EXPECT_TRUE(ShownWhole(chain.front()));
    EXPECT_EQ(sideways->value(), 0);
}

TEST_F(TreeViewTest, ALongNameShowsWholeWithAScrollBarAndAShortOneFillsTheRow) {
    // 120 wide letters exceed the form's 400 pixels, which forces the scroll bar to appear.
    TTreeNode* longName = tree->Items()->Add(nullptr, std::string(120, 'w'));
    TTreeNode* shortName = tree->Items()->Add(nullptr, "short");
    Settle();
    EXPECT_GE(view->visualRect(IndexOf(longName)).width(),
              view->sizeHintForIndex(IndexOf(longName)).width());
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
    // With the long row gone the range must shrink back to nothing, not keep the widest row ever
    // shown.
    tree->Items()->Delete(longName);
    Settle();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "no scroll bar when the rows fit";
    // QRect::right() is the last pixel inside, so a row that fills a viewport of 300 ends at 299.
    EXPECT_GE(view->visualRect(IndexOf(shortName)).right(), view->viewport()->width() - 1)
        << "a click right of a short name still selects its row";
}

TEST_F(TreeViewTest, CollapsingByUserAsksNothingAndClosesBoth) {
    for (const char* how : {"expand button", "double click", "Left", "-"}) {
        SCOPED_TRACE(how);
        TTreeNode* node = LazyNode(how);
        // Opening by code fills the node and asks CanExpand once; the list is therefore emptied
        // afterwards, just before the user's action.
        node->Expand(false);
        ASSERT_TRUE(ViewExpanded(node));
        tree->asked.clear();
        UserAction(how, node);
        EXPECT_TRUE(tree->asked.empty());
        EXPECT_FALSE(node->Expanded());
        EXPECT_FALSE(ViewExpanded(node));
    }
}

// As in the native view, closing a node hides no selection: it moves to the closed node.
TEST_F(TreeViewTest, CollapsingAboveTheSelectionSelectsTheCollapsedNode) {
    // Two ways by code, two by mouse and two through the view's own functions, where the nodes
    // have to follow the view.
    const char* const ways[] = {
        "code",         "code, recursive",        "expand button",
        "double click", "the view collapsing it", "the view collapsing all"};
    for (const std::string how : ways) {
        SCOPED_TRACE(how);
        tree->Items()->Clear();
        TTreeNode* top = LazyNode("top");
        top->Expand(false);
        // The second child, "top/second". The selection goes to its first child, two levels below
        // the node that is closed, so it has to move up past an open node.
        TTreeNode* middle = top->Item(1);
        middle->Expand(false);
        tree->SetSelected(middle->Item(0));
        // Building the case has selected a node and so left an entry; only what the collapse
        // reports may count.
        changes.clear();
        if (how == "code")
            top->Collapse(false);
        else if (how == "code, recursive")
            top->Collapse(true);
        else if (how == "expand button")
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, ButtonOf(top));
        else if (how == "double click")
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CenterOf(top));
        else if (how == "the view collapsing it")
            view->collapse(IndexOf(top));
        else
            view->collapseAll();
        EXPECT_FALSE(top->Expanded());
        EXPECT_FALSE(ViewExpanded(top));
        EXPECT_EQ(tree->Selected(), top);
        EXPECT_EQ(TTreeModel::NodeOf(view->currentIndex()), top);
        ASSERT_FALSE(changes.empty()) << "OnChange reports the move";
        // Only the last entry is compared. A way that closes the middle node first may report a
        // step to it before the move to the top.
        EXPECT_EQ(changes.back(), "top");
    }
}

// Both children are open at the start of each case. The selection must survive closing a node
// beside it, closing the selected node, and closing a node that is closed already.
TEST_F(TreeViewTest, CollapsingElsewhereLeavesTheSelection) {
    TTreeNode* top = LazyNode("top");
    top->Expand(false);
    TTreeNode* first = top->Item(0);
    TTreeNode* second = top->Item(1);
    first->Expand(false);
    second->Expand(false);
    const struct {
        const char* name;
        TTreeNode* selected;
        TTreeNode* collapsed;
        // Whether the node is closed before the selection is made below it, so that the Collapse
        // under test finds nothing to do.
        bool closedBefore;
    } cases[] = {
        {"a sibling's subtree", second->Item(0), first, false},
        {"the selected node itself", second, second, false},
        {"a node already closed above the selection", first->Item(0), first, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree->SetSelected(c.selected);
        if (c.closedBefore)
            c.collapsed->SetExpanded(false); // by itself moves the selection up
        // Puts the selection back below the node just closed. In the other cases it is selected
        // already, and this has no effect.
        tree->SetSelected(c.selected);
        changes.clear();
        c.collapsed->Collapse(false);
        EXPECT_EQ(tree->Selected(), c.selected);
        EXPECT_TRUE(changes.empty());
        // Opens the node again for the next case. The last case needs it, as it uses the node that
        // the first one closed.
        c.collapsed->Expand(false);
    }
}

TEST_F(TreeViewTest, RightOnAnOpenNodeMovesToItsFirstChildAndLeftBackToTheParent) {
    // Right opens a closed node but steps into an open one, so the node is opened by code first.
    // Left on the closed child then goes up instead of closing something.
    TTreeNode* node = LazyNode("top");
    node->Expand(false);
    UserAction("Right", node);
    EXPECT_EQ(tree->Selected(), node->getFirstChild());
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(tree->Selected(), node);
    EXPECT_TRUE(node->Expanded());
}

TEST_F(TreeViewTest, TheViewNeverOpensANodeBehindTheNodesBack) {
    // Added before the refused node, so it is the first that expandAll asks about.
    TTreeNode* open = LazyNode("open");
    TTreeNode* refused = LazyNode("refused");
    tree->refuse = {"refused"};
    // This is Qt's own function, which knows nothing of CanExpand. The refused node must come out
    // closed in the view all the same.
    view->expandAll();
    EXPECT_TRUE(open->Expanded());
    EXPECT_TRUE(ViewExpanded(open));
    EXPECT_FALSE(refused->Expanded());
    EXPECT_FALSE(ViewExpanded(refused));
    EXPECT_EQ(tree->asked.front(), "open");
    Settle();
    ExpectViewOpensWhatTheNodesOpen();

    // Again over nodes that exist: the deepest keep their button but get no children, so they
    // stay closed while the view opens everything around them.
    open->Collapse(true);
    view->expandAll();
    // This node is at level 2, where the recording tree adds no children: it was asked, was not
    // refused, and still has nothing to open.
    ASSERT_FALSE(open->getFirstChild()->getFirstChild()->Expanded());
    Settle();
    ExpectViewOpensWhatTheNodesOpen();
}

TEST_F(TreeViewTest, SelectionAgreesBetweenViewAndNodesAndOnChangeRunsOnlyOnChange) {
    TTreeNode* a = tree->Items()->Add(nullptr, "a");
    TTreeNode* b = tree->Items()->Add(nullptr, "b");
    TTreeNode* c = tree->Items()->Add(nullptr, "c");

    // The first click selects "b"; the same click again must report nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CenterOf(b));
    EXPECT_EQ(tree->Selected(), b);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CenterOf(b));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(tree->Selected(), c);
    tree->SetSelected(a);
    EXPECT_EQ(view->currentIndex(), IndexOf(a));
    EXPECT_TRUE(view->selectionModel()->isSelected(IndexOf(a)));
    tree->SetSelected(a);
    // One entry per real change: the click on "b", Down to "c", and code to "a". The repeated
    // click and the repeated SetSelected add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"b", "c", "a"}));

    // Deletes the selected node. Both sides then select nothing, and no neighbour takes its place.
    tree->Items()->Delete(a);
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_FALSE(view->selectionModel()->hasSelection()) << "the view selects nothing either";
    EXPECT_EQ(changes.size(), 3u) << "a deleted selection changes silently";
    // Nothing is selected already, so this is no change either.
    tree->SetSelected(nullptr);
    EXPECT_EQ(changes.size(), 3u);
}

// OnChange runs inside the view's handling of a click or key; what it selects then, even in a
// tree it has just rebuilt, is what the view marks once the handling is over.
TEST_F(TreeViewTest, ASelectionMadeByOnChangeIsTheOneTheViewMarks) {
    struct Case {
        const char* how;
        bool rebuild; // else OnChange selects another node of the same tree
    };
    const Case cases[] = {{"click", false}, {"click", true},         {"Down", false},
                          {"Down", true},   {"double click", false}, {"double click", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.rebuild ? ", rebuilt" : ""));
        tree->Items()->Clear();
        TTreeNode* a = tree->Items()->Add(nullptr, "a");
        TTreeNode* b = tree->Items()->Add(nullptr, "b");
        tree->Items()->Add(nullptr, "c");
        tree->SetSelected(a);
        view->setFocus();
        // Taken while the first handler or none is set and the nodes are still in place, as the
        // action below may replace them.
        const QPoint onB = CenterOf(b);
        // Takes the place of the fixture's handler, so its checks and `changes` play no part in
        // this test.
        tree->SetOnChange([&](TObject*, TTreeNode* node) {
            if (node != b)
                return;
            if (c.rebuild) {
                tree->Items()->Clear();
                for (const char* text : {"new a", "new b", "new c"})
                    tree->Items()->Add(nullptr, text);
            }
            // Looked up after a possible rebuild: item 2 is "c" in the old tree and "new c" in the
            // new one.
            tree->SetSelected(tree->Items()->TopLevelItem(2));
        });
        const std::string how = c.how;
        if (how == "click")
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onB);
        else if (how == "double click")
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onB);
        else
            QTest::keyClick(view, Qt::Key_Down);
        // The handler refers to variables of this round, so it must be gone before they are.
        tree->SetOnChange(nullptr);
        ASSERT_EQ(tree->Selected(), tree->Items()->TopLevelItem(2));
        EXPECT_EQ(view->currentIndex(), IndexOf(tree->Selected()));
        // The whole list is compared, so a mark left on the clicked row would show as a second
        // entry.
        EXPECT_EQ(view->selectionModel()->selectedIndexes(),
                  QModelIndexList{IndexOf(tree->Selected())})
            << "the view marks the selected node, and only it";
    }
}

// The view offers ways to unmark its current row; the nodes keep their selection, so the mark
// must stay on it.
TEST_F(TreeViewTest, TheViewKeepsTheSelectionMarkOnTheSelectedNode) {
    TTreeNode* a = tree->Items()->Add(nullptr, "a");
    tree->Items()->Add(nullptr, "b");
    // In Qt both take the mark off a row that has it, while the row stays current.
    const char* const ways[] = {"Ctrl+click", "Ctrl+Space"};
    for (const char* how : ways) {
        SCOPED_TRACE(how);
        tree->SetSelected(a);
        view->setFocus();
        if (std::string(how) == "Ctrl+click")
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, CenterOf(a));
        else
            QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(tree->Selected(), a);
        EXPECT_EQ(view->currentIndex(), IndexOf(a));
        EXPECT_TRUE(view->selectionModel()->isSelected(IndexOf(a)));
    }
    // A single entry for both rounds: neither the unmarking nor the second SetSelected of the same
    // node counts as a change.
    EXPECT_EQ(changes, (std::vector<std::string>{"a"}));
}

// Checks after each kind of change that the model gives the nodes' new state, with a child that is
// open and selected to see whether both survive the sort.
TEST_F(TreeViewTest, ModelFollowsNodesAddedChangedSortedAndCleared) {
    TTreeNode* parent = tree->Items()->Add(nullptr, "parent");
    for (const char* text : {"d", "a", "c", "b"})
        tree->Items()->AddChild(parent, text);
    parent->Expand(false);
    TTreeNode* c = parent->Item(2);
    tree->Items()->AddChild(c, "under c");
    c->Expand(false);
    tree->SetSelected(c);
    ASSERT_TRUE(ViewExpanded(c));

    // Sorts by the sign of the comparison. The order d, a, c, b becomes a, b, c, d, so rows move
    // around "c", which is third before and after.
    parent->CustomSort(
        [](TTreeNode* x, TTreeNode* y, std::intptr_t) { return x->Text().compare(y->Text()); }, 0);
    for (int row = 0; row < parent->Count(); ++row)
        EXPECT_EQ(model->index(row, 0, IndexOf(parent)).data().toString().toStdString(),
                  parent->Item(row)->Text());
    EXPECT_EQ(c->Index(), 2);
    EXPECT_TRUE(ViewExpanded(c)) << "a sorted child stays open";
    EXPECT_EQ(view->currentIndex(), IndexOf(c)) << "and selected";

    c->SetText("renamed");
    EXPECT_EQ(IndexOf(c).data().toString(), "renamed");
    // After the sort this is "a", which has no children; only the flag decides about its button.
    TTreeNode* leaf = parent->Item(0);
    EXPECT_FALSE(model->hasChildren(IndexOf(leaf)));
    leaf->SetHasChildren(true);
    EXPECT_TRUE(model->hasChildren(IndexOf(leaf))) << "the expand button follows HasChildren";

    const int before = tree->Items()->Count();
    tree->Items()->Clear();
    // The parent, its four children and the node under "c". Counted before the clearing, which
    // leaves none.
    EXPECT_EQ(before, 6);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(tree->Selected(), nullptr);
    // Sorting, renaming and clearing the tree report no change of the selection, so the one entry
    // comes from selecting "c".
    EXPECT_EQ(changes, (std::vector<std::string>{"c"}));
}

TEST_F(TreeViewTest, AMovedNodeKeepsItsOpenSubtreeAndTheSelectionInTheView) {
    TTreeNode* from = tree->Items()->Add(nullptr, "from");
    TTreeNode* to = tree->Items()->Add(nullptr, "to");
    TTreeNode* moving = tree->Items()->AddChild(from, "moving");
    TTreeNode* inside = tree->Items()->AddChild(moving, "inside");
    tree->Items()->AddChild(inside, "deep");
    tree->Items()->AddChild(to, "b");
    tree->Items()->AddChild(to, "d");
    // Each of these has a child already, so CanExpand adds none and the row counts below are
    // exact.
    for (TTreeNode* node : {from, to, moving, inside})
        node->Expand(false);
    tree->SetSelected(inside);

    // Inserts in front of "d", the second child, which gives b, moving, d: three rows, with the
    // moved node in row 1.
    moving->MoveTo(to->Item(1), naInsert);
    EXPECT_EQ(model->rowCount(IndexOf(from)), 0);
    ASSERT_EQ(model->rowCount(IndexOf(to)), 3);
    EXPECT_EQ(model->index(1, 0, IndexOf(to)).data().toString(), "moving");
    // The index is looked up after the move, and its parent must be the new one.
    EXPECT_EQ(IndexOf(moving).parent(), IndexOf(to));
    ExpectViewOpensWhatTheNodesOpen();
    EXPECT_EQ(view->currentIndex(), IndexOf(inside)) << "the selection goes with its node";
    Settle();
    EXPECT_TRUE(view->visualRect(IndexOf(inside->getFirstChild())).isValid())
        << "the moved subtree shows open where it went";
    EXPECT_TRUE(changes.size() == 1 && changes[0] == "inside") << "no change of the selection";
}

TEST_F(TreeViewTest, FunctionKeysReachTheControlAndTheViewGoesOnWithTheRest) {
    TTreeNode* node = LazyNode("node");
    tree->SetSelected(node);
    view->setFocus();
    std::vector<WPARAM> keys;
    tree->onKeyDown = [&](WPARAM key) { keys.push_back(key); };
    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F1, Qt::Key_F12, Qt::Key_A})
        QTest::keyClick(view, key);
    // F5, F1 and F12 arrive in the order pressed; F12 is eleven after F1. The letter A does not
    // arrive here and is left to the view.
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_F5, VK_F1, VK_F1 + 11}));

    // A key whose handling rebuilds the tree leaves the view with the new nodes only.
    tree->onKeyDown = [this](WPARAM) {
        // Runs while the view is still handling the key, whose current row is destroyed here.
        tree->Items()->Clear();
        tree->SetSelected(LazyNode("rebuilt"));
    };
    QTest::keyClick(view, Qt::Key_F5);
    Settle();
    // The current row must belong to a new node, although the view goes on with the key after the
    // hook returns.
    EXPECT_EQ(TTreeModel::NodeOf(view->currentIndex())->Text(), "rebuilt");
}

TEST_F(TreeViewTest, AChangedRowOnScreenIsSignalledAndOneBelowAClosedNodeShowsWhenItOpens) {
    TTreeNode* open = tree->Items()->Add(nullptr, "open");
    TTreeNode* closed = tree->Items()->Add(nullptr, "closed");
    TTreeNode* shown = tree->Items()->AddChild(open, "shown");
    TTreeNode* hidden = tree->Items()->AddChild(closed, "hidden");
    open->Expand(false);
    Settle();
    const struct {
        TTreeNode* node;
        bool signalled;
    } cases[] = {{open, true}, {shown, true}, {hidden, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node->Text());
        // A new spy for each node, so the counts start at zero.
        QSignalSpy spy(model, &QAbstractItemModel::dataChanged);
        c.node->SetText(c.node->Text() + " renamed");
        c.node->SetImageIndex(3);
        // The text and the image are one change each, so a row on screen gives two signals. For
        // "hidden" there are none, because the node above it is closed.
        EXPECT_EQ(spy.count(), c.signalled ? 2 : 0);
    }
    // The row was not signalled, so its new text has to be read when it first appears.
    closed->Expand(false);
    Settle();
    EXPECT_EQ(IndexOf(hidden).data().toString(), "hidden renamed");
}

// Inside a batch the view is told of a parent's new children once, as one range, and not of their
// sort; any other change told meanwhile finds every row it may name already told.
TEST_F(TreeViewTest, ABatchShowsEachParentsNewChildrenAsOneRange) {
    TTreeNode* open = tree->Items()->Add(nullptr, "open");
    tree->Items()->AddChild(open, "old");
    open->Expand(false);
    // This parent has no rows and was never opened, while "open" shows one row already. The two
    // cover both starting points of a range.
    TTreeNode* lazy = LazyNode("lazy");
    Settle();
    // The spies start after the preparation, so they count only what the batch sends.
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reordered(model, &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    const TTVCompare byText = [](TTreeNode* x, TTreeNode* y, std::intptr_t) {
        return x->Text().compare(y->Text());
    };

    tree->Items()->BeginUpdate();
    // Adds to the two parents in turn, so the rows of one parent do not arrive in one run; they
    // still have to be told as one range.
    for (const char* text : {"c", "a", "b"}) {
        tree->Items()->AddChild(lazy, text)->SetImageIndex(2);
        tree->Items()->AddChild(open, text);
    }
    lazy->CustomSort(byText, 0);
    // The nodes exist by now, but the model keeps to the rows it has told of. Giving the real
    // count early would contradict the signals.
    EXPECT_EQ(model->rowCount(IndexOf(lazy)), 0) << "held back until the batch ends";
    EXPECT_EQ(model->rowCount(IndexOf(open)), 1);
    EXPECT_EQ(inserted.count(), 0);
    tree->Items()->EndUpdate();

    // One signal for each parent, though six nodes were added.
    ASSERT_EQ(inserted.count(), 2);
    for (const QList<QVariant>& signal : inserted) {
        const TTreeNode* parent = TTreeModel::NodeOf(signal[0].value<QModelIndex>());
        // The signal carries the parent, the first row and the last. The rows of "lazy" are 0 to
        // 2; those of "open" are 1 to 3, after "old".
        EXPECT_EQ(signal[1].toInt(), parent == lazy ? 0 : 1);
        EXPECT_EQ(signal[2].toInt(), parent == lazy ? 2 : 3);
    }
    EXPECT_EQ(reordered.count(), 0) << "the view never saw the unsorted rows";
    EXPECT_EQ(changed.count(), 0);
    // The first added was "c", so "a" in row 0 shows that the rows were told in sorted order.
    EXPECT_EQ(model->index(0, 0, IndexOf(lazy)).data().toString(), "a");

    // A change other than an appended row tells the held rows first.
    inserted.clear();
    tree->Items()->BeginUpdate();
    tree->Items()->AddChild(lazy, "d");
    tree->Items()->AddChild(lazy, "e");
    // "lazy" has a, b, c and the held d, e. The delete first tells d and e in one range, giving 5
    // rows, then takes "a" away, which leaves 4.
    lazy->getFirstChild()->Delete();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model->rowCount(IndexOf(lazy)), 4);
    open->Collapse(false);
    tree->Items()->EndUpdate();
    Settle();
    // The held rows were told already, so the end of the batch must not tell them again.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_FALSE(ViewExpanded(open));
}

// The view decides the undecided buttons of the rows it draws, and of those only; a row whose
// button goes shows none.
TEST_F(TreeViewTest, UndecidedButtonsAreDecidedForTheRowsDrawn) {
    TTreeNode* parent = tree->Items()->Add(nullptr, "parent");
    for (int i = 0; i < 500; ++i)
        tree->Items()->AddChild(parent, std::to_string(i))->LeaveHasChildrenUndecided();
    parent->Expand(false);
    TTreeNode* first = parent->getFirstChild();
    // Until it is decided, a node counts as having children, so its row is laid out with room for
    // a button.
    EXPECT_TRUE(model->hasChildren(IndexOf(first))) << "laid out with a button";
    EXPECT_TRUE(first->HasChildrenUndecided());
    // Paints the view into a picture, and painting is what gets the buttons decided. The recording
    // tree decides each as no button and notes the node.
    view->grab();
    EXPECT_FALSE(first->HasChildrenUndecided());
    EXPECT_FALSE(model->hasChildren(IndexOf(first)));
    ASSERT_FALSE(tree->decided.empty());
    EXPECT_EQ(tree->decided.front(), "0");
    // A form 400 pixels high shows far fewer than 100 of the 500 rows. Deciding can be slow in a
    // real tree, so the number must not grow with the node count.
    EXPECT_LT(tree->decided.size(), 100u) << "only the rows on screen";
    EXPECT_TRUE(parent->Item(499)->HasChildrenUndecided());
}

TEST_F(TreeViewTest, NodesShowTheirImageAndTheSelectedImageWhenSelected) {
    HIMAGELIST images = shell::SystemImageList(true);
    const int folder = shell::SystemIconIndex(images, {"folder", "folder"});
    const int open = shell::SystemIconIndex(images, {"folder-open", "folder"});
    // Neither a name that exists nor a second one to fall back on; the index must still lead to
    // something that can be drawn.
    const int unknown = shell::SystemIconIndex(images, {"no-such-icon-anywhere", ""});
    // The list is set by window message, as native code does it, and the view takes its icon size
    // from the list.
    SendMessage(tree->Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    EXPECT_EQ(view->iconSize(),
              QSize(ImageList_GetIconSize(images), ImageList_GetIconSize(images)));

    TTreeNode* a = tree->Items()->Add(nullptr, "a");
    a->SetImageIndex(folder);
    a->SetSelectedIndex(open);
    TTreeNode* b = tree->Items()->Add(nullptr, "b");
    b->SetImageIndex(unknown);
    // Points past the end of the list, as an index kept from a longer list would.
    b->SetSelectedIndex(ImageList_GetImageCount(images) + 5); // stale index

    // Asks the model as the view does when drawing. The answer depends on whether the node is
    // selected at that moment.
    auto icon = [&](TTreeNode* n) {
        return model->data(IndexOf(n), Qt::DecorationRole).value<QIcon>();
    };
    EXPECT_EQ(icon(a).name(), "folder");
    tree->SetSelected(a);
    EXPECT_EQ(icon(a).name(), "folder-open");
    for (TTreeNode* n : {a, b}) {
        // Selecting the other node first shows this one's normal image; selecting it then shows
        // its selected one. Both are checked for both nodes.
        tree->SetSelected(n == a ? b : a);
        EXPECT_FALSE(icon(n).pixmap(16).isNull()) << n->Text() << " has no blank icon";
        tree->SetSelected(n);
        EXPECT_FALSE(icon(n).pixmap(16).isNull()) << n->Text() << " selected has no blank icon";
    }
}

// An image list attached after the rows were laid out still gets rows tall enough for its icons.
TEST_F(TreeViewTest, RowsMakeRoomForAnImageListAttachedAfterTheNodesAreShown) {
    HIMAGELIST images = shell::SystemImageList(true);
    const int size = ImageList_GetIconSize(images);
    const int folder = shell::SystemIconIndex(images, {"folder", "folder"});
    TTreeNode* a = tree->Items()->Add(nullptr, "a");
    TTreeNode* b = tree->Items()->Add(nullptr, "b");
    for (TTreeNode* n : {a, b})
        n->SetImageIndex(folder);
    Settle();
    // The image indexes are set but there is no list yet, so this is the height of plain text rows
    // and the measure for the end of the test.
    const int textOnly = view->visualRect(IndexOf(a)).height();

    SendMessage(tree->Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    QTest::qWait(50); // what the view does by itself, without being told to lay out again
    EXPECT_EQ(view->iconSize(), QSize(size, size));
    for (TTreeNode* n : {a, b}) {
        const QRect row = view->visualRect(IndexOf(n));
        EXPECT_GE(row.height(), size) << n->Text() << " was " << textOnly;
    }
    // The rows must still touch: with QRect a row from 0 to 19 has its bottom at 19, so the next
    // one starts at 20.
    EXPECT_EQ(view->visualRect(IndexOf(b)).top(), view->visualRect(IndexOf(a)).bottom() + 1);

    // A null list takes the icons away again, and the rows must shrink back.
    SendMessage(tree->Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    QTest::qWait(50);
    EXPECT_EQ(view->visualRect(IndexOf(a)).height(), textOnly) << "without icons, rows of text";
}

TEST_F(TreeViewTest, ReadOnlyReachesTheView) {
    TTreeNode* a = tree->Items()->Add(nullptr, "a");
    tree->SetReadOnly(true);
    // Read-only works twice: the model calls no row editable, and the view starts no editor.
    EXPECT_FALSE(model->flags(IndexOf(a)) & Qt::ItemIsEditable);
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    tree->SetReadOnly(false);
    EXPECT_TRUE(model->flags(IndexOf(a)) & Qt::ItemIsEditable);
    // What the view's editor would write goes through the model into the node's text.
    EXPECT_TRUE(model->setData(IndexOf(a), "edited", Qt::EditRole));
    EXPECT_EQ(a->Text(), "edited");
}

// With the focus a classic tree marks its selection in the highlight; without it, in the colour of
// a button's face, or with HideSelection not at all; whether its window is the active one or not.
TEST_F(TreeViewTest, TheSelectionShowsInTheInactiveColourWithoutTheFocus) {
    TTreeNode* selected = tree->Items()->Add(nullptr, "selected");
    tree->SetSelected(selected);
    // The form's own window, which hides the fixture's member of the same name in this test. Only
    // an active window gives its widgets the keyboard focus.
    QWidget* window = WidgetOf(form.Peer());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QPalette palette = view->palette();
    const struct {
        bool hideSelection;
        bool focus;
        QColor mark;
    } cases[] = {
        {false, true, palette.color(QPalette::Active, QPalette::Highlight)},
        {false, false, palette.color(QPalette::Active, QPalette::Button)},
        {true, true, palette.color(QPalette::Active, QPalette::Highlight)},
        {true, false, palette.color(QPalette::Active, QPalette::Base)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hideSelection ? "HideSelection, " : "") +
                     (c.focus ? "focused" : "unfocused"));
        tree->SetHideSelection(c.hideSelection);
        if (c.focus)
            view->setFocus();
        else
            view->clearFocus();
        // A wrong focus would make the colour below meaningless, so the round ends here.
        ASSERT_EQ(view->hasFocus(), c.focus);
        Settle();
        const QImage rows = view->viewport()->grab().toImage();
        // The row reaches to the viewport's edge, so a few pixels in from its right end there is
        // only the mark and no text.
        const QRect row = view->visualRect(IndexOf(selected));
        // Right of the text, inside the mark.
        const QColor shown = rows.pixelColor(row.right() - 4, row.center().y());
        // The style may lighten the highlight a little.
        EXPECT_LE(std::abs(shown.red() - c.mark.red()) + std::abs(shown.green() - c.mark.green()) +
                      std::abs(shown.blue() - c.mark.blue()),
                  6)
            << shown.name().toStdString() << " instead of " << c.mark.name().toStdString();
    }
}

// Builds nodes, open states and a selection in a tree without a form or window. The window made
// afterwards gets no signals about them and has to take them over from the nodes.
TEST(TreeViewLateWindowTest, AWindowMadeAfterTheNodesShowsTheirState) {
    TRecordingTree tree(nullptr);
    TTreeNode* top = tree.Items()->Add(nullptr, "top");
    top->SetHasChildren(true);
    top->Expand(false);
    tree.SetSelected(top->Item(1));
    // Open below a closed node: shown open once the node above opens.
    TTreeNode* closed = tree.Items()->Add(nullptr, "closed");
    closed->SetHasChildren(true);
    closed->Expand(false);
    TTreeNode* openBelow = closed->getFirstChild();
    openBelow->Expand(false);
    // Not recursive, so the child keeps its own open state below the closed node.
    closed->Collapse(false);
    ASSERT_TRUE(openBelow->Expanded());
    // Confirms that everything so far happened without a window, which is the point of the test.
    ASSERT_FALSE(tree.HandleAllocated());
    tree.SetBounds(0, 0, 200, 200);
    // Asking for the handle creates the window.
    tree.Handle();
    auto* window = static_cast<TTreeViewWindow*>(tree.Peer());
    EXPECT_TRUE(window->View()->isHidden()) << "a window without a parent does not pop up";
    EXPECT_TRUE(window->View()->isExpanded(window->Model()->IndexOf(top)));
    EXPECT_EQ(window->View()->currentIndex(), window->Model()->IndexOf(top->Item(1)));
    EXPECT_FALSE(window->View()->isExpanded(window->Model()->IndexOf(closed)));
    // Open in the view though its row is hidden, so it appears open as soon as the node above
    // opens.
    EXPECT_TRUE(window->View()->isExpanded(window->Model()->IndexOf(openBelow)));
}

// A node that counts its destructions, with a window attached.
int liveNodes = 0;
// Counts up when made and down when destroyed. A node destroyed twice or not at all leaves a wrong
// total.
class TCountedNode : public TTreeNode {
public:
    explicit TCountedNode(TTreeNodes* owner) : TTreeNode(owner) { ++liveNodes; }
    ~TCountedNode() override { --liveNodes; }
};
// A tree whose nodes are all counted, because it makes them in CreateNode, the hook through which
// the tree gets its nodes.
class TCountingTree : public TCustomTreeView {
public:
    explicit TCountingTree(TComponent* owner) : TCustomTreeView(owner) {}

protected:
    std::unique_ptr<TTreeNode> CreateNode() override {
        return std::make_unique<TCountedNode>(Items());
    }
};

TEST(TreeViewTeardownTest, EveryNodeIsDestroyedOnceWithTheWindowAttached) {
    // The counter is global, so it is set back before anything is made.
    liveNodes = 0;
    {
        // The inner block ends the form's life before the final count is read.
        TForm form(nullptr);
        auto* tree = new TCountingTree(&form);
        tree->SetParent(&form);
        form.Show();
        for (int i = 0; i < 3; ++i) {
            TTreeNode* top = tree->Items()->Add(nullptr, "top");
            for (int j = 0; j < 10; ++j)
                tree->Items()->AddChild(top, "child");
            // Opened, so that the rows are known to the view when their nodes go.
            top->Expand(false);
        }
        // The selection is put inside the first subtree, the one deleted next.
        tree->SetSelected(tree->Items()->GetFirstNode()->Item(3));
        // Three top nodes with ten children each: 3 × 11 = 33. Deleting one with its children
        // leaves 22.
        EXPECT_EQ(liveNodes, 33);
        tree->Items()->Delete(tree->Items()->GetFirstNode());
        EXPECT_EQ(liveNodes, 22);
        tree->Items()->Clear();
        EXPECT_EQ(liveNodes, 0);
        // New nodes after the clearing, so that the form's end has some left to destroy.
        tree->Items()->AddChild(tree->Items()->Add(nullptr, "again"), "child");
        EXPECT_EQ(liveNodes, 2);
    } // the form destroys the tree, the tree its nodes
    EXPECT_EQ(liveNodes, 0);
}

} // namespace

} // namespace shelltree
