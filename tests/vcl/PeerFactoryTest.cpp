// The component library on a peer factory of the test's own, and on none, without Qt: what the
// controls tell their windows and in which order, which real windows would not show (a window's
// calls before it is on the screen, the state of the nodes at each bracket of a change).
#include "vcl/PeerFactory.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/WindowSystem.h"

#include "winapi/CommCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace shelltree {

namespace {

// Every call a peer of the factory is given, in order, as "<peer> <call>"; peers are named
// "<kind>#<n>" in the order they were made.
using CallLog = std::vector<std::string>;

// What every recording peer has, whichever interface it implements.
class TPeerName {
public:
    // The name stands apart from the peer interfaces, so that the factory can ask any recording
    // peer for it without knowing which control it serves.
    explicit TPeerName(std::string name) : FName(std::move(name)) {}
    virtual ~TPeerName() = default;
    const std::string& Name() const { return FName; }

private:
    std::string FName;
};

// Implements the calls that the peer interfaces share by writing them to the log; the classes
// below add what their own interface needs. The log is held by reference and written to even in
// the destructor, so it has to outlive the peers.
template <class Peer> class TRecordingPeer : public Peer, public TPeerName {
public:
    TRecordingPeer(CallLog& log, std::string name) : TPeerName(std::move(name)), FLog(log) {}
    // The name is still there at this point, as the base classes are destroyed only after this
    // body has run.
    ~TRecordingPeer() override { Record("destroyed"); }

    void SetBounds(int left, int top, int width, int height) override {
        Record("SetBounds " + std::to_string(left) + "," + std::to_string(top) + "," +
               std::to_string(width) + "," + std::to_string(height));
    }
    void SetText(const std::string& text) override { Record("SetText " + text); }
    void SetVisible(bool visible) override { Record(visible ? "SetVisible 1" : "SetVisible 0"); }
    // The font's values are left out: the tests compare when the call comes, not what it carries.
    void SetFont(const TFont&) override { Record("SetFont"); }

protected:
    void Record(const std::string& call) const { FLog.push_back(Name() + " " + call); }

private:
    CallLog& FLog;
};

class TRecordingForm final : public TRecordingPeer<TFormPeer> {
public:
    using TRecordingPeer::TRecordingPeer;
    // Remembers the last state besides logging it, as Showing has to answer like a window that
    // does what it is told.
    void SetVisible(bool visible) override {
        TRecordingPeer::SetVisible(visible);
        FShowing = visible;
    }
    bool Showing() const override { return FShowing; }

private:
    bool FShowing = false;
};

class TRecordingPanel final : public TRecordingPeer<TPanelPeer> {
public:
    using TRecordingPeer::TRecordingPeer;
    void SetRaised(bool, bool) override { Record("SetRaised"); }
    void SetCaptionAlignment(TAlignment) override { Record("SetCaptionAlignment"); }
};

class TRecordingLabel final : public TRecordingPeer<TLabelPeer> {
public:
    using TRecordingPeer::TRecordingPeer;
    // A fixed 7 by 13 for each byte of the text makes sizes independent of the fonts installed: a
    // text of two bytes is 14 wide and 13 high.
    TExtent TextExtent(const std::string& text) const override {
        return {static_cast<int>(text.size()) * 7, 13};
    }
};

class TRecordingGroupBox final : public TRecordingPeer<TGroupBoxPeer> {
public:
    using TRecordingPeer::TRecordingPeer;
    int CaptionHeight() const override { return 13; }
};

class TRecordingCheckBox final : public TRecordingPeer<TCheckBoxPeer> {
public:
    using TRecordingPeer::TRecordingPeer;
    void SetChecked(bool checked) override { Record(checked ? "SetChecked 1" : "SetChecked 0"); }
};

class TRecordingRadioGroup final : public TRecordingPeer<TRadioGroupPeer> {
public:
    using TRecordingPeer::TRecordingPeer;
    void SetItems(const std::vector<std::string>&, int) override { Record("SetItems"); }
    void SetChecked(int index) override { Record("SetChecked " + std::to_string(index)); }
};

// A tree view's window that writes down, at every bracket of a change, what the nodes then hold:
// a view reads the nodes while it is told, so a bracket out of place shows here as a wrong count.
class TRecordingTreeView final : public TRecordingPeer<TTreeViewPeer> {
public:
    // The tree is kept by reference and its nodes are read during the calls, so it has to outlive
    // this peer.
    TRecordingTreeView(CallLog& log, std::string name, TCustomTreeView& tree)
        : TRecordingPeer(log, std::move(name)), FTree(tree) {}

