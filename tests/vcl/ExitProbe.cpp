// A whole program as an application writes one, for ApplicationExitTest: it shows a form with a
// tree view and an edit, and either runs the loop until the form closes itself ("run") or leaves
// the form to the end of the process ("norun"), or hides it and shows a second form whose window
// is closed first ("second"): the loop must then go on until the main form closes. It must end
// with status 0 in every mode.
#include "vcl/ClassInfo.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include "platform/Platform.h"
#include "shell/icons/SystemImageList.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace shelltree {

namespace {

bool secondFormMode = false;
bool loopOutlivedSecondForm = false;

// The second form's window closed as its close button does.
void CloseWindowOf(TForm* form) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == form->Caption().c_str())
            window->close();
}

class TProbeForm : public TForm {
public:
    explicit TProbeForm(TComponent* owner) : TForm(owner) {}
    TEdit* Edit1 = nullptr;

    void FormShow(TObject*) {
        auto* tree = new TCustomTreeView(this); // owned by the form
        tree->SetAlign(alClient);
        tree->SetParent(this);
        HIMAGELIST images = shell::SystemImageList(true);
        SendMessage(tree->Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL,
                    reinterpret_cast<LPARAM>(images));
        TTreeNode* root = tree->Items()->Add(nullptr, "root");
        root->SetImageIndex(shell::SystemIconIndex(images, {"folder", "folder"}));
        tree->Items()->AddChild(root, "child");
        root->Expand(false);
        tree->SetSelected(root->getFirstChild());
        if (!secondFormMode) {
            QTimer::singleShot(100, [this] { Close(); });
            return;
        }
        auto* other = new TForm(Application);
        other->SetCaption("second");
        other->Show();
        QTimer::singleShot(50, [this] { SetVisible(false); }); // Show ends by showing this form
        QTimer::singleShot(100, [other] { CloseWindowOf(other); });
        QTimer::singleShot(300, [this] {
            loopOutlivedSecondForm = true;
            Close();
        });
    }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo info = [] {
            TClassInfo c("TProbeForm", &TForm::StaticClassInfo());
            c.Field("Edit1", &TProbeForm::Edit1, TEdit::StaticClassInfo())
                .Method("FormShow", &TProbeForm::FormShow);
            return c;
        }();
        return info;
    }
};

TProbeForm* Form1 = nullptr;

} // namespace

} // namespace shelltree

int main(int argc, char** argv) {
    using namespace shelltree;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallPlatform();
    RegisterFormResource("TProbeForm", R"(object Form1: TProbeForm
  Width = 300
  Height = 200
  OnShow = FormShow
  object Edit1: TEdit
    Text = 'x'
  end
end)");
    const char* mode = argc > 1 ? argv[1] : "run";
    secondFormMode = std::strcmp(mode, "second") == 0;
    Application->Initialize();
    Application->CreateForm(Form1);
    if (std::strcmp(mode, "norun") == 0) {
        Form1->Show();
        QCoreApplication::processEvents();
        return 0; // the form is still there when the process ends
    }
    Application->Run();
    if (secondFormMode && !loopOutlivedSecondForm)
        return 4;
    return Form1 && Application->ComponentCount() == 0 ? 0 : 3;
}
