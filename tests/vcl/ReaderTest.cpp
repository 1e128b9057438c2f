/*
 * Checks how TReader turns the text of a form resource into live components, and what it leaves
 * behind when it refuses one. A recorder component writes each stored value it is given, with its
 * loading states, to a shared journal, and the tests compare that journal and the finished form
 * with what the text says. A test form class publishes fields, handlers and a property that may
 * throw, so names in a text can be bound or refused. Refusals go through one helper that checks
 * the line and words of the error, after which the caller checks that the form is unchanged. The
 * later tests read the published property tables directly and create forms through Application.
 * The journal is shared state, so a test that makes several attempts and judges each by it must
 * clear it between them.
 */
#include "vcl/Reader.h"
#include "vcl/ClassInfo.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace shelltree {

namespace {

// It lives as long as the program, so entries outlast the form that caused them. The fixture
// clears it before each test, and loops that expect it empty clear it again in each round.
std::vector<std::string> journal; // what the test components saw, in order

// Gives "L", "R", "LR" or "-", so a journal entry shows the states as they were at the moment of
// the call. The dash keeps "no state" visible in the expected texts.
std::string States(const TComponent& c) {
    std::string s;
    if (c.ComponentState().Contains(csLoading))
        s += "L";
    if (c.ComponentState().Contains(csReading))
        s += "R";
    return s.empty() ? "-" : s;
}

// Whether the journal holds an entry that starts with the text.
bool Noted(const std::string& text) {
    // rfind with position 0 can match at the start only, which makes it a prefix test.
    // "Rec1.Flag=False" therefore finds "Rec1.Flag=False LR" without the caller spelling out the
    // states.
    return std::any_of(journal.begin(), journal.end(),
                       [&](const std::string& entry) { return entry.rfind(text, 0) == 0; });
}

// Settings kept in one byte each, as a control's enumeration and set properties are.
enum TTestRoot : std::uint8_t { PIDL_DESKTOP, PIDL_DRIVES, PIDL_PERSONAL };
enum TTestOption : std::uint8_t { TF_FOLDERS, TF_NONFOLDERS, TF_HIDDEN };
using TTestOptions = TSet<TTestOption>;
// The setters below take these types by value as single bytes, so the tests cover storage narrower
// than an int. Adding enumerators must not push either size past one byte.
static_assert(sizeof(TTestRoot) == 1 && sizeof(TTestOptions) == 1);
// The names stand in the order of the enumerators, because a value is turned into its name by
// position: RootNames.Name(PIDL_DRIVES) has to give the second entry. Change both lists together.
const TEnumNames RootNames{"PIDL_DESKTOP", "PIDL_DRIVES", "PIDL_PERSONAL"};
const TEnumNames OptionNames{"TF_FOLDERS", "TF_NONFOLDERS", "TF_HIDDEN"};

// A component that writes every value it receives, with its loading states, to the journal.
class TRecorder : public TComponent {
public:
    // Runs before the reader has set a name or a loading state, which is why the tests expect a
    // bare "create -" with no component name in it.
    explicit TRecorder(TComponent* owner) : TComponent(owner) {
        journal.push_back("create " + States(*this));
        FLines.Add("before"); // so that a stored list shows it replaces what was there
    }

    int Count() const { return FCount; }
    // The value is stored inside the argument, so the field already holds it when Note writes the
    // entry. The other setters that call Note work the same way.
    void SetCount(int v) { Note("Count", std::to_string(FCount = v)); }
    std::uint8_t Small() const { return FSmall; }
    void SetSmall(std::uint8_t v) { Note("Small", std::to_string(FSmall = v)); }
    bool Flag() const { return FFlag; }
    void SetFlag(bool v) { Note("Flag", (FFlag = v) ? "True" : "False"); }
    const std::string& Label() const { return FLabel; }
    void SetLabel(std::string v) { Note("Label", FLabel = std::move(v)); }
    TTestRoot Root() const { return FRoot; }
    void SetRoot(TTestRoot v) { Note("Root", RootNames.Name(FRoot = v)); }
    TTestOptions Options() const { return FOptions; }
    // Written as a number: TF_FOLDERS and TF_HIDDEN are bits 0 and 2, so that set appears as 5.
    void SetOptions(TTestOptions v) { Note("Options", std::to_string((FOptions = v).ToBits())); }
    TStrings& Lines() { return FLines; }
    const TStrings& Lines() const { return FLines; }
    const TNotifyEvent& OnPing() const { return FOnPing; }
    void SetOnPing(TNotifyEvent v) { Note("OnPing", (FOnPing = std::move(v)) ? "bound" : "nil"); }
    int Budget() const { return FBudget; }
    // Throws before the assignment, so a refused value leaves FBudget as it was. It also writes
    // nothing to the journal, unlike the other setters.
    void SetBudget(int v) { // refuses as a setter of the platform may, after the type matched
        if (v < 0)
            throw std::domain_error("no budget below zero");
        FBudget = v;
    }