    void MirrorState() override { Record("MirrorState"); }
    void BeginUpdate() override { Record("BeginUpdate"); }
    void EndUpdate() override { Record("EndUpdate"); }
    // The children are listed as they are before the insertion, so a correct first insertion reads
    // as top [] here and top [b] at its end. EndInsert is not told the parent, hence FChanging.
    void BeginInsert(TTreeNode* parent, int first, int last) override {
        FChanging = parent;
        Record("BeginInsert " + Children(parent) + " rows " + std::to_string(first) + "-" +
               std::to_string(last));
    }
    void EndInsert() override { Record("EndInsert " + Children(FChanging)); }
    void BeginRemove(TTreeNode* node) override {
        // The parent is taken from the node now, as EndRemove is not given the node and could not
        // ask it any more.
        FChanging = node->Parent();
        Record("BeginRemove " + node->Text() + " of " + Children(FChanging));
    }
    void EndRemove() override { Record("EndRemove " + Children(FChanging)); }
    void BeginReset() override { Record("BeginReset " + Children(nullptr)); }
    void EndReset() override { Record("EndReset " + Children(nullptr)); }
    void BeginMove(TTreeNode* node, TTreeNode* parent, int row) override {
        // Remembers the parent the node goes to, so both lines of a move list the children at its
        // destination.
        FChanging = parent;
        Record("BeginMove " + node->Text() + " to " + Children(parent) + " row " +
               std::to_string(row));
    }
    void EndMove() override { Record("EndMove " + Children(FChanging)); }
    void BeginReorder(TTreeNode* parent) override { Record("BeginReorder " + Children(parent)); }
    void EndReorder(TTreeNode* parent) override { Record("EndReorder " + Children(parent)); }
    void NodeChanged(TTreeNode* node) override { Record("NodeChanged " + node->Text()); }
    void ButtonChanged(TTreeNode* node) override { Record("ButtonChanged " + node->Text()); }
    void ExpandedChanged(TTreeNode* node) override {
        Record("ExpandedChanged " + node->Text() + (node->Expanded() ? " open" : " closed"));
    }
    // A null node means that nothing is selected, and is written as none.
    void SelectionChanged(TTreeNode* node) override {
        Record("SelectionChanged " + (node ? node->Text() : std::string("none")));
    }
    void ImagesChanged() override { Record("ImagesChanged"); }
    void OptionsChanged() override { Record("OptionsChanged"); }

private:
    // "top [a b]" or "a [a/1 a/2]": a parent and its children as the view would read them now.
    std::string Children(TTreeNode* parent) const {
        std::string text = parent ? parent->Text() : "top";
        text += " [";
        // A null parent stands for the top level, whose nodes are counted and read through the
        // tree's Items instead of through a node.
        const TTreeNodes& nodes = *FTree.Items();
        const int count = parent ? parent->Count() : nodes.TopLevelCount();
        for (int i = 0; i < count; ++i)
            text += (i ? " " : "") + (parent ? parent->Item(i) : nodes.TopLevelItem(i))->Text();
        return text + "]";
    }

    TCustomTreeView& FTree;
    // Holds a single parent, so it serves one insertion, removal or move at a time; the reorder
    // calls are given their parent both times and do not use it.
    TTreeNode* FChanging = nullptr;
};

// Adds nothing of its own: StartWindowSystem only needs an object to hand to the caller.
struct TRecordingWindowSystem final : TWindowSystem {};

// Makes the recording peers and writes its own calls into the same log, so that the order between
// different windows can be compared too. The peers refer to that log, so the factory has to
// outlive the controls made with it.
class TRecordingFactory final : public TPeerFactory {
public:
    CallLog log;

