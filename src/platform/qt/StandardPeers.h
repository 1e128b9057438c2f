// The windows of the forms and standard controls. Each peer mirrors what its control tells it
// and reports the user's actions through its callbacks; none knows the controls.
#pragma once

#include "qt/WidgetPeer.h"

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A top-level window; its bounds include a frame of the given size around the client area.
class TFormPeer : public TWidgetPeer {
public:
    TFormPeer(int frameWidth, int frameHeight);
    void SetBounds(int left, int top, int width, int height) override;
    void SetText(const std::string& text) override;

    std::function<void()> OnClose; // the user closes the window

private:
    int FFrameWidth, FFrameHeight;
};

// A panel: a frame with its caption inside.
class TPanelPeer : public TWidgetPeer {
public:
    explicit TPanelPeer(QWidget* parent);
    void SetBounds(int left, int top, int width, int height) override;
    void SetText(const std::string& text) override;
    void SetRaised(bool raised, bool framed);
    void SetCaptionAlignment(Qt::Alignment alignment);

private:
    QLabel* FCaption; // a child of the frame
};

class TLabelPeer : public TWidgetPeer {
public:
    explicit TLabelPeer(QWidget* parent);
    void SetText(const std::string& text) override;
};

class TEditPeer : public TWidgetPeer {
public:
    explicit TEditPeer(QWidget* parent);
    void SetText(const std::string& text) override;
    QLineEdit* Edit() const;

    // Given a typed character key, answers the key the edit gets (0: none).
    std::function<char(char)> OnKeyPress;
    std::function<void(const std::string&)> OnEdited; // the user changed the text
};

class TGroupBoxPeer : public TWidgetPeer {
public:
    explicit TGroupBoxPeer(QWidget* parent);
    void SetText(const std::string& text) override;
};

class TCheckBoxPeer : public TWidgetPeer {
public:
    explicit TCheckBoxPeer(QWidget* parent);
    void SetText(const std::string& text) override;
    void SetChecked(bool checked);

    std::function<void(bool)> OnClicked; // the user toggled the box

private:
    QCheckBox* FBox;
};

class TButtonPeer : public TWidgetPeer {
public:
    explicit TButtonPeer(QWidget* parent);
    void SetText(const std::string& text) override;

    std::function<void()> OnClicked;
};

class TRadioGroupPeer : public TWidgetPeer {
public:
    explicit TRadioGroupPeer(QWidget* parent);
    void SetBounds(int left, int top, int width, int height) override;
    void SetText(const std::string& text) override;
    void SetItems(const std::vector<std::string>& items, int columns);
    void SetChecked(int index); // -1: none
    QRadioButton* Button(int index) const { return FButtons.at(index); }

    std::function<void(int)> OnClicked; // the user chose the item

private:
    void LayOut();

    QGroupBox* FBox;
    std::vector<QRadioButton*> FButtons; // children of the box
    int FColumns = 1;
};
