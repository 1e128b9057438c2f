// The form reader on any text, then the loaded form shown in an offscreen window: a resource
// either loads and shows within the screen's limits, or is refused and leaves nothing behind.
#include "qt/PeerFactory.h"
#include "vcl/ClassInfo.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include "Require.h"

#include <QCoreApplication>

#include <cstdlib>
#include <memory>

namespace shelltree {

namespace {

// A form with a field of each kind of control and a handler of each kind of event, so that a
// resource can bind them as a real form's does.
class TFuzzForm : public TForm {
public:
    explicit TFuzzForm(TComponent* owner) : TForm(owner) {}

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TButton* Button1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;

    void Notified(TObject*) {}
    void KeyPressed(TObject*, char& key) { key = 0; }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo info = [] {
            TClassInfo c("TFuzzForm", &TForm::StaticClassInfo());
            c.Field("Panel1", &TFuzzForm::Panel1, TPanel::StaticClassInfo())
                .Field("Label1", &TFuzzForm::Label1, TLabel::StaticClassInfo())
                .Field("Edit1", &TFuzzForm::Edit1, TEdit::StaticClassInfo())
                .Field("GroupBox1", &TFuzzForm::GroupBox1, TGroupBox::StaticClassInfo())
                .Field("CheckBox1", &TFuzzForm::CheckBox1, TCheckBox::StaticClassInfo())
                .Field("Button1", &TFuzzForm::Button1, TButton::StaticClassInfo())
                .Field("RadioGroup1", &TFuzzForm::RadioGroup1, TRadioGroup::StaticClassInfo())
                .Method("Notified", &TFuzzForm::Notified)
                .Method("KeyPressed", &TFuzzForm::KeyPressed);
            return c;
        }();
        return info;
    }
};

void CheckOnScreen(const TControl& control) {
    REQUIRE(control.Left() >= -MaxPosition - 1 && control.Left() <= MaxPosition);
    REQUIRE(control.Top() >= -MaxPosition - 1 && control.Top() <= MaxPosition);
    REQUIRE(control.Width() >= 0 && control.Width() <= MaxExtent);
    REQUIRE(control.Height() >= 0 && control.Height() <= MaxExtent);
    REQUIRE(std::abs(control.Font().Height()) <= TFont::MaxHeight);
    if (const auto* parent = dynamic_cast<const TWinControl*>(&control))
        for (int i = 0; i < parent->ControlCount(); ++i)
            CheckOnScreen(*parent->Controls(i));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    InstallPeerFactory(&QtPeerFactory());
    Application->Initialize();
    return 0;
}

} // namespace shelltree

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shelltree;
    auto form = std::make_unique<TFuzzForm>(nullptr);
    try {
        TReader::ReadRootComponent(*form, AsText(data, size));
    } catch (const EReadError& e) {
        REQUIRE(e.Line() >= 1);
        REQUIRE(form->ComponentCount() == 0 && form->ControlCount() == 0);
        REQUIRE(!form->Panel1 && !form->Label1 && !form->Edit1 && !form->GroupBox1 &&
                !form->CheckBox1 && !form->Button1 && !form->RadioGroup1);
        return 0;
    }
    CheckOnScreen(*form);
    form->Show();
    QCoreApplication::processEvents(); // lays out and paints
    form->Close();
    return 0;
}