    std::unique_ptr<TFormPeer> CreateFormPeer(int, int) override {
        return Make<TRecordingForm>("Form", nullptr);
    }
    std::unique_ptr<TPanelPeer> CreatePanelPeer(TWidgetPeer* parent) override {
        return Make<TRecordingPanel>("Panel", parent);
    }
    std::unique_ptr<TLabelPeer> CreateLabelPeer(TWidgetPeer* parent) override {
        return Make<TRecordingLabel>("Label", parent);
    }
    std::unique_ptr<TEditPeer> CreateEditPeer(TWidgetPeer* parent) override {
        return Make<TRecordingPeer<TEditPeer>>("Edit", parent);
    }
    std::unique_ptr<TGroupBoxPeer> CreateGroupBoxPeer(TWidgetPeer* parent) override {
        return Make<TRecordingGroupBox>("GroupBox", parent);
    }
    std::unique_ptr<TCheckBoxPeer> CreateCheckBoxPeer(TWidgetPeer* parent) override {
        return Make<TRecordingCheckBox>("CheckBox", parent);
    }
    std::unique_ptr<TButtonPeer> CreateButtonPeer(TWidgetPeer* parent) override {
        return Make<TRecordingPeer<TButtonPeer>>("Button", parent);
    }
    std::unique_ptr<TRadioGroupPeer> CreateRadioGroupPeer(TWidgetPeer* parent) override {
        return Make<TRecordingRadioGroup>("RadioGroup", parent);
    }
    std::unique_ptr<TTreeViewPeer> CreateTreeViewPeer(TCustomTreeView& tree,
                                                      TWidgetPeer* parent) override {
        return Make<TRecordingTreeView>("TreeView", parent, tree);
    }
    void SetTabOrder(TWidgetPeer& first, TWidgetPeer& second) override {
        log.push_back("SetTabOrder " + NameOf(first) + " " + NameOf(second));
    }

    bool WindowSystemStarted() override { return started; }
    std::unique_ptr<TWindowSystem> StartWindowSystem() override {
        log.push_back("StartWindowSystem");
        started = true;
        return std::make_unique<TRecordingWindowSystem>();
    }
    // Returns at once, where a real loop would wait for QuitMessageLoop, so a test can call the
    // two one after the other.
    void RunMessageLoop() override { log.push_back("RunMessageLoop"); }
    void QuitMessageLoop() override { log.push_back("QuitMessageLoop"); }
    void SystemBeep() override { log.push_back("SystemBeep"); }
    void ShowCursorOverAllWindows(TCursor cursor) override {
        log.push_back("ShowCursor " + std::to_string(cursor));
    }

    bool started = false;

    // The calls of one peer, without its name, from its making on.
    std::vector<std::string> CallsOf(const std::string& name) const {
        std::vector<std::string> calls;
        for (const std::string& call : log)
            if (call.starts_with(name + " "))
                calls.push_back(call.substr(name.size() + 1));
        return calls;
    }

private:
    template <class Peer, class... Extra>
    std::unique_ptr<Peer> Make(const std::string& kind, TWidgetPeer* parent, Extra&... extra) {
        // Counts each kind by itself, starting at 1, because the map gives a new kind the count 0.
        // Numbers are not used again after a peer is destroyed, so a name stands for one peer
        // throughout the log.
        const std::string name = kind + "#" + std::to_string(++FMade[kind]);
        // Written before the peer exists, so that this line comes ahead of anything the peer
        // itself records.
        log.push_back(name + " made in " + (parent ? NameOf(*parent) : std::string("no parent")));
        return std::make_unique<Peer>(log, name, extra...);
    }
    // The factory is handed plain peers. The cast goes across to the other base class and throws
    // if a peer is not one of the recording ones.
    static std::string NameOf(TWidgetPeer& peer) { return dynamic_cast<TPeerName&>(peer).Name(); }

