/*
 * Exercises a tree view's node collection: linking, moving, deleting, selecting, expanding,
 * walking and sorting. TLoggingTree overrides the view's hooks so that what the collection asks of
 * it is recorded or steered by lists a test fills in, and its nodes write their text to a log when
 * they are destroyed. A test builds a tree through items, acts on it, then compares child texts,
 * rows and logs. The log is held by reference and written during destruction, so it has to outlive
 * the tree.
 */
#include "vcl/ComCtrls.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace shelltree {

namespace {

// A node that reports its destruction, as a derived node with data of its own would.
class TCountingNode : public TTreeNode {
public:
    TCountingNode(TTreeNodes* owner, std::vector<std::string>& log) : TTreeNode(owner), FLog(log) {}
    // A child logs as "x in root", a top-level node as its bare text. Naming the parent needs the
    // parent's text to be readable still, even when the whole subtree is going.
    ~TCountingNode() override {
        // The derived destructor runs while the node is still linked into the tree.
        FLog.push_back(Text() + (Parent() ? " in " + Parent()->Text() : ""));
    }

private:
    std::vector<std::string>& FLog;
};

// Records the calls made to the view's hooks and answers them from lists matched by node text.
// Texts therefore have to be distinct within a test wherever a list or an expected log singles out
// one node.
class TLoggingTree : public TCustomTreeView {
public:
    explicit TLoggingTree(std::vector<std::string>& log) : TCustomTreeView(nullptr), FLog(log) {}
    int NodesMade = 0;
    std::vector<std::string> Asked;          // CanExpand calls
    std::vector<std::string> Refuse;         // texts of nodes CanExpand refuses
    std::vector<std::string> AddOnExpand;    // children CanExpand adds on the first call
    std::function<void(TTreeNode*)> OnAsked; // runs last; may delete the node, even clear all
    std::vector<std::string> Decided;        // DecideHasChildren calls
    std::vector<std::string> WithChildren;   // texts whose undecided button decides to true
    std::vector<int> CountsWhenDeleted;      // of the tree, at each Delete
    std::vector<std::string> PassedInWalks;  // texts a recursive expansion does not open

protected:
    // The node is made for this view's own Items(); the collection refuses a node that names any
    // other owner.
    std::unique_ptr<TTreeNode> CreateNode() override {
        ++NodesMade;
        return std::make_unique<TCountingNode>(Items(), FLog);
    }
    bool CanExpand(TTreeNode* node) override {
        // The text is copied first because OnAsked may delete the node. The answer below is worked
        // out from this copy, and node must not be touched once OnAsked has run.
        const std::string text = node->Text();
        Asked.push_back(text);
        // Only a node without children is filled, so asking again after a collapse adds no second
        // set.
        if (node->Count() == 0)
            for (const auto& child : AddOnExpand)
                Items()->AddChild(node, child);
        if (OnAsked)
            OnAsked(node);
        return std::find(Refuse.begin(), Refuse.end(), text) == Refuse.end();
    }
    // Calling SetHasChildren settles the button either way. Without that call the node would stay
    // undecided.
    void DecideHasChildren(TTreeNode* node) override {
        Decided.push_back(node->Text());
        node->SetHasChildren(std::find(WithChildren.begin(), WithChildren.end(), node->Text()) !=
                             WithChildren.end());
    }
    // The node itself is not looked at. Only the collection's count at this moment is kept, which
    // shows whether the node was already taken out of it.
    void Delete(TTreeNode*) override { CountsWhenDeleted.push_back(Items()->Count()); }
    bool OpensInRecursiveExpand(TTreeNode* node) override {
        return std::find(PassedInWalks.begin(), PassedInWalks.end(), node->Text()) ==
               PassedInWalks.end();
    }

private:
    std::vector<std::string>& FLog;
};

// Follows the sibling links and not the rows, so together with ExpectRowsRight it shows that both
// views of the order agree. The node must not be null.
std::vector<std::string> ChildTexts(const TTreeNode* node) {
    std::vector<std::string> texts;
    for (TTreeNode* c = node->getFirstChild(); c; c = c->getNextSibling())
        texts.push_back(c->Text());
    return texts;
}

class TreeNodesTest : public ::testing::Test {
protected:
    // Declared before tree so that it is destroyed after it: the nodes still write to this log
    // while the tree goes down.
    std::vector<std::string> destroyed;
    std::unique_ptr<TLoggingTree> tree = std::make_unique<TLoggingTree>(destroyed);
    // Refers into the tree, so it must not be used after tree.reset().
    TTreeNodes& items = *tree->Items();
};

TEST_F(TreeNodesTest, AddAndAddChildLinkParentsSiblingsAndRows) {
    TTreeNode* a = items.Add(nullptr, "a");
    TTreeNode* b = items.Add(a, "b"); // a sibling of a: top level
    TTreeNode* a1 = items.AddChild(a, "a1");
    // The first argument of Add names a sibling and that of AddChild a parent, so passing a1 here
    // puts the new node under a.
    TTreeNode* a2 = items.Add(a1, "a2"); // a sibling of a1: child of a
    TTreeNode* a21 = items.AddChild(a2, "a21");

    EXPECT_EQ(tree->NodesMade, 5);
    EXPECT_EQ(items.Count(), 5);
    EXPECT_EQ(items.GetFirstNode(), a);
    EXPECT_EQ(a->getNextSibling(), b);
    EXPECT_EQ(b->getNextSibling(), nullptr);
    EXPECT_EQ(b->getPrevSibling(), a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(a1->Parent(), a);
    EXPECT_EQ(a2->Parent(), a);
    EXPECT_EQ(a21->Parent(), a2);
    EXPECT_EQ(a->Count(), 2);
    EXPECT_EQ(ChildTexts(a), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(a2->Index(), 1);
    EXPECT_EQ(a->Item(1), a2);
    EXPECT_EQ(a21->Owner(), &items);
    EXPECT_EQ(a21->TreeView(), tree.get());
    EXPECT_TRUE(a->HasChildren()) << "adding a child shows the expand button";
    EXPECT_FALSE(b->HasChildren());
}

TEST_F(TreeNodesTest, ANodeOfAnotherTreeIsRefusedAsParentOrSibling) {
    std::vector<std::string> otherLog;
    TLoggingTree other(otherLog);
    TTreeNode* foreign = other.Items()->Add(nullptr, "foreign");
    EXPECT_THROW(items.AddChild(foreign, "x"), std::invalid_argument);
    // The inner AddChild is a legal call on the other tree and succeeds; only the outer Add
    // throws. That is why foreign has one child below.
    EXPECT_THROW(items.Add(other.Items()->AddChild(foreign, "child"), "x"), std::invalid_argument);
    EXPECT_THROW(items.Insert(foreign, "x"), std::invalid_argument);
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(foreign->Count(), 1);
    // Selecting a foreign node does not throw; the call leaves the selection empty.
    tree->SetSelected(foreign);
    EXPECT_EQ(tree->Selected(), nullptr) << "nor can it be selected";
}

// Every node's row is its place among its siblings, and every child names its parent.
void ExpectRowsRight(const TTreeNodes& items) {
    // Holds nodes whose children are still to be checked. The order of the visits does not matter,
    // so a plain stack does and no recursion is needed.
    std::vector<const TTreeNode*> pending;
    for (int i = 0; i < items.TopLevelCount(); ++i) {
        EXPECT_EQ(items.TopLevelItem(i)->Index(), i);
        pending.push_back(items.TopLevelItem(i));
    }
    while (!pending.empty()) {
        const TTreeNode* node = pending.back();
        pending.pop_back();
        for (int i = 0; i < node->Count(); ++i) {
            EXPECT_EQ(node->Item(i)->Index(), i) << node->Item(i)->Text();
            EXPECT_EQ(node->Item(i)->Parent(), node) << node->Item(i)->Text();
            pending.push_back(node->Item(i));
        }
    }
}

TEST_F(TreeNodesTest, InsertPutsTheNodeJustBeforeItsSibling) {
    TTreeNode* root = items.Add(nullptr, "root");
    TTreeNode* c = items.AddChild(root, "c");
    // Each Insert goes directly before c, so the row grows from [c] to [a c] to [a b c]: later
    // inserts land nearer to c.
    items.Insert(c, "a");
    items.Insert(c, "b");
    // With no sibling to stand before, the node goes to the end of the top level, here row 1 after
    // root.
    items.Insert(nullptr, "last");
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(items.TopLevelItem(1)->Text(), "last");
    EXPECT_EQ(items.Count(), 5);
    EXPECT_EQ(tree->NodesMade, 5);
    ExpectRowsRight(items);
}

TEST_F(TreeNodesTest, MoveToCarriesTheSubtreeWithItsStateAndKeepsRowsRight) {
    // top: p [p1 p2 p3], q [q1]; p2 holds p2a and is open and selected.
    TTreeNode* p = items.Add(nullptr, "p");
    TTreeNode* q = items.Add(nullptr, "q");
    TTreeNode* p1 = items.AddChild(p, "p1");
    TTreeNode* p2 = items.AddChild(p, "p2");
    TTreeNode* p3 = items.AddChild(p, "p3");
    TTreeNode* q1 = items.AddChild(q, "q1");
    items.AddChild(p2, "p2a");
    p->Expand(false);
    p2->Expand(false);
    tree->SetSelected(p2);
    // Counting starts after p2 was selected, so that first change is not included and the moves
    // must leave the count at 0.
    int changes = 0;
    tree->SetOnChange([&](TObject*, TTreeNode*) { ++changes; });

    // One move of p2 and the children that p and q must have after it.
    struct Step {
        const char* name;
        TTreeNode* destination;
        TNodeAttachMode mode;
        std::vector<std::string> p, q;
    };
    // The steps build on each other: each begins with the order the one before it left, so they
    // cannot be rearranged. Moving down is the delicate case: from [p2 p1 p3], p3 is at row 2, but
    // once p2 is taken out it is at row 1, and p2 has to land there to give [p1 p2 p3].
    const Step steps[] = {
        {"before its next sibling, where it is", p3, naInsert, {"p1", "p2", "p3"}, {"q1"}},
        {"to the end of its parent", p, naAddChild, {"p1", "p3", "p2"}, {"q1"}},
        {"up among its siblings", p1, naInsert, {"p2", "p1", "p3"}, {"q1"}},
        {"down among its siblings", p3, naInsert, {"p1", "p2", "p3"}, {"q1"}},
        {"into another parent", q1, naInsert, {"p1", "p3"}, {"p2", "q1"}},
        {"to the end of the other parent", q, naAddChild, {"p1", "p3"}, {"q1", "p2"}},
        {"before itself", p2, naInsert, {"p1", "p3"}, {"q1", "p2"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        p2->MoveTo(step.destination, step.mode);
        EXPECT_EQ(ChildTexts(p), step.p);
        EXPECT_EQ(ChildTexts(q), step.q);
        ExpectRowsRight(items);
    }
    // The nodes are p, q, p1, p2, p3, q1 and p2a. A move neither makes nor destroys one, so the
    // log stays empty too.
    EXPECT_EQ(items.Count(), 7);
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(ChildTexts(p2), std::vector<std::string>{"p2a"});
    EXPECT_TRUE(p2->Expanded());
    EXPECT_EQ(tree->Selected(), p2);
    EXPECT_EQ(changes, 0) << "the selection did not change";

    TTreeNode* leaf = items.AddChild(p1, "leaf");
    p2->MoveTo(p3, naAddChild);
    EXPECT_TRUE(p3->HasChildren()) << "a new parent shows its button";
    // The destination is the leaf's own parent. With naInsert it serves as the new sibling, so the
    // leaf moves up one level and lands just before p1.
    leaf->MoveTo(p1, naInsert);
    EXPECT_EQ(ChildTexts(p), (std::vector<std::string>{"leaf", "p1", "p3"}));
    ExpectRowsRight(items);
}

TEST_F(TreeNodesTest, MoveToBelowItselfOrIntoAnotherTreeMovesNothing) {
    TTreeNode* p = items.Add(nullptr, "p");
    TTreeNode* child = items.AddChild(p, "child");
    TTreeNode* grandchild = items.AddChild(child, "grandchild");
    std::vector<std::string> otherLog;
    TLoggingTree other(otherLog);
    TTreeNode* foreign = other.Items()->Add(nullptr, "foreign");
    // A node cannot become its own child, whereas naInsert before itself is accepted and changes
    // nothing.
    EXPECT_THROW(p->MoveTo(p, naAddChild), std::invalid_argument);
    EXPECT_THROW(p->MoveTo(grandchild, naAddChild), std::invalid_argument);
    // Standing before grandchild would make p a child of child, which is below p itself, so the
    // new parent matters here and not only the destination.
    EXPECT_THROW(p->MoveTo(grandchild, naInsert), std::invalid_argument);
    EXPECT_THROW(child->MoveTo(foreign, naAddChild), std::invalid_argument);
    // A null destination is refused here, unlike in Insert, where null means the end of the top
    // level.
    EXPECT_THROW(child->MoveTo(nullptr, naInsert), std::invalid_argument);
    EXPECT_EQ(ChildTexts(p), std::vector<std::string>{"child"});
    EXPECT_EQ(grandchild->Parent(), child);
    EXPECT_EQ(foreign->Count(), 0);
    ExpectRowsRight(items);
}

TEST_F(TreeNodesTest, DeletingANodeRunsItsDestructorThenTheChildrenAndRenumbers) {
    TTreeNode* root = items.Add(nullptr, "root");
    TTreeNode* x = items.AddChild(root, "x");
    items.AddChild(x, "x1");
    items.AddChild(x, "x2");
    TTreeNode* y = items.AddChild(root, "y");
    items.AddChild(root, "z");

    items.Delete(x);
    // The deleted node logs first, then its children from last to first. Their entries still name
    // x, so its text must remain readable while they go.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"x in root", "x2 in x", "x1 in x"}));
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(y->Index(), 0);
    EXPECT_EQ(root->Item(1)->Index(), 1);
    EXPECT_EQ(items.Count(), 3);
}

TEST_F(TreeNodesTest, EveryNodeIsDestroyedOnceOnClearAndWithTheTree) {
    for (int i = 0; i < 3; ++i) {
        TTreeNode* top = items.Add(nullptr, "t" + std::to_string(i));
        // Each top node gets four "c" children with one "g" each, which makes 1 + 4 + 4 = 9 nodes,
        // and 27 for the three.
        for (int j = 0; j < 4; ++j)
            items.AddChild(items.AddChild(top, "c"), "g");
    }
    ASSERT_EQ(items.Count(), 27);
    // Selects a node that Clear is about to destroy, so that a selection left pointing at it would
    // show.
    tree->SetSelected(items.GetFirstNode()->getFirstChild());
    items.Clear();
    EXPECT_EQ(destroyed.size(), 27u);
    // The tree is told of each node as it leaves, the last when the tree holds none.
    ASSERT_EQ(tree->CountsWhenDeleted.size(), 27u);
    // The first of the 27 nodes is already out of the count when Delete runs, hence 26 and not 27.
    EXPECT_EQ(tree->CountsWhenDeleted.front(), 26);
    EXPECT_EQ(tree->CountsWhenDeleted.back(), 0);
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(items.GetFirstNode(), nullptr);
    EXPECT_EQ(tree->Selected(), nullptr);

    // Drops the 27 entries of Clear, so that the log then holds only what destroying the tree
    // adds.
    destroyed.clear();
    items.AddChild(items.Add(nullptr, "again"), "child");
    tree.reset();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"again", "child in again"}));
}

TEST_F(TreeNodesTest, SelectedFiresOnChangeOnlyOnARealChange) {
    TTreeNode* a = items.Add(nullptr, "a");
    TTreeNode* b = items.Add(nullptr, "b");
    std::vector<TTreeNode*> changes;
    tree->SetOnChange([&](TObject* sender, TTreeNode* node) {
        EXPECT_EQ(sender, tree.get());
        EXPECT_EQ(tree->Selected(), node) << "the new selection is in place when OnChange runs";
        changes.push_back(node);
    });

    struct Step {
        TTreeNode* select;
        bool fires;
    };
    // The steps run in order from an empty selection. Selecting a again is silent, going from b to
    // nothing is a change, and clearing an empty selection is not.
    const Step steps[] = {{a, true}, {a, false}, {b, true}, {nullptr, true}, {nullptr, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.select ? step.select->Text() : "nil");
        const std::size_t before = changes.size();
        tree->SetSelected(step.select);
        EXPECT_EQ(tree->Selected(), step.select);
        EXPECT_EQ(changes.size(), before + (step.fires ? 1 : 0));
        EXPECT_TRUE(!step.select || step.select->Selected());
    }
}

TEST_F(TreeNodesTest, ExpandAsksCanExpandFirstAndOpensOnlyOnTrue) {
    // Applies to every node that is asked while childless, so "refused" and "leaf" get a child as
    // well. The refused one thus stays closed because of the answer and not for want of children.
    tree->AddOnExpand = {"child"};
    tree->Refuse = {"refused"};
    TTreeNode* lazy = items.Add(nullptr, "lazy");
    lazy->SetHasChildren(true);
    TTreeNode* refused = items.Add(nullptr, "refused");
    refused->SetHasChildren(true);
    TTreeNode* leaf = items.Add(nullptr, "leaf");

    lazy->Expand(false);
    EXPECT_EQ(tree->Asked, (std::vector<std::string>{"lazy"}));
    EXPECT_TRUE(lazy->Expanded());
    EXPECT_EQ(ChildTexts(lazy), (std::vector<std::string>{"child"}))
        << "what CanExpand adds is there when Expand returns";

    refused->Expand(false);
    EXPECT_FALSE(refused->Expanded());
    leaf->Expand(false);
    EXPECT_EQ(tree->Asked, (std::vector<std::string>{"lazy", "refused", "leaf"}))
        << "a node without an expand button is asked too";
    EXPECT_TRUE(leaf->Expanded()) << "and opens with the children it was found to have";

    lazy->Expand(false);
    EXPECT_EQ(tree->Asked.size(), 3u) << "an open node is not asked again";
    lazy->Collapse(false);
    EXPECT_FALSE(lazy->Expanded());
    // SetExpanded takes the same way as Expand: the closed node is asked once more, which makes
    // the fourth entry.
    lazy->SetExpanded(true);
    EXPECT_EQ(tree->Asked.size(), 4u);
    EXPECT_TRUE(lazy->Expanded());

    // From here on CanExpand agrees but adds nothing, so the bare node is still childless after it
    // was asked.
    tree->AddOnExpand.clear();
    TTreeNode* bare = items.Add(nullptr, "bare");
    bare->Expand(false);
    EXPECT_FALSE(bare->Expanded()) << "asked, and found nothing to open to";
}

// An undecided button shows until it is read, is decided once by the tree view, and a child or a
// setting decides it without asking.
TEST_F(TreeNodesTest, AnUndecidedButtonIsDecidedOnceWhenRead) {
    // Only "yes" is listed, so the view decides "no" to false. The other two nodes are settled
    // before anything reads them and must not show up in Decided.
    tree->WithChildren = {"yes"};
    TTreeNode* yes = items.Add(nullptr, "yes");
    TTreeNode* no = items.Add(nullptr, "no");
    TTreeNode* filled = items.Add(nullptr, "filled");
    TTreeNode* set = items.Add(nullptr, "set");
    for (TTreeNode* node : {yes, no, filled, set}) {
        node->LeaveHasChildrenUndecided();
        EXPECT_TRUE(node->ShowsButton());
        EXPECT_TRUE(node->HasChildrenUndecided());
    }
    EXPECT_TRUE(yes->HasChildren());
    EXPECT_FALSE(no->HasChildren());
    // Read a second time on purpose: a decision of false has to be remembered just like one of
    // true, or "no" would be logged twice.
    EXPECT_FALSE(no->HasChildren());
    EXPECT_FALSE(no->ShowsButton());
    items.AddChild(filled, "child");
    EXPECT_TRUE(filled->HasChildren());
    set->SetHasChildren(false);
    EXPECT_FALSE(set->HasChildren());
    EXPECT_EQ(tree->Decided, (std::vector<std::string>{"yes", "no"})) << "each asked once";
}

TEST_F(TreeNodesTest, RecursiveExpandAndCollapseReachEveryOpenableLevel) {
    TTreeNode* top = items.Add(nullptr, "top");
    TTreeNode* mid = items.AddChild(top, "mid");
    TTreeNode* low = items.AddChild(mid, "low");
    items.AddChild(low, "leaf");
    TTreeNode* closed = items.AddChild(top, "refused");
    items.AddChild(closed, "hidden");
    // Row 1 of top is "refused" and its first child is "hidden", so "deeper" goes below "hidden".
    // That gives "hidden" something to open to, and only the refusal above keeps it from being
    // asked.
    items.AddChild(items.GetFirstNode()->Item(1)->getFirstChild(), "deeper");
    tree->Refuse = {"refused"};

    top->Expand(true);
    EXPECT_TRUE(top->Expanded() && mid->Expanded() && low->Expanded());
    EXPECT_FALSE(closed->Expanded());
    EXPECT_EQ(std::count(tree->Asked.begin(), tree->Asked.end(), "hidden"), 0)
        << "no descent below a refused node";

    top->Collapse(true);
    EXPECT_FALSE(top->Expanded() || mid->Expanded() || low->Expanded());
}

// A node the tree view keeps out of recursive expansions is neither asked nor opened by one, the
// walk goes on past it, and it opens as usual when asked alone or when the expansion begins there.
TEST_F(TreeNodesTest, ARecursiveExpandGoesPastTheNodesTheTreeViewKeepsOutOfIt) {
    TTreeNode* top = items.Add(nullptr, "top");
    TTreeNode* passed = items.AddChild(top, "passed");
    items.AddChild(items.AddChild(passed, "below"), "deeper");
    TTreeNode* next = items.AddChild(top, "next");
    items.AddChild(next, "next1");
    tree->PassedInWalks = {"passed"};

    top->Expand(true);
    EXPECT_TRUE(top->Expanded() && next->Expanded());
    EXPECT_FALSE(passed->Expanded());
    // The leaf "next1" is asked too, since a walk does not skip childless nodes. Neither "passed"
    // nor the nodes below it appear.
    EXPECT_EQ(tree->Asked, (std::vector<std::string>{"top", "next", "next1"}));

    // The exclusion holds for nodes met on the way, not for the one where the expansion begins.
    passed->Expand(true);
    EXPECT_TRUE(passed->Expanded() && passed->getFirstChild()->Expanded());
    // Closes the whole subtree again, so that the plain Expand on the next line has a closed node
    // to open.
    top->Collapse(true);
    passed->Expand(false);
    EXPECT_TRUE(passed->Expanded());
}

// The walk of a recursive expansion, as a caller that spreads it over time goes it step by step:
// into open nodes only, and never beyond the node it began at.
TEST_F(TreeNodesTest, TheWalkOfAnOpenSubtreeEntersOpenNodesAndEndsAtItsTop) {
    TTreeNode* top = items.Add(nullptr, "top");
    TTreeNode* a = items.AddChild(top, "a");
    for (const char* text : {"a1", "a2"})
        items.AddChild(a, text);
    TTreeNode* b = items.AddChild(top, "b");
    items.AddChild(b, "b1");
    items.AddChild(top, "c");
    // Lies behind top, so a walk that climbed past its starting node would pick it up.
    items.AddChild(items.Add(nullptr, "after"), "after1");
    top->Expand(false);
    a->Expand(false);
    auto walk = [](TTreeNode* from) {
        std::vector<std::string> texts;
        // The starting node is passed on every step as the limit, and it is not part of the result
        // itself.
        for (TTreeNode* n = from->NextInOpenSubtree(from); n; n = n->NextInOpenSubtree(from))
            texts.push_back(n->Text());
        return texts;
    };
    // The order is each node, then what is below it if it is open, then its next sibling. The
    // closed b is listed, but b1 is not.
    EXPECT_EQ(walk(top), (std::vector<std::string>{"a", "a1", "a2", "b", "c"}));
    EXPECT_EQ(walk(a), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(walk(b), std::vector<std::string>{}) << "a closed node: nothing below it";
    // This is a2, the last child of a. Going on from it would mean climbing to a and on to b,
    // which the limit forbids.
    EXPECT_EQ(walk(a->Item(1)), std::vector<std::string>{}) << "a leaf: no sibling of its own";
}

// A lazily filled tree may rebuild itself from CanExpand; the expansion then ends without
// touching what went, and a node that is still there opens as usual.
TEST_F(TreeNodesTest, CanExpandMayDeleteNodesEvenTheOneItIsAskedAbout) {
    // One way for CanExpand to change the tree under a running expansion, with the tree expected
    // afterwards.
    struct Case {
        const char* name;
        bool recursive;
        std::vector<std::string> children; // of "lazy", beside the top-level node "other"
        std::function<void(TTreeNodes&, TTreeNode*)> onAsked;
        std::vector<std::string> topLevel;   // afterwards
        std::vector<std::string> underFirst; // the children of the first top-level node
    };
    // Builds a handler that deletes the asked node if it has the given text, and leaves the others
    // alone.
    auto deleteThe = [](const char* text) {
        return [text](TTreeNodes&, TTreeNode* node) {
            if (node->Text() == text)
                node->Delete();
        };
    };
    const std::vector<std::string> abc{"a", "b", "c"};
    const Case cases[] = {
        {"the node deletes itself", false, abc, deleteThe("lazy"), {"other"}, {}},
        {"the node deletes itself, recursive", true, abc, deleteThe("lazy"), {"other"}, {}},
        {"a child deletes itself", true, abc, deleteThe("b"), {"lazy", "other"}, {"a", "c"}},
        {"a child deletes its parent",
         true,
         abc,
         [](TTreeNodes&, TTreeNode* node) {
             if (node->Text() == "b")
                 node->Parent()->Delete();
         },
         {"other"},
         {}},
        {"the tree is cleared and rebuilt",
         true,
         abc,
         [](TTreeNodes& items, TTreeNode* node) {
             if (node->Text() == "lazy") {
                 // This destroys the very node that was passed in, so the handler does not use
                 // node afterwards, and the expansion must not either.
                 items.Clear();
                 items.AddChild(items.Add(nullptr, "rebuilt"), "closed");
             }
         },
         {"rebuilt"},
         {"closed"}},
        {"a placeholder child is replaced",
         false,
         {"placeholder"},
         [](TTreeNodes& items, TTreeNode* node) {
             // Looks at the child's text before replacing it, so that being asked again would
             // leave "real" in place.
             if (node->Text() == "lazy" && node->getFirstChild()->Text() == "placeholder") {
                 node->getFirstChild()->Delete();
                 items.AddChild(node, "real");
             }
         },
         {"lazy", "other"},
         {"real"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the two resets: it destroys the nodes of the previous case, and their
        // log entries would otherwise count against this one.
        items.Clear();
        destroyed.clear();
        tree->NodesMade = 0;
        TTreeNode* lazy = items.Add(nullptr, "lazy");
        for (const auto& text : c.children)
            items.AddChild(lazy, text)->SetHasChildren(true);
        items.Add(nullptr, "other");
        tree->OnAsked = [&](TTreeNode* node) { c.onAsked(items, node); };
        // From here on lazy may be gone, so the checks below start again from GetFirstNode().
        lazy->Expand(c.recursive);
        // The handler holds references to this round's case, so it is taken off before the checks
        // and the next Clear.
        tree->OnAsked = nullptr;

        std::vector<std::string> topLevel;
        for (TTreeNode* n = items.GetFirstNode(); n; n = n->getNextSibling())
            topLevel.push_back(n->Text());
        EXPECT_EQ(topLevel, c.topLevel);
        EXPECT_EQ(ChildTexts(items.GetFirstNode()), c.underFirst);
        // Only the cases that keep "lazy" in front expect an open node. "other" was never
        // expanded, and "rebuilt" is new, so the expansion must not carry over to it.
        EXPECT_EQ(items.GetFirstNode()->Expanded(), c.topLevel.front() == "lazy")
            << "a node that stayed opens; a new one is closed";
        // Counts two levels, which is enough because no case builds deeper.
        int count = 0;
        for (TTreeNode* n = items.GetFirstNode(); n; n = n->getNextSibling())
            count += 1 + n->Count();
        EXPECT_EQ(items.Count(), count);
        // When the tree is cleared and rebuilt, 5 + 2 = 7 nodes are made and 2 remain, so 5 must
        // have been logged. A node destroyed twice or leaked would break the sum.
        EXPECT_EQ(static_cast<int>(destroyed.size()), tree->NodesMade - items.Count())
            << "every node that went was destroyed once";
    }
}

// A negative data turns the order round, so a single function serves both directions.
int CompareText(TTreeNode* a, TTreeNode* b, std::intptr_t data) {
    const int order = a->Text().compare(b->Text());
    return data < 0 ? -order : order;
}

// Here data is the address of a call counter. The answers run -1, 0, 1, -1 and so on whichever
// nodes are passed, so even the same pair can get different replies.
int Contradict(TTreeNode*, TTreeNode*, std::intptr_t data) {
    return (*reinterpret_cast<int*>(data))++ % 3 - 1; // answers that fit no order at all
}

TEST_F(TreeNodesTest, CustomSortOrdersTheChildrenAndKeepsRowsRight) {
    struct Case {
        const char* name;
        std::vector<std::string> input;
        std::intptr_t data;
        std::vector<std::string> sorted;
    };
    const Case cases[] = {
        {"ascending", {"d", "b", "a", "c"}, 1, {"a", "b", "c", "d"}},
        {"descending through data", {"d", "b", "a", "c"}, -1, {"d", "c", "b", "a"}},
        {"one child", {"only"}, 1, {"only"}},
        {"no children", {}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parents of earlier cases stay in the tree; each case sorts only the children of its
        // own.
        TTreeNode* parent = items.Add(nullptr, c.name);
        for (const auto& text : c.input)
            items.AddChild(parent, text);
        EXPECT_TRUE(parent->CustomSort(CompareText, c.data));
        EXPECT_EQ(ChildTexts(parent), c.sorted);
        for (int i = 0; i < parent->Count(); ++i)
            EXPECT_EQ(parent->Item(i)->Index(), i);
    }
}

// Prefixes order where they differ; the comparison is asked only where they tie, and decides there.
TEST_F(TreeNodesTest, CustomSortWithPrefixesAsksTheComparisonOnlyWhereTheyTie) {
    struct Counted {
        static int Compare(TTreeNode* a, TTreeNode* b, std::intptr_t data) {
            // The data argument is taken up by the counter's address, so the direction passed on
            // to CompareText is fixed to ascending.
            ++*reinterpret_cast<int*>(data);
            return CompareText(a, b, 1);
        }
    };
    // Each child's prefix is the first letter of its text: "b2" and "b1" tie, the rest differ.
    const std::vector<std::string> input{"c", "b2", "a", "b1", "d"};
    auto prefixOf = [](const std::string& text) {
        // The bytes after the first stay zero, so texts with the same first letter get equal
        // prefixes.
        TNodeSortPrefix prefix{};
        prefix[0] = static_cast<std::uint8_t>(text[0]);
        return prefix;
    };
    TTreeNode* parent = items.Add(nullptr, "p");
    std::vector<TNodeSortPrefix> prefixes;
    for (const auto& text : input) {
        items.AddChild(parent, text);
        // The prefixes go by row: the one at position i belongs to the child now at row i, so both
        // lists are filled in step.
        prefixes.push_back(prefixOf(text));
    }
    int calls = 0;
    EXPECT_TRUE(
        parent->CustomSort(Counted::Compare, reinterpret_cast<std::intptr_t>(&calls), prefixes));
    EXPECT_EQ(ChildTexts(parent), (std::vector<std::string>{"a", "b1", "b2", "c", "d"}));
    EXPECT_GE(calls, 1) << "the tie is the comparison's";
    // Only the pair "b1" and "b2" ties. The bound leaves room for it to be compared twice, but not
    // for any pair whose prefixes differ.
    EXPECT_LE(calls, 2);
    for (int i = 0; i < parent->Count(); ++i)
        EXPECT_EQ(parent->Item(i)->Index(), i);

    // Prefixes that order against the comparison win where they differ: they are trusted.
    prefixes.assign({prefixOf("z"), prefixOf("y"), prefixOf("x"), prefixOf("w"), prefixOf("v")});
    // The prefixes belong to the current order a, b1, b2, c, d. So a has "z" and d has "v", and
    // sorting by prefix reverses the row although the comparison asks for ascending.
    parent->CustomSort(CompareText, 1, prefixes);
    EXPECT_EQ(ChildTexts(parent), (std::vector<std::string>{"d", "c", "b2", "b1", "a"}));

    // Prefixes of another count than the children's are not used.
    prefixes.pop_back();
    // Four prefixes for five children: the list is ignored as a whole, and the comparison alone
    // brings back the ascending order.
    parent->CustomSort(CompareText, 1, prefixes);
    EXPECT_EQ(ChildTexts(parent), (std::vector<std::string>{"a", "b1", "b2", "c", "d"}));
}

TEST_F(TreeNodesTest, CustomSortIsStableAndSafeWithAnyComparison) {
    TTreeNode* parent = items.Add(nullptr, "p");
    // Gives texts such as "3/10": the class i % 7 first, then the number, which keeps all 200
    // texts distinct.
    for (int i = 0; i < 200; ++i)
        items.AddChild(parent, std::to_string(i % 7) + "/" + std::to_string(i));
    int calls = 0;
    // No order can be expected from such answers. What must hold is that the same 200 nodes are
    // still there, each once.
    parent->CustomSort(Contradict, reinterpret_cast<std::intptr_t>(&calls));
    EXPECT_EQ(parent->Count(), 200) << "no node lost or duplicated";
    const std::vector<std::string> before = ChildTexts(parent);
    // A copy is sorted for the duplicate search because before has to keep the order of the
    // children; the stability check below looks positions up in it.
    std::vector<std::string> unique = before;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::adjacent_find(unique.begin(), unique.end()), unique.end());

    // Compares the first character only, so the nodes of one class tie and their order is left to
    // the sort.
    auto byClass = [](TTreeNode* a, TTreeNode* b, std::intptr_t) {
        return int(a->Text()[0]) - int(b->Text()[0]);
    };
    parent->CustomSort(byClass, 0);
    auto position = [&](const std::string& text) {
        return std::find(before.begin(), before.end(), text) - before.begin();
    };
    for (TTreeNode* c = parent->getFirstChild(); c->getNextSibling(); c = c->getNextSibling()) {
        TTreeNode* n = c->getNextSibling();
        ASSERT_LE(c->Text()[0], n->Text()[0]);
        if (c->Text()[0] == n->Text()[0]) {
            // Positions come from the order just before this sort, not from the order of
            // insertion, because the contradictory sort has already shuffled the children.
            EXPECT_LT(position(c->Text()), position(n->Text())) << "equal keys keep their order";
        }
    }
}

} // namespace

// A factory that makes its nodes for the wrong collection: none, or another tree's.
class TMisplacingTree : public TCustomTreeView {
public:
    explicit TMisplacingTree(TTreeNodes* nodesOwner)
        : TCustomTreeView(nullptr), FOwner(nodesOwner) {}

protected:
    // The node names FOwner as its collection and not this view's Items(), which is the mismatch
    // the collection has to notice when it adds the node.
    std::unique_ptr<TTreeNode> CreateNode() override { return std::make_unique<TTreeNode>(FOwner); }

private:
    TTreeNodes* FOwner;
};

TEST_F(TreeNodesTest, ANodeMadeForNoTreeOrAnotherIsRefusedAndLeavesBothTreesAsTheyWere) {
    TTreeNode* kept = items.Add(nullptr, "kept");
    // Null stands for a node made for no collection; &items makes it claim the fixture's tree,
    // which must not gain a node from the attempt.
    for (TTreeNodes* owner : {static_cast<TTreeNodes*>(nullptr), &items}) {
        SCOPED_TRACE(owner ? "another tree's" : "no tree's");
        TMisplacingTree misplacing(owner);
        EXPECT_THROW(misplacing.Items()->Add(nullptr, "x"), std::logic_error);
        EXPECT_EQ(misplacing.Items()->Count(), 0);
    }
    // Checked on the tree that was named as owner: it still holds only "kept", with no sibling
    // linked behind it.
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.GetFirstNode(), kept);
    EXPECT_EQ(kept->getNextSibling(), nullptr);
}

} // namespace shelltree