    void Ping() {
        if (FOnPing)
            FOnPing(this);
    }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        // Built once, on the first call, and kept at one address from then on. Tests rely on that
        // when they compare class infos by pointer.
        static const TClassInfo info = [] {
            TClassInfo c("TRecorder", &TComponent::StaticClassInfo(),
                         &TClassInfo::Construct<TRecorder>);
            // The order of these calls is the order in which Properties() lists them, and a test
            // compares the whole list, so a new property has to be added there as well. The cast
            // at "Lines" picks the overload that is not const, since the name alone would be
            // ambiguous.
            c.Property("Count", &TRecorder::SetCount, &TRecorder::Count)
                .Property("Small", &TRecorder::SetSmall, &TRecorder::Small)
                .Property("Flag", &TRecorder::SetFlag, &TRecorder::Flag)
                .Property("Label", &TRecorder::SetLabel, &TRecorder::Label)
                .Enumeration("Root", &TRecorder::SetRoot, &TRecorder::Root, RootNames)
                .Set("Options", &TRecorder::SetOptions, &TRecorder::Options, OptionNames)
                .Object("Lines", static_cast<TStrings& (TRecorder::*)()>(&TRecorder::Lines),
                        TStrings::StaticClassInfo())
                .Event("OnPing", &TRecorder::SetOnPing, &TRecorder::OnPing)
                .Property("Budget", &TRecorder::SetBudget, &TRecorder::Budget);
            return c;
        }();
        return info;
    }

protected:
    // Needs an owner, since it walks the owner's components. The walk comes before the inherited
    // call so that it sees the siblings as they were on entry: if one were still reading, the
    // entry would gain " while reading: Rec2" and no longer match the expected text. The states
    // are taken after the inherited call, so "then -" shows that loading has ended for this
    // component.
    void Loaded() override {
        std::string readers;
        for (int i = 0; i < Owner()->ComponentCount(); ++i)
            if (Owner()->Components(i)->ComponentState().Contains(csReading))
                readers += " " + Owner()->Components(i)->Name();
        TComponent::Loaded();
        journal.push_back(Name() + ".Loaded" +
                          (readers.empty() ? "" : " while reading:" + readers) + " then " +
                          States(*this));
    }

private:
    // Builds entries such as "Rec1.Count=3 LR". The name is part of the text, so an entry also
    // proves that the component was named before the value arrived.
    void Note(const char* prop, const std::string& value) {
        journal.push_back(Name() + "." + prop + "=" + value + " " + States(*this));
    }

    int FCount = 0;
    std::uint8_t FSmall = 0;
    bool FFlag = false;
    // Not empty, so that storing '' makes a visible difference.
    std::string FLabel = "unset";
    TTestRoot FRoot = PIDL_DESKTOP;
    // Starts with one member, so that reading [] or a set without TF_FOLDERS shows the old content
    // being replaced rather than added to.
    TTestOptions FOptions{TF_FOLDERS};
    TStrings FLines;
    TNotifyEvent FOnPing;
    int FBudget = 0;
};

// The form the resources describe. Its pointer fields are filled by the reader when a component of
// the same name is built; the components themselves belong to the form as their owner, so the
// pointers must not be deleted through the fields.
class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent* owner) : TForm(owner) {}

    TRecorder* Rec1 = nullptr;
    TRecorder* Rec2 = nullptr;
    TPanel* Panel1 = nullptr;
    TEdit* Edit1 = nullptr;
    std::vector<std::string> handled;

    int Limit() const { return FLimit; }
    // Accepts 100 and refuses 101, throwing before it stores. The value has the right type, so the
    // refusal can only come when the setter runs, not when the text is checked.
    void SetLimit(int v) {
        if (v > 100)
            throw std::out_of_range("the limit is 100 at most");
        FLimit = v;
    }

    // The cast is unchecked, so the sender has to be a TComponent. TRecorder::Ping meets this by
    // passing itself.
    void Ping(TObject* sender) {
        handled.push_back("Ping from " + static_cast<TComponent*>(sender)->Name());
    }
    void EditKey(TObject*, char& key) { handled.push_back(std::string("key ") + key); }
    void TreeChange(TObject*, TTreeNode*) { handled.push_back("change"); }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo info = [] {
            // No construct function is given here, unlike for TRecorder: the reader fills a form
            // that exists already instead of making one.
            TClassInfo c("TTestForm", &TForm::StaticClassInfo());
            // Each field carries the class it expects, which is how "object Panel1: TEdit" can be
            // refused. Each method carries its parameter types, which is how EditKey is refused
            // for OnPing, whose handlers take the sender alone.
            c.Field("Rec1", &TTestForm::Rec1, TRecorder::StaticClassInfo())
                .Field("Rec2", &TTestForm::Rec2, TRecorder::StaticClassInfo())
                .Field("Panel1", &TTestForm::Panel1, TPanel::StaticClassInfo())
                .Field("Edit1", &TTestForm::Edit1, TEdit::StaticClassInfo())
                .Property("Limit", &TTestForm::SetLimit, &TTestForm::Limit)
                .Method("Ping", &TTestForm::Ping)
                .Method("EditKey", &TTestForm::EditKey)
                .Method("TreeChange", &TTestForm::TreeChange);
            return c;
        }();
        return info;
    }

