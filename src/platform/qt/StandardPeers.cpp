/*
 * Puts Qt widgets behind the forms and standard controls: each peer makes its widget in its
 * constructor, hands it to the base, and casts Widget() back to the concrete type when it needs
 * more than QWidget. Calls from a control go down to the widget with text turned by ToQString, and
 * what the user does comes back through the peer's On... callbacks, which may be unset and are
 * tested first. The signals chosen are those Qt sends for user actions, so setting a value from
 * the program is not reported back as input. Radio groups also place their own buttons and manage
 * their tab stop.
 */
#include "qt/StandardPeers.h"

#include "qt/ClassicLook.h"
#include "qt/QtText.h"

#include "vcl/Panel.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

namespace shelltree {

namespace {

class FormWidget : public QWidget {
public:
    // Runs while the peer's base is still being built, so it may store the reference but must not
    // call the peer.
    explicit FormWidget(TFormWindow& peer) : FPeer(peer) {}

protected:
    // The close is accepted before the callback runs, so the event is not touched after it; a form
    // cannot refuse the close here.
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (FPeer.OnClose)
            FPeer.OnClose();
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The size reported is the widget's own, without the frame allowance that SetBounds takes
        // off.
        if (FPeer.OnResized)
            FPeer.OnResized(event->size().width(), event->size().height());
    }

private:
    TFormWindow& FPeer;
};

class LineEdit : public QLineEdit {
public:
    LineEdit(TEditWindow& peer, QWidget* parent) : QLineEdit(parent), FPeer(peer) {}

protected:
    // Offers a typed ASCII character to OnKeyPress and acts on the character it returns: the same
    // one goes on to Qt, another replaces it. If 'a' comes back as 'A', the base never sees the
    // key and 'A' is inserted.
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        // Backspace and Return also arrive as one-character texts and so reach the callback. Keys
        // without text, non-ASCII input and Ctrl or Alt combinations go straight to Qt, which
        // keeps shortcuts working.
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
    TEditWindow& FPeer;
};

// Gives the horizontal part only; a caller that wants the text centred vertically adds that flag.
Qt::Alignment ToQt(TAlignment alignment) {
    switch (alignment) {
    case taLeftJustify:
        return Qt::AlignLeft;
    case taRightJustify:
        return Qt::AlignRight;
    default:
        return Qt::AlignHCenter;
    }
}

} // namespace

TFormWindow::TFormWindow(int frameWidth, int frameHeight)
    : TWidgetWindow(std::make_unique<FormWidget>(*this)), FFrameWidth(frameWidth),
      FFrameHeight(frameHeight) {}

void TFormWindow::SetBounds(int left, int top, int width, int height) {
    // Qt's geometry leaves out the window frame, while the width and height given include it: 320
    // wide with a frame of 8 makes a widget of 312. A size smaller than the frame becomes 0, not
    // negative.
    Widget()->setGeometry(left, top, std::max(width - FFrameWidth, 0),
                          std::max(height - FFrameHeight, 0));
}

void TFormWindow::SetText(const std::string& text) {
    Widget()->setWindowTitle(ToQString(text));
}

bool TFormWindow::Showing() const {
    return Widget()->isVisible();
}

TPanelWindow::TPanelWindow(QWidget* parent)
    : TWidgetWindow(std::make_unique<QFrame>(parent)),
      FCaption(new QLabel(Widget())) { // owned by the frame
    FCaption->setAlignment(Qt::AlignCenter);
    // At the bottom of the stacking order, so that controls placed on the panel cover the caption.
    FCaption->lower();
}

void TPanelWindow::SetBounds(int left, int top, int width, int height) {
    SetWidgetBounds(left, top, width, height);
    // Leaves 2 pixels free on each side for the frame: a panel 100 wide has a caption 96 wide.
    FCaption->setGeometry(2, 2, std::max(width - 4, 0), std::max(height - 4, 0));
}

void TPanelWindow::SetText(const std::string& text) {
    FCaption->setText(ToQString(text));
}

void TPanelWindow::SetRaised(bool raised, bool framed) {
    auto* frame = static_cast<QFrame*>(Widget());
    frame->setFrameShape(framed ? QFrame::Panel : QFrame::NoFrame);
    frame->setFrameShadow(raised ? QFrame::Raised : QFrame::Sunken);
}

void TPanelWindow::SetCaptionAlignment(TAlignment alignment) {
    FCaption->setAlignment(ToQt(alignment) | Qt::AlignVCenter);
}

TLabelWindow::TLabelWindow(QWidget* parent) : TWidgetWindow(std::make_unique<QLabel>(parent)) {}

void TLabelWindow::SetText(const std::string& text) {
    static_cast<QLabel*>(Widget())->setText(ToQString(text));
}

TLabelPeer::TExtent TLabelWindow::TextExtent(const std::string& text) const {
    // Measures in the widget's current font without changing the label's text; line breaks count,
    // so the height covers several lines.
    const QSize size = Widget()->fontMetrics().size(0, ToQString(text));
    return {size.width(), size.height()};
}

TEditWindow::TEditWindow(QWidget* parent)
    : TWidgetWindow(std::make_unique<LineEdit>(*this, parent)) {
    // Qt sends textEdited for the user's edits but not for setText, so SetText does not come back
    // through OnEdited.
    QObject::connect(Edit(), &QLineEdit::textEdited, [this](const QString& text) {
        if (OnEdited)
            OnEdited(FromQString(text));
    });
}

QLineEdit* TEditWindow::Edit() const {
    return static_cast<QLineEdit*>(Widget());
}

