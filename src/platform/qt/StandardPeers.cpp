#include "qt/StandardPeers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class FormWidget : public QWidget {
public:
    explicit FormWidget(TFormPeer& peer) : FPeer(peer) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (FPeer.OnClose)
            FPeer.OnClose();
    }

private:
    TFormPeer& FPeer;
};

class LineEdit : public QLineEdit {
public:
    LineEdit(TEditPeer& peer, QWidget* parent) : QLineEdit(parent), FPeer(peer) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        const bool character = text.size() == 1 && text[0].unicode() < 0x80 &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!character || !FPeer.OnKeyPress)
            return QLineEdit::keyPressEvent(event);
        const char typed = static_cast<char>(text[0].unicode());
        const char key = FPeer.OnKeyPress(typed);
        if (key == typed)
            QLineEdit::keyPressEvent(event);
        else if (key == '\b')
            backspace();
        else if (static_cast<unsigned char>(key) >= 0x20)
            insert(QString(QChar(key)));
        // 0 and other control characters are swallowed
    }

private:
    TEditPeer& FPeer;
};

} // namespace

TFormPeer::TFormPeer(int frameWidth, int frameHeight)
    : TWidgetPeer(std::make_unique<FormWidget>(*this)), FFrameWidth(frameWidth),
      FFrameHeight(frameHeight) {}

void TFormPeer::SetBounds(int left, int top, int width, int height) {
    Widget()->setGeometry(left, top, std::max(width - FFrameWidth, 0),
                          std::max(height - FFrameHeight, 0));
}

void TFormPeer::SetText(const std::string& text) {
    Widget()->setWindowTitle(ToQString(text));
}

TPanelPeer::TPanelPeer(QWidget* parent)
    : TWidgetPeer(std::make_unique<QFrame>(parent)),
      FCaption(new QLabel(Widget())) { // owned by the frame
    FCaption->setAlignment(Qt::AlignCenter);
    FCaption->lower();
}

void TPanelPeer::SetBounds(int left, int top, int width, int height) {
    TWidgetPeer::SetBounds(left, top, width, height);
    FCaption->setGeometry(2, 2, std::max(width - 4, 0), std::max(height - 4, 0));
}

void TPanelPeer::SetText(const std::string& text) {
    FCaption->setText(ToQString(text));
}

void TPanelPeer::SetRaised(bool raised, bool framed) {
    auto* frame = static_cast<QFrame*>(Widget());
    frame->setFrameShape(framed ? QFrame::Panel : QFrame::NoFrame);
    frame->setFrameShadow(raised ? QFrame::Raised : QFrame::Sunken);
}

void TPanelPeer::SetCaptionAlignment(Qt::Alignment alignment) {
    FCaption->setAlignment(alignment | Qt::AlignVCenter);
}

TLabelPeer::TLabelPeer(QWidget* parent) : TWidgetPeer(std::make_unique<QLabel>(parent)) {}

void TLabelPeer::SetText(const std::string& text) {
    static_cast<QLabel*>(Widget())->setText(ToQString(text));
}

TEditPeer::TEditPeer(QWidget* parent) : TWidgetPeer(std::make_unique<LineEdit>(*this, parent)) {
    QObject::connect(Edit(), &QLineEdit::textEdited, [this](const QString& text) {
        if (OnEdited)
            OnEdited(FromQString(text));
    });
}

QLineEdit* TEditPeer::Edit() const {
    return static_cast<QLineEdit*>(Widget());
}

void TEditPeer::SetText(const std::string& text) {
    if (FromQString(Edit()->text()) != text)
        Edit()->setText(ToQString(text));
}

TGroupBoxPeer::TGroupBoxPeer(QWidget* parent) : TWidgetPeer(std::make_unique<QGroupBox>(parent)) {}

void TGroupBoxPeer::SetText(const std::string& text) {
    static_cast<QGroupBox*>(Widget())->setTitle(ToQString(text));
}

TCheckBoxPeer::TCheckBoxPeer(QWidget* parent)
    : TWidgetPeer(std::make_unique<QCheckBox>(parent)), FBox(static_cast<QCheckBox*>(Widget())) {
    QObject::connect(FBox, &QCheckBox::clicked, [this](bool checked) {
        if (OnClicked)
            OnClicked(checked);
    });
}

void TCheckBoxPeer::SetText(const std::string& text) {
    FBox->setText(ToQString(text));
}

void TCheckBoxPeer::SetChecked(bool checked) {
    FBox->setChecked(checked);
}

TButtonPeer::TButtonPeer(QWidget* parent) : TWidgetPeer(std::make_unique<QPushButton>(parent)) {
    QObject::connect(static_cast<QPushButton*>(Widget()), &QPushButton::clicked, [this] {
        if (OnClicked)
            OnClicked();
    });
}

void TButtonPeer::SetText(const std::string& text) {
    static_cast<QPushButton*>(Widget())->setText(ToQString(text));
}

TRadioGroupPeer::TRadioGroupPeer(QWidget* parent)
    : TWidgetPeer(std::make_unique<QGroupBox>(parent)), FBox(static_cast<QGroupBox*>(Widget())) {}

void TRadioGroupPeer::SetBounds(int left, int top, int width, int height) {
    TWidgetPeer::SetBounds(left, top, width, height);
    LayOut();
}

void TRadioGroupPeer::SetText(const std::string& text) {
    FBox->setTitle(ToQString(text));
}

void TRadioGroupPeer::SetItems(const std::vector<std::string>& items, int columns) {
    for (QRadioButton* button : FButtons)
        delete button;
    FButtons.clear();
    FColumns = std::max(columns, 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(ToQString(items[i]), FBox); // owned by the box
        button->setAutoExclusive(true);
        QObject::connect(button, &QRadioButton::clicked, [this, i] {
            if (OnClicked)
                OnClicked(static_cast<int>(i));
        });
        button->show();
        FButtons.push_back(button);
    }
    LayOut();
}

void TRadioGroupPeer::SetChecked(int index) {
    for (std::size_t i = 0; i < FButtons.size(); ++i) {
        FButtons[i]->setAutoExclusive(false); // lets the last checked one go off too
        FButtons[i]->setChecked(static_cast<int>(i) == index);
        FButtons[i]->setAutoExclusive(true);
    }
}

// Items run down the columns, each column as wide as the others.
void TRadioGroupPeer::LayOut() {
    if (FButtons.empty())
        return;
    const int count = static_cast<int>(FButtons.size());
    const int rows = (count + FColumns - 1) / FColumns;
    const int top = 16, margin = 8;
    const int columnWidth = std::max((FBox->width() - 2 * margin) / FColumns, 1);
    const int rowHeight = std::max((FBox->height() - top - 4) / rows, 1);
    for (int i = 0; i < count; ++i)
        FButtons[i]->setGeometry(margin + (i / rows) * columnWidth, top + (i % rows) * rowHeight,
                                 columnWidth, rowHeight);
}