private:
    int FLimit = 0;
};

// A class that nothing registers: a resource names it through a field of its form only.
class TFieldOnly : public TComponent {
public:
    explicit TFieldOnly(TComponent* owner) : TComponent(owner) {}

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        // The construct function lets the reader make an instance from this info alone, once it
        // has found the info through a field.
        static const TClassInfo info("TFieldOnly", &TComponent::StaticClassInfo(),
                                     &TClassInfo::Construct<TFieldOnly>);
        return info;
    }
};

class TFieldOnlyForm : public TForm {
public:
    explicit TFieldOnlyForm(TComponent* owner) : TForm(owner) {}

    TFieldOnly* Part = nullptr;

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo info = [] {
            TClassInfo c("TFieldOnlyForm", &TForm::StaticClassInfo());
            c.Field("Part", &TFieldOnlyForm::Part, TFieldOnly::StaticClassInfo());
            return c;
        }();
        return info;
    }
};

// A resource the reader refuses: its lines after "object Form1: TTestForm", and the line and the
// words of the error it must give.
struct RefusedResource {
    // Printed as the trace of a failing case; it plays no part in the check.
    const char* name;
    const char* body;
    int line;
    const char* message;
};

// Reads the resource into target, expecting the error at its line, which the message names first.
void ExpectRefused(TTestForm& target, const RefusedResource& refused) {
    // An exception of another type is not caught here and fails the test. A std::domain_error from
    // a setter therefore has to reach this point as an EReadError.
    try {
        TReader::ReadRootComponent(target, std::string("object Form1: TTestForm\n") + refused.body);
        // Reached only if the read returned normally, which means the bad text was accepted.
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), refused.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(refused.message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(refused.line) + ": ", 0),
                  0u);
    }
}

class ReaderTest : public ::testing::Test {
protected:
    // Done once, before the first test of the suite. TFieldOnly must not be added here, because a
    // later test depends on FindClass not knowing it.
    static void SetUpTestSuite() { RegisterClass(TRecorder::StaticClassInfo()); }
    void SetUp() override { journal.clear(); }

    // GoogleTest builds a new fixture object for each test, so every test starts with a fresh,
    // unnamed form that has no owner.
    std::unique_ptr<TTestForm> form = std::make_unique<TTestForm>(nullptr);
};

TEST_F(ReaderTest, AppliesValuesInStoredOrderWithTheLoadingStatesThenLoadedOnce) {
    TReader::ReadRootComponent(*form, R"(object Form1: TTestForm
  Caption = 'Loader'
  object Rec1: TRecorder
    Label = 'first'
    Count = 3
    Flag = True
  end
  object Rec2: TRecorder
    Count = 7
    OnPing = Ping
  end
end)");
    // Both Loaded entries come after the last value of Rec2, so a component may look at its
    // siblings in Loaded and find them complete. The journal is also expected to hold nothing
    // else, which shows that Loaded ran once for each.
    const std::vector<std::string> expected = {
        "create -",
        "Rec1.Label=first LR", // the name is set before the values
        "Rec1.Count=3 LR",
        "Rec1.Flag=True LR",
        "create -",
        "Rec2.Count=7 LR",
        "Rec2.OnPing=bound LR",
        "Rec1.Loaded then -",
        "Rec2.Loaded then -",
    };
    // Stops the test on a mismatch, since the loop below would otherwise index past the end of a
    // shorter journal.
    ASSERT_EQ(journal.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(journal[i], expected[i]) << "entry " << i;

    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->Caption(), "Loader");
    EXPECT_EQ(States(*form), "-");
    ASSERT_NE(form->Rec1, nullptr);
    ASSERT_NE(form->Rec2, nullptr);
    EXPECT_EQ(form->Rec1->Owner(), form.get());
    EXPECT_EQ(form->FindComponent("rec2"), form->Rec2);
    EXPECT_EQ(form->Rec2->Count(), 7);
    // Fires the bound event for real: the handler runs on the form, with Rec2 as the sender, which
    // a mere "bound" in the journal does not prove.
    form->Rec2->Ping();
    EXPECT_EQ(form->handled, (std::vector<std::string>{"Ping from Rec2"}));
}