void TEditWindow::SetText(const std::string& text) {
    // Setting the same text again would move the cursor to the end and drop the undo history, as
    // when a control echoes what was just typed.
    if (FromQString(Edit()->text()) != text)
        Edit()->setText(ToQString(text));
}

TGroupBoxWindow::TGroupBoxWindow(QWidget* parent)
    : TWidgetWindow(std::make_unique<TClassicGroupBox>(parent)) {}

int TGroupBoxWindow::CaptionHeight() const {
    return static_cast<TClassicGroupBox*>(Widget())->CaptionHeight();
}

void TGroupBoxWindow::SetText(const std::string& text) {
    static_cast<QGroupBox*>(Widget())->setTitle(ToQString(text));
}

TCheckBoxWindow::TCheckBoxWindow(QWidget* parent)
    : TWidgetWindow(std::make_unique<QCheckBox>(parent)), FBox(static_cast<QCheckBox*>(Widget())) {
    FBox->setStyle(ClassicButtonStyle());
    // Sent for clicks but not for setChecked, unlike toggled, so SetChecked stays silent.
    QObject::connect(FBox, &QCheckBox::clicked, [this](bool checked) {
        if (OnClicked)
            OnClicked(checked);
    });
}

void TCheckBoxWindow::SetText(const std::string& text) {
    FBox->setText(ToQString(text));
}

void TCheckBoxWindow::SetChecked(bool checked) {
    FBox->setChecked(checked);
}

TButtonWindow::TButtonWindow(QWidget* parent)
    : TWidgetWindow(std::make_unique<QPushButton>(parent)) {
    QObject::connect(static_cast<QPushButton*>(Widget()), &QPushButton::clicked, [this] {
        if (OnClicked)
            OnClicked();
    });
}

void TButtonWindow::SetText(const std::string& text) {
    static_cast<QPushButton*>(Widget())->setText(ToQString(text));
}

TRadioGroupWindow::TRadioGroupWindow(QWidget* parent)
    : TWidgetWindow(std::make_unique<TClassicGroupBox>(parent)),
      FBox(static_cast<QGroupBox*>(Widget())) {}

void TRadioGroupWindow::SetBounds(int left, int top, int width, int height) {
    // The bounds go first, because LayOut reads the size of the box.
    SetWidgetBounds(left, top, width, height);
    LayOut();
}

void TRadioGroupWindow::SetText(const std::string& text) {
    FBox->setTitle(ToQString(text));
}

// Replaces all the buttons, so none is checked afterwards and pointers from Button are no longer
// valid.
void TRadioGroupWindow::SetItems(const std::vector<std::string>& items, int columns) {
    for (QRadioButton* button : FButtons)
        delete button;
    FButtons.clear();
    FColumns = std::max(columns, 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(ToQString(items[i]), FBox); // owned by the box
        button->setStyle(ClassicButtonStyle());
        button->setAutoExclusive(true);
        // The index is captured by value; it stays right because the list is only ever rebuilt
        // whole.
        QObject::connect(button, &QRadioButton::clicked, [this, i] {
            if (OnClicked)
                OnClicked(static_cast<int>(i));
        });
        // Also sent when the arrow keys or SetChecked move the mark, so the tab stop follows those
        // too.
        QObject::connect(button, &QRadioButton::toggled, [this](bool on) {
            if (on)
                KeepTabStopOnChecked();
        });
        // A child added to a box already on screen stays hidden until it is shown.
        button->show();
        FButtons.push_back(button);
    }
    // No button is checked yet, so no toggle has set the tab stop: the first button gets it here.
    KeepTabStopOnChecked();
    LayOut();
}

void TRadioGroupWindow::KeepTabStopOnChecked() {
    const auto checked = std::find_if(FButtons.begin(), FButtons.end(),
                                      [](const QRadioButton* b) { return b->isChecked(); });
    const QRadioButton* stop = checked != FButtons.end() ? *checked
                               : FButtons.empty()        ? nullptr
                                                         : FButtons.front();
    // StrongFocus takes Tab and clicks, ClickFocus clicks only, so the other buttons can still be
    // clicked.
    for (QRadioButton* button : FButtons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// An index that matches no button, such as -1, leaves the whole group unchecked.
void TRadioGroupWindow::SetChecked(int index) {
    for (std::size_t i = 0; i < FButtons.size(); ++i) {
        FButtons[i]->setAutoExclusive(false); // lets the last checked one go off too
        FButtons[i]->setChecked(static_cast<int>(i) == index);
        FButtons[i]->setAutoExclusive(true);
    }
    // Buttons going off do not move the tab stop by themselves; after -1 this returns it to the
    // first.
    KeepTabStopOnChecked();
}

// Items run down the columns, each column as wide as the others.
void TRadioGroupWindow::LayOut() {
    // Without items rows would be 0, and the division below would fail.
    if (FButtons.empty())
        return;
    const int count = static_cast<int>(FButtons.size());
    // Rounded up: 7 items in 3 columns take 3 rows. In a box of 200 by 110, a column is (200 - 16)
    // / 3 = 61 wide and a row (110 - 20) / 3 = 30 high, so item 4 is in column 1, row 1, at (69,
    // 46).
    const int rows = (count + FColumns - 1) / FColumns;
    const int top = 16, margin = 8;
    const int columnWidth = std::max((FBox->width() - 2 * margin) / FColumns, 1);
    const int rowHeight = std::max((FBox->height() - top - 4) / rows, 1);
    for (int i = 0; i < count; ++i)
        FButtons[i]->setGeometry(margin + (i / rows) * columnWidth, top + (i % rows) * rowHeight,
                                 columnWidth, rowHeight);
}

} // namespace shelltree