    std::map<std::string, int> FMade;
};

// The order of the members matters: FInstalled is destroyed first and takes the factory out of use
// while FPeers is still whole. The forms are local to the tests and so are gone before both.
class PeerFactoryTest : public ::testing::Test {
protected:
    TRecordingFactory FPeers;
    TScopedPeerFactory FInstalled{FPeers};
};

TEST_F(PeerFactoryTest, AWindowIsMadeOnTheFirstHandleWithEveryPropertyBeforeItShows) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    form.SetCaption("Main");
    auto* panel = new TPanel(&form);
    panel->SetBounds(5, 5, 100, 50);
    panel->SetCaption("P");
    panel->SetParent(&form);
    auto* edit = new TEdit(&form);
    edit->SetText("x");
    edit->SetParent(panel);
    EXPECT_EQ(FPeers.log, CallLog()) << "no window before its Handle is asked for";

    // The innermost control is asked on purpose: windows are made from the form inwards, as each
    // needs its parent's, but they are made visible from the edit outwards.
    edit->Handle();
    EXPECT_EQ(FPeers.CallsOf("Form#1"), (CallLog{"made in no parent", "SetBounds 0,0,300,200",
                                                 "SetFont", "SetText Main", "SetVisible 0"}))
        << "a window without a parent stays hidden until shown";
    EXPECT_EQ(FPeers.CallsOf("Panel#1"),
              (CallLog{"made in Form#1", "SetBounds 5,5,100,50", "SetFont", "SetText P",
                       "SetRaised", "SetCaptionAlignment", "SetVisible 1"}));
    // No bounds were given to the edit, so it passes on its zeros; the call is made all the same.
    EXPECT_EQ(FPeers.CallsOf("Edit#1"), (CallLog{"made in Panel#1", "SetBounds 0,0,0,0", "SetFont",
                                                 "SetText x", "SetVisible 1"}));
    // Gives the place of the first line that matches, or the length of the log if there is none.
    // Both lines compared next are known to be there from the checks above.
    const auto at = [&](const std::string& call) {
        return std::ranges::find(FPeers.log, call) - FPeers.log.begin();
    };
    EXPECT_LT(at("Edit#1 SetVisible 1"), at("Panel#1 SetVisible 1")) << "children first";
    EXPECT_LT(at("Panel#1 SetVisible 1"), at("Form#1 SetVisible 0"));

    // From here the log may grow by one line only: the form's handle exists already and adds none,
    // and the new text adds its own.
    const std::size_t made = FPeers.log.size();
    form.Handle();
    edit->SetText("y");
    EXPECT_EQ(FPeers.log.size(), made + 1) << "one window per control; a change reaches it";
    EXPECT_EQ(FPeers.log.back(), "Edit#1 SetText y");

    form.Show();
    EXPECT_EQ(FPeers.log.back(), "Form#1 SetVisible 1");
    // The form owns both controls, but the edit lies inside the panel, so its window has to go
    // with the panel's although its owner lives on.
    delete panel;
    EXPECT_EQ(FPeers.CallsOf("Edit#1").back(), "destroyed");
    EXPECT_LT(at("Edit#1 destroyed"), at("Panel#1 destroyed")) << "children's windows go first";
}