TEST_F(ReaderTest, ReadsEveryKindOfValue) {
    struct Case {
        const char* name;
        const char* line; // one stored value of Rec1
        // The argument is const, so auto& in the lambdas deduces a const TRecorder and r.Lines()
        // takes the const overload.
        std::function<void(const TRecorder&)> check;
    };
    // Each line stores a value that differs from the recorder's initial one, apart from "false",
    // which asks the journal instead. Codes after # are characters: #33 is "!", and #233 is above
    // ASCII, so it becomes the two UTF-8 bytes C3 A9. A + at the end of a line joins the string on
    // the next.
    const Case cases[] = {
        {"negative integer", "Count = -42", [](auto& r) { EXPECT_EQ(r.Count(), -42); }},
        {"byte integer", "Small = 255", [](auto& r) { EXPECT_EQ(r.Small(), 255); }},
        {"false", "Flag = False",
         [](auto& r) {
             EXPECT_FALSE(r.Flag());
             // The flag is False from the start, so its value alone would not show that anything
             // was stored.
             EXPECT_TRUE(Noted("Rec1.Flag=False")) << "the setter ran";
         }},
        {"true in any case", "Flag = tRUE", [](auto& r) { EXPECT_TRUE(r.Flag()); }},
        {"doubled quote", "Label = 'It''s'", [](auto& r) { EXPECT_EQ(r.Label(), "It's"); }},
        {"character codes", "Label = 'a'#13#10'b'#9",
         [](auto& r) { EXPECT_EQ(r.Label(), "a\r\nb\t"); }},
        {"code only", "Label = #65#66", [](auto& r) { EXPECT_EQ(r.Label(), "AB"); }},
        {"non-ASCII code as UTF-8", "Label = #233",
         [](auto& r) { EXPECT_EQ(r.Label(), "\xC3\xA9"); }},
        {"empty string", "Label = ''", [](auto& r) { EXPECT_EQ(r.Label(), ""); }},
        {"continued string", "Label = 'ab' +\n 'cd'",
         [](auto& r) { EXPECT_EQ(r.Label(), "abcd"); }},
        {"enumeration", "Root = PIDL_PERSONAL",
         [](auto& r) { EXPECT_EQ(r.Root(), PIDL_PERSONAL); }},
        {"enumeration in any case", "Root = pidl_drives",
         [](auto& r) { EXPECT_EQ(r.Root(), PIDL_DRIVES); }},
        {"set", "Options = [TF_NONFOLDERS, TF_HIDDEN]",
         [](auto& r) {
             EXPECT_EQ(r.Options(), (TTestOptions{TF_NONFOLDERS, TF_HIDDEN}));
         }},
        {"empty set", "Options = []", [](auto& r) { EXPECT_TRUE(r.Options().Empty()); }},
        {"item list", "Lines.Strings = (\n 'one'\n 'two'#33\n 'PIDL_STARTUP ')",
         [](auto& r) {
             // The entry "before" from the constructor is gone, so the stored list replaces the
             // old one. The space at the end of the third item has to survive.
             EXPECT_EQ(r.Lines().List(),
                       (std::vector<std::string>{"one", "two!", "PIDL_STARTUP "}));
         }},
        {"empty item list", "Lines.Strings = ()", [](auto& r) { EXPECT_EQ(r.Lines().Count(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case keeps a value stored by one case from being taken for the
        // result of the next.
        auto target = std::make_unique<TTestForm>(nullptr);
        TReader::ReadRootComponent(*target,
                                   std::string("object F: TTestForm\n object Rec1: TRecorder\n  ") +
                                       c.line + "\n end\nend");
        ASSERT_NE(target->Rec1, nullptr);
        c.check(*target->Rec1);
    }
}

TEST_F(ReaderTest, BindsDottedPropertiesHandlersAndControlParents) {
    TReader::ReadRootComponent(*form, R"(object Form1: TTestForm
  Font.Name = 'Tahoma'
  Font.Height = -13
  Font.Style = [fsBold]
  Font.Color = clWindowText
  object Panel1: TPanel
    Align = alTop
    Caption = 'panel'
    object Edit1: TEdit
      Text = 'typed'
      OnKeyPress = EditKey
    end
  end
  object TPanel
    Caption = 'unnamed'
  end
end)");
    EXPECT_EQ(form->Font().Name(), "Tahoma");
    EXPECT_EQ(form->Font().Height(), -13);
    EXPECT_EQ(form->Font().Style(), TFontStyles{fsBold});
    ASSERT_NE(form->Panel1, nullptr);
    ASSERT_NE(form->Edit1, nullptr);
    // Parent follows the nesting in the text, while the owner is the form at every depth: Edit1
    // sits in Panel1 yet belongs to the form.
    EXPECT_EQ(form->Panel1->Parent(), form.get());
    EXPECT_EQ(form->Edit1->Parent(), form->Panel1);
    EXPECT_EQ(form->Edit1->Owner(), form.get());
    EXPECT_EQ(form->Edit1->Text(), "typed");
    // Counts direct children only: Panel1 and the unnamed panel. Edit1 is counted by Panel1.
    ASSERT_EQ(form->ControlCount(), 2);
    EXPECT_EQ(form->Controls(1)->Caption(), "unnamed");
    EXPECT_EQ(form->Controls(1)->Name(), "");
    // A variable rather than a literal, because the handler takes the key by reference.
    char key = 'x';
    form->Edit1->OnKeyPress()(form->Edit1, key);
    EXPECT_EQ(form->handled, (std::vector<std::string>{"key x"}));
}

// A radio group's ItemIndex may come before its items; once loaded it names an item or none.
TEST_F(ReaderTest, AStoredItemIndexEndsAsAnItemOrNone) {
    const struct {
        const char* stored;
        // With three items the valid indexes are 0 to 2, and anything else ends as -1. The stored
        // 3 is the first value past the end, -2 the first below "none".
        int loaded;
    } cases[] = {{"0", 0}, {"2", 2}, {"-1", -1}, {"3", -1}, {"-2", -1}, {"-100", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TTestForm loaded(nullptr);
        // ItemIndex stands before Items here, so the group has no items yet when the index
        // arrives. An index checked against the list at that moment would lose the valid 2.
        TReader::ReadRootComponent(loaded, std::string(R"(object Form1: TTestForm
  object Group: TRadioGroup
    ItemIndex = )") + c.stored + R"(
    Items.Strings = ('a' 'b' 'c')
  end
end)");
        auto* group = static_cast<TRadioGroup*>(loaded.FindComponent("Group"));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->ItemIndex(), c.loaded);
    }
}

TEST_F(ReaderTest, ABadResourceNamesTheLineAndBuildsNothing) {
    const RefusedResource cases[] = {
        {"missing =", "Caption 'x'\nend", 2, "expected '='"},
        {"missing value", "Caption =\nend", 3, "expected a value"},
        {"unterminated string", "Caption = 'abc\nend", 2, "unterminated string"},
        {"bad character code", "Caption = #\nend", 2, "character code"},
        {"surrogate code", "Caption = #55296\nend", 2, "character code"},
        {"no end", "object Rec1: TRecorder\nend", 3, "expected"},
        {"text after the end", "end\nend", 3, "expected the end of the resource"},
        {"unknown class", "object X: TNoSuchThing\nend\nend", 2, "unknown class TNoSuchThing"},
        {"unknown property", "object Rec1: TRecorder\n Colour = 3\nend\nend", 3,
         "unknown property Colour"},
        {"unknown sub-property", "Font.Colour = 3\nend", 2, "unknown property Font.Colour"},
        {"object without a property", "Font = 3\nend", 2, "needs a property name"},
        {"string for an integer", "object Rec1: TRecorder\n Count = '3'\nend\nend", 3,
         "Count needs an integer"},
        {"integer for a boolean", "object Rec1: TRecorder\n Flag = 1\nend\nend", 3,
         "True or False"},
        {"other identifier for a boolean", "object Rec1: TRecorder\n Flag = Banana\nend\nend", 3,
         "True or False"},
        {"identifier for a string", "Caption = Hello\nend", 2, "Caption needs a string"},
        {"integer too big for the setter", "object Rec1: TRecorder\n Small = 256\nend\nend", 3,
         "out of range"},
        {"integer beyond 64 bits",
         "object Rec1: TRecorder\n Count = 99999999999999999999\nend\nend", 3,
         "integer out of range"},
        {"unknown identifier", "object Rec1: TRecorder\n Root = PIDL_NOWHERE\nend\nend", 3,
         "one of its identifiers"},
        {"unknown set member",
         "object Rec1: TRecorder\n Options = [TF_FOLDERS,\n TF_ALL]\nend\nend", 4,
         "TF_ALL is not a member"},
        {"set without brackets", "object Rec1: TRecorder\n Options = TF_FOLDERS\nend\nend", 3,
         "needs a set"},
        {"number in an item list", "object Rec1: TRecorder\n Lines.Strings = ('a' 2)\nend\nend", 3,
         "strings only"},
        {"unknown handler", "object Rec1: TRecorder\n OnPing = Pong\nend\nend", 3,
         "unknown handler Pong"},
        {"handler of another kind", "object Rec1: TRecorder\n OnPing = EditKey\nend\nend", 3,
         "does not fit"},
        {"duplicate name", "object Rec1: TRecorder\nend\nobject rec1: TRecorder\nend\nend", 4,
         "duplicate component name"},
        {"field of another class", "object Panel1: TEdit\nend\nend", 2, "field Panel1 is a TPanel"},
        {"control inside a non-control",
         "object Rec1: TRecorder\n object L: TLabel\n end\nend\nend", 3, "cannot hold the control"},
        {"list inside a list", "object Rec1: TRecorder\n Lines.Strings = ('a' ('b'))\nend\nend", 3,
         "expected a string, number or identifier"},
        {"control inside a label", "object L: TLabel\n object M: TLabel\n end\nend\nend", 3,
         "cannot hold the control"},
    };
    for (const RefusedResource& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto target = std::make_unique<TTestForm>(nullptr);
        // Some cases store nothing for the caption, others a bad value; in each the text set here
        // must survive.
        target->SetCaption("before");
        ExpectRefused(*target, c);
        // The recorder writes an entry as soon as it is constructed, so an empty journal means the
        // whole text was checked before any recorder was built. Cases whose fault follows a good
        // "object Rec1" line depend on this.
        EXPECT_TRUE(journal.empty()) << "nothing was created or set";
        EXPECT_EQ(target->ComponentCount(), 0);
        EXPECT_EQ(target->Caption(), "before");
        EXPECT_EQ(target->Name(), "");
        EXPECT_EQ(States(*target), "-");
    }
}

// A value of the right type that its setter refuses is found only while building; the error
// still names its line, and the root gets back every value it had.
TEST_F(ReaderTest, ASetterThatRefusesNamesTheLineAndLeavesTheRootAsItWas) {
    const RefusedResource cases[] = {
        {"the root's setter, after other root values",
         "Caption = 'changed'\nFont.Height = -20\nColor = clWhite\nOnShow = Ping\nLimit = 101\nend",
         6, "Limit: the limit is 100 at most"},
        {"the root's first value", "Limit = 1000\nCaption = 'never'\nend", 2,
         "the limit is 100 at most"},
        {"a component's setter, after the root's values and a sibling",
         "Caption = 'changed'\nLimit = 7\nobject Rec1: TRecorder\n Count = 1\nend\n"
         "object Rec2: TRecorder\n Budget = 3\n Budget = -1\nend\nend",
         9, "Budget: no budget below zero"},
        {"a component inside a control",
         "ClientWidth = 300\nobject Panel1: TPanel\n Align = alClient\n object Rec1: TRecorder\n"
         "  Budget = -5\n end\nend\nend",
         6, "no budget below zero"},
    };
    for (const RefusedResource& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = std::make_unique<TTestForm>(nullptr);
        // These values differ from what the resources store, and serve to tell a real restore from
        // a reset to defaults. The name counts too, since the resource calls the form Form1.
        target->SetName("Kept");
        target->SetCaption("before");
        target->SetLimit(5);
        target->SetWidth(120);
        ExpectRefused(*target, c);
        EXPECT_EQ(target->ComponentCount(), 0) << "nothing built stays";
        EXPECT_EQ(target->ControlCount(), 0);
        // The components built so far are destroyed, so a field still set would point at freed
        // memory.
        EXPECT_EQ(target->Rec1, nullptr);
        EXPECT_EQ(target->Rec2, nullptr);
        EXPECT_EQ(target->Panel1, nullptr);
        EXPECT_EQ(target->Name(), "Kept");
        EXPECT_EQ(target->Caption(), "before");
        EXPECT_EQ(target->Limit(), 5);
        EXPECT_EQ(target->Width(), 120);
        // The test sets neither the font height nor the colour, so these are the values of a new
        // form.
        EXPECT_EQ(target->Font().Height(), -11);
        EXPECT_EQ(target->Color(), clBtnFace);
        EXPECT_FALSE(target->OnShow()) << "no handler stays bound";
        EXPECT_EQ(States(*target), "-");
    }
}

TEST_F(ReaderTest, ANameTheFormAlreadyOwnsIsADuplicate) {
    auto* existing = new TRecorder(form.get()); // owned by the form
    existing->SetName("Rec1");
    // Drops the entry written when the existing recorder was built, so that the check below sees
    // the read alone.
    journal.clear();
    // The form's earlier components count in the search for duplicates as well as those in the
    // text, and case is ignored: REC1 clashes with Rec1.
    ExpectRefused(*form,
                  {"another spelling of the name", " object REC1: TRecorder\n Count = 1\n end\nend",
                   2, "duplicate component name"});
    EXPECT_TRUE(journal.empty()) << "nothing was created or set";
    EXPECT_EQ(form->ComponentCount(), 1);
    // The clean-up after a refusal must not touch a component that was there before the read.
    EXPECT_EQ(form->FindComponent("Rec1"), existing);
    EXPECT_EQ(form->Rec1, nullptr);
}

TEST_F(ReaderTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string text = "object Form1: TTestForm\n";
    for (int i = 0; i < 100000; ++i)
        text += "object TPanel\n";
    try {
        TReader::ReadRootComponent(*form, text);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos) << e.what();
        EXPECT_EQ(e.Line(), 101);
    }
    EXPECT_EQ(form->ComponentCount(), 0);

    std::string fits = "object Form1: TTestForm\n";
    // 99 panels and the form make exactly 100 levels, the deepest nesting accepted. It takes 100
    // "end" lines because the form needs one too.
    for (int i = 0; i < 99; ++i)
        fits += "object TPanel\n";
    for (int i = 0; i < 100; ++i)
        fits += "end\n";
    // Reuses the form of the refused read, which also shows that it can still be loaded. The 99
    // panels have no names, and empty names do not count as duplicates.
    TReader::ReadRootComponent(*form, fits);
    EXPECT_EQ(form->ComponentCount(), 99);
}

TEST_F(ReaderTest, ResourcesOfOtherShapesAreRefused) {
    const struct {
        const char* name;
        const char* text;
        int line;
    } cases[] = {
        {"empty", "", 1},
        {"blank lines", "\n\n", 3},
        {"another form class", "object Form1: TForm\nend", 1},
        {"no object", "Caption = 'x'", 1},
        {"binary junk", "\x01\x02\x03", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TReader::ReadRootComponent(*form, c.text);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
        }
        EXPECT_EQ(form->ComponentCount(), 0);
    }
}

// Damaged copies of a good resource either load or fail with EReadError, leaving nothing behind;
// the sanitizer build watches the memory while they do.
TEST_F(ReaderTest, DamagedResourcesLoadOrFailCleanly) {
    const std::string good = R"(object Form1: TTestForm
  Caption = 'It''s'#13'ok' + 'more'
  Font.Style = [fsBold]
  object Rec1: TRecorder
    Count = -5
    Small = 7
    Root = PIDL_DRIVES
    Options = [TF_FOLDERS, TF_HIDDEN]
    Lines.Strings = ('a' 'b')
    OnPing = Ping
  end
  object Panel1: TPanel
    Align = alTop
    object Edit1: TEdit
      OnKeyPress = EditKey
    end
  end
end)";
    const std::string alphabet = "'#=[](),.:+-_ \n0123456789abcdefghijklmnopqrstuvwxyzT\x01";
    // The seed is fixed and the sequence of mt19937 is set by the standard, so a failing text
    // comes up again on the next run.
    std::mt19937 random(20261222);
    int loaded = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(random() % 3);
        // The check for an empty text protects the remainder below: a cut at position 0 leaves
        // nothing, and a remainder by a size of 0 is undefined.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
            case 0:
                // May ask for more characters than are left; erase stops at the end of the string.
                text.erase(at, 1 + random() % 3);
                break;
            case 1:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            case 2:
                text[at] = alphabet[random() % alphabet.size()];
                break;
            default:
                text.resize(at);
                break;
            }
        }
        journal.clear();
        auto target = std::make_unique<TTestForm>(nullptr);
        try {
            TReader::ReadRootComponent(*target, text);
            ++loaded;
            EXPECT_EQ(States(*target), "-");
        } catch (const EReadError& e) {
            ++refused;
            // The good text stores neither Limit nor Budget, whose setters refuse during building,
            // so a refusal here is expected to come from the check that precedes it, before any
            // recorder exists.
            ASSERT_TRUE(journal.empty()) << text;
            ASSERT_EQ(target->ComponentCount(), 0) << text;
            ASSERT_EQ(target->Rec1, nullptr);
            ASSERT_GE(e.Line(), 1);
        }
    }
    // Guards the test itself: if all texts loaded or all were refused, one of the two branches
    // would have checked nothing. Most damage is expected to break the text.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, loaded);
}

TEST_F(ReaderTest, PublishedTablesListPropertiesInDeclaredOrderAndRoundTripValues) {
    std::vector<std::string> names;
    for (const TPropInfo* p : TRecorder::StaticClassInfo().Properties())
        names.push_back(p->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Count", "Small", "Flag", "Label", "Root", "Options",
                                               "Lines", "OnPing", "Budget"}));

    names.clear();
    for (const TPropInfo* p : TPanel::StaticClassInfo().Properties())
        names.push_back(p->Name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "Visible", "Font",
                                        "TabOrder", "Align", "Alignment", "BevelOuter", "Caption"}))
        << "ancestors' properties come first";

    TRecorder rec(nullptr);
    const TClassInfo& info = TRecorder::StaticClassInfo();
    // Enumerations and sets travel through the table as 64-bit integers, without the reader: an
    // enumeration by its ordinal, a set by its bits. 0b101 below has bits 0 and 2, hence
    // TF_FOLDERS and TF_HIDDEN.
    info.FindProperty("Root")->Set(rec, std::int64_t{PIDL_DRIVES});
    EXPECT_EQ(rec.Root(), PIDL_DRIVES);
    EXPECT_EQ(std::get<std::int64_t>(info.FindProperty("root")->Get(rec)), PIDL_DRIVES);
    info.FindProperty("Options")->Set(rec, std::int64_t{0b101});
    EXPECT_EQ(rec.Options(), (TTestOptions{TF_FOLDERS, TF_HIDDEN}));
    EXPECT_EQ(std::get<std::int64_t>(info.FindProperty("Options")->Get(rec)), 0b101);
    info.FindProperty("Label")->Set(rec, std::string("x"));
    EXPECT_EQ(std::get<std::string>(info.FindProperty("Label")->Get(rec)), "x");
    // An event is handed out as std::any, which is empty while no handler is bound.
    EXPECT_FALSE(std::get<std::any>(info.FindProperty("OnPing")->Get(rec)).has_value());
    EXPECT_EQ(info.FindProperty("Nope"), nullptr);
}