TEST_F(PeerFactoryTest, TheTreeViewBracketsEachChangeWhereTheViewReadsTheNodesItExpects) {
    TForm form(nullptr);
    auto* tree = new TCustomTreeView(&form);
    tree->SetParent(&form);
    tree->Handle();
    // Drops the calls from making the window, so that the first comparison holds the changes to
    // the nodes only.
    FPeers.log.clear();
    TTreeNodes& nodes = *tree->Items();
    TTreeNode* b = nodes.Add(nullptr, "b");
    TTreeNode* a = nodes.Add(nullptr, "a");
    nodes.AddChild(b, "b/2");
    EXPECT_EQ(FPeers.CallsOf("TreeView#1"),
              (CallLog{"BeginInsert top [] rows 0-0", "EndInsert top [b]",
                       "BeginInsert top [b] rows 1-1", "EndInsert top [b a]",
                       "BeginInsert b [] rows 0-0", "EndInsert b [b/2]", "ButtonChanged b"}))
        << "the first child turns the parent's button on, after it is in";
    // Added second, so the children stand as b/2, b/1, out of order, and the sort below has
    // something to do. The button is on already, and no ButtonChanged is expected for a second
    // child.
    nodes.AddChild(b, "b/1");

    struct Step {
        const char* name;
        std::function<void()> change;
        CallLog calls;
    };
    // A negative result puts x first. The third argument is the 0 that CustomSort is given, and is
    // not needed for comparing texts.
    const TTVCompare byText = [](TTreeNode* x, TTreeNode* y, std::intptr_t) {
        return x->Text().compare(y->Text());
    };
    // The steps build on each other and have to stay in this order. The children of b go from b/1
    // b/2 after the sort to b/2 alone after the deletion, back to both after the insertion, and to
    // b/2 b/1 after the move. The node a carries its new name a2 in the steps after the renaming.
    const Step steps[] = {
        {"sort",
         [&] { b->CustomSort(byText, 0); },
         {"BeginReorder b [b/2 b/1]", "EndReorder b [b/1 b/2]"}},
        {"expand", [&] { b->Expand(false); }, {"ExpandedChanged b open"}},
        {"select", [&] { tree->SetSelected(a); }, {"SelectionChanged a"}},
        {"rename", [&] { a->SetText("a2"); }, {"NodeChanged a2"}},
        // Nested brackets reach the view once, around the changes they hold.
        {"batch",
         [&] {
             nodes.BeginUpdate();
             nodes.BeginUpdate();
             nodes.AddChild(a, "a2/1");
             nodes.EndUpdate();
             nodes.EndUpdate();
             // The count of open brackets is back at zero after the second EndUpdate, which is the
             // one that reaches the view. This third one has no bracket to close and must not be
             // passed on or upset the count.
             nodes.EndUpdate();
         },
         {"BeginUpdate", "BeginInsert a2 [] rows 0-0", "EndInsert a2 [a2/1]", "ButtonChanged a2",
          "EndUpdate"}},
        {"delete",
         [&] { b->getFirstChild()->Delete(); },
         {"BeginRemove b/1 of b [b/1 b/2]", "EndRemove b [b/2]"}},
        {"insert",
         [&] { nodes.Insert(b->getFirstChild(), "b/1"); },
         {"BeginInsert b [b/2] rows 0-0", "EndInsert b [b/1 b/2]"}},
        {"move",
         [&] { b->Item(1)->MoveTo(b->getFirstChild(), naInsert); },
         {"BeginMove b/2 to b [b/1 b/2] row 0", "EndMove b [b/2 b/1]"}},
        {"images",
         [&] {
             SendMessage(tree->Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL,
                         static_cast<LPARAM>(std::uintptr_t{0x1000}));
         },
         {"ImagesChanged"}},
        // The selection goes with the nodes: the reset tells the view of both.
        {"clear", [&] { nodes.Clear(); }, {"BeginReset top [b a2]", "EndReset top []"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each step is compared by itself, so the calls of the one before are dropped first.
        FPeers.log.clear();
        step.change();
        EXPECT_EQ(FPeers.CallsOf("TreeView#1"), step.calls);
    }
    // The node a was selected until the clearing. No SelectionChanged came with that step, but the
    // tree must not keep a pointer to a destroyed node.
    EXPECT_EQ(tree->Selected(), nullptr);
}

TEST_F(PeerFactoryTest, TabOrderBeepCursorAndLoopGoThroughTheInstalledFactory) {
    TForm form(nullptr);
    auto* a = new TButton(&form);
    a->SetParent(&form);
    auto* b = new TButton(&form);
    b->SetParent(&form);
    form.Handle();
    FPeers.log.clear();
    // The buttons' windows are numbered in the order they were made, so a is Button#1 and b is
    // Button#2. With b in front, one call is enough: Button#2 comes before Button#1.
    b->SetTabOrder(0);
    EXPECT_EQ(FPeers.log, (CallLog{"SetTabOrder Button#2 Button#1"}));

    FPeers.log.clear();
    Beep();
    Screen->SetCursor(crHourGlass);
    Screen->SetCursor(crDefault);
    EXPECT_FALSE(WindowSystemStarted());
    // The caller owns the returned object and keeps it to the end of the test, so it is alive
    // while the loop calls are made.
    const std::unique_ptr<TWindowSystem> system = StartWindowSystem();
    EXPECT_TRUE(WindowSystemStarted());
    RunMessageLoop();
    QuitMessageLoop();
    EXPECT_EQ(FPeers.log, (CallLog{"SystemBeep", "ShowCursor -11", "ShowCursor 0",
                                   "StartWindowSystem", "RunMessageLoop", "QuitMessageLoop"}));
}

TEST(NoPeerFactoryTest, ControlsKeepTheirPropertiesAndHaveNoWindows) {
    // The rest of the test rests on this, so it stops here if a factory is still installed.
    ASSERT_EQ(InstalledPeerFactory(), nullptr);
    TForm form(nullptr);
    int shown = 0;
    form.SetOnShow([&](TObject*) { ++shown; });
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    auto* tree = new TCustomTreeView(&form);
    tree->SetParent(&form);
    TTreeNode* root = tree->Items()->Add(nullptr, "root");
    tree->Items()->AddChild(root, "child");

    // The handle serves as an address for messages and exists without a window, while
    // HandleAllocated and Peer tell whether there is one.
    ASSERT_NE(tree->Handle(), nullptr);
    EXPECT_FALSE(tree->HandleAllocated());
    EXPECT_EQ(tree->Peer(), nullptr);
    EXPECT_EQ(form.Peer(), nullptr);
    auto* images = reinterpret_cast<HIMAGELIST>(std::uintptr_t{0x1000});
    SendMessage(tree->Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    EXPECT_EQ(tree->Images(), images) << "messages reach the control without a window";
    root->Expand(false);
    EXPECT_TRUE(root->Expanded());
    tree->SetSelected(root->getFirstChild());
    EXPECT_EQ(tree->Selected()->Text(), "child");
    edit->SetText("typed");
    EXPECT_EQ(edit->Text(), "typed");
    form.Show();
    // The visible state and OnShow belong to the control, so both work although nothing appears on
    // a screen.
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(shown, 1);

    // The count goes on through the whole process, so only its growth by one is compared.
    const int beeps = BeepCount();
    Beep();
    EXPECT_EQ(BeepCount(), beeps + 1);
    Screen->SetCursor(crHourGlass);
    Screen->SetCursor(crDefault);
    EXPECT_FALSE(WindowSystemStarted());
    // Null is the regular answer when no factory is installed, so a caller has to be ready for it.
    EXPECT_EQ(StartWindowSystem(), nullptr);
    RunMessageLoop(); // returns at once: there is no loop
}

TEST(NoPeerFactoryTest, RunShowsNothingAndEndsTheApplicationAtOnce) {
    ASSERT_EQ(InstalledPeerFactory(), nullptr);
    Application->Initialize();
    TForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    // No loop can wait for the form to close, so Run goes straight on to the end of the
    // application. form points to a destroyed object afterwards and is not used again.
    Application->Run();
    EXPECT_EQ(Application->ComponentCount(), 0) << "the forms are destroyed";
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(ScopedPeerFactoryTest, PutsBackTheFactoryBeforeIt) {
    TRecordingFactory outer;
    TRecordingFactory inner;
    const TScopedPeerFactory outerInstalled(outer);
    {
        // The inner block ends this installation before the outer one, and each puts back what it
        // found: first outer, then whatever was there before the test.
        const TScopedPeerFactory innerInstalled(inner);
        EXPECT_EQ(InstalledPeerFactory(), &inner);
    }
    EXPECT_EQ(InstalledPeerFactory(), &outer);
}

} // namespace

} // namespace shelltree