TEST_F(ReaderTest, RegisteredFormsAreCreatedByTheApplicationAndBadOnesLeaveNoForm) {
    RegisterFormResource("TTestForm", "object Form1: TTestForm\n Caption = 'made'\nend");
    TTestForm* made = nullptr;
    Application->CreateForm(made);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Caption(), "made");
    EXPECT_EQ(made->Owner(), Application);
    // Taken with the good form in place, so the failed creation below must bring the count back to
    // this number.
    const int forms = Application->ComponentCount();

    // Registering again under the same class name replaces the earlier text. The number where a
    // caption string belongs makes the read fail.
    RegisterFormResource("TTestForm", "object Form1: TTestForm\n Caption = 1\nend");
    TTestForm* broken = nullptr;
    EXPECT_THROW(Application->CreateForm(broken), EReadError);
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(Application->ComponentCount(), forms) << "no half-built form stays behind";
    // Asked before the delete, while the pointer is still valid. The test allows for either
    // answer, since a form may have become the main form before this one.
    const bool wasMain = Application->MainForm() == made;
    delete made;
    EXPECT_EQ(Application->ComponentCount(), forms - 1);
    if (wasMain) {
        EXPECT_EQ(Application->MainForm(), nullptr)
            << "a destroyed form is no longer the main form";
    }
}

// A form class that carries its resource is made from it, whatever was registered for its name.
class TOwnResourceForm : public TForm {
public:
    explicit TOwnResourceForm(TComponent* owner) : TForm(owner) {}

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo info = [] {
            TClassInfo c("TOwnResourceForm", &TForm::StaticClassInfo());
            // Ties the text to the class info itself, so no call to RegisterFormResource is
            // needed.
            c.FormResource("object Own: TOwnResourceForm\n Caption = 'its own'\nend");
            return c;
        }();
        return info;
    }
};

TEST_F(ReaderTest, AFormClassWithItsOwnResourceIsMadeFromIt) {
    // A rival text under the same class name; the two differ in their caption, which tells at the
    // end which one was used.
    RegisterFormResource("TOwnResourceForm",
                         "object Own: TOwnResourceForm\n Caption = 'other'\nend");
    // Hides the fixture's member of the same name for the rest of this test.
    TOwnResourceForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    // Application owns the form, but deleting an owned form takes it off its owner's list, so the
    // pointer may end its life here and later tests do not find it.
    std::unique_ptr<TOwnResourceForm> owned(form);
    EXPECT_EQ(form->Caption(), "its own");
}

// The form's fields say which classes its resource may name, so a control need not register
// itself; another form does not know the class.
TEST_F(ReaderTest, AClassIsFoundThroughAFieldOfTheFormWithoutBeingRegistered) {
    // The precondition of the whole test: if the class were registered, the reads below would
    // prove nothing about fields.
    ASSERT_EQ(FindClass("TFieldOnly"), nullptr);
    TFieldOnlyForm holder(nullptr);
    // Part matches a field by name and class. Spare has no field and writes the class in lower
    // case, so the field's class serves the whole resource and is found whatever its case.
    TReader::ReadRootComponent(holder, "object Holder: TFieldOnlyForm\n"
                                       "  object Part: TFieldOnly\n  end\n"
                                       "  object Spare: tfieldonly\n  end\n"
                                       "end");
    ASSERT_NE(holder.Part, nullptr);
    EXPECT_EQ(&holder.Part->ClassInfo(), &TFieldOnly::StaticClassInfo());
    const TComponent* spare = holder.FindComponent("Spare"); // of the field's class, no field
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(&spare->ClassInfo(), &TFieldOnly::StaticClassInfo());
    // Comes after the successful read on purpose: loading the holder must not have made the class
    // known to other forms.
    ExpectRefused(*form, {"the class of another form's field",
                          "  object Part: TFieldOnly\n  end\nend", 2, "unknown class TFieldOnly"});
    EXPECT_EQ(form->ComponentCount(), 0);
}

} // namespace

} // namespace shelltree
