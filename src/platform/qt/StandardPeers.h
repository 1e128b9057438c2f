// The Qt windows of the forms and standard controls.
#pragma once

#include "qt/WidgetPeer.h"

#include "vcl/StandardPeers.h"

#include <string>
#include <vector>

// Declared only, so that including this header does not pull in the Qt widget headers; the casts
// to these types are in the source file.
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace shelltree {

class TFormWindow : public TWidgetWindow<TFormPeer> {
public:
    TFormWindow(int frameWidth, int frameHeight);
    void SetBounds(int left, int top, int width, int height) override;
    void SetText(const std::string& text) override;
    bool Showing() const override;

private:
    // Taken off the width and height given to SetBounds, as Qt sizes a window without its frame.
    int FFrameWidth, FFrameHeight;
};

// A frame with a label inside it for the caption, as QFrame draws no text itself.
class TPanelWindow : public TWidgetWindow<TPanelPeer> {
public:
    explicit TPanelWindow(QWidget* parent);
    void SetBounds(int left, int top, int width, int height) override;
    void SetText(const std::string& text) override;
    void SetRaised(bool raised, bool framed) override;
    void SetCaptionAlignment(TAlignment alignment) override;

private:
    QLabel* FCaption; // a child of the frame
};

class TLabelWindow : public TWidgetWindow<TLabelPeer> {
public:
    explicit TLabelWindow(QWidget* parent);
    void SetText(const std::string& text) override;
    TExtent TextExtent(const std::string& text) const override;
};

class TEditWindow : public TWidgetWindow<TEditPeer> {
public:
    explicit TEditWindow(QWidget* parent);
    void SetText(const std::string& text) override;
    // The widget itself, still owned by this peer: not to be deleted by the caller.
    QLineEdit* Edit() const;
};

class TGroupBoxWindow : public TWidgetWindow<TGroupBoxPeer> {
public:
    explicit TGroupBoxWindow(QWidget* parent);
    void SetText(const std::string& text) override;
    int CaptionHeight() const override;
};

class TCheckBoxWindow : public TWidgetWindow<TCheckBoxPeer> {
public:
    explicit TCheckBoxWindow(QWidget* parent);
    void SetText(const std::string& text) override;
    void SetChecked(bool checked) override;

private:
    // The same object as Widget(), kept under its own type to save the casts.
    QCheckBox* FBox;
};

class TButtonWindow : public TWidgetWindow<TButtonPeer> {
public:
    explicit TButtonWindow(QWidget* parent);
    void SetText(const std::string& text) override;
};

class TRadioGroupWindow : public TWidgetWindow<TRadioGroupPeer> {
public:
    explicit TRadioGroupWindow(QWidget* parent);
    void SetBounds(int left, int top, int width, int height) override;
    void SetText(const std::string& text) override;
    // Drops the old buttons and the checked state; SetChecked must follow if an item is to be
    // checked.
    void SetItems(const std::vector<std::string>& items, int columns) override;
    void SetChecked(int index) override;
    // Throws std::out_of_range for an index outside the items; the pointer lasts until the next
    // SetItems.
    QRadioButton* Button(int index) const { return FButtons.at(index); }

private:
    // To be run after a change of the box's size or of the items, as nothing else places the
    // buttons.
    void LayOut();
    // Tab stops at the checked item only (the first while none is), as in a classic dialog; the
    // arrow keys move among the items.
    void KeepTabStopOnChecked();

    QGroupBox* FBox;
    // In item order: the position here is the index OnClicked reports and SetChecked takes.
    std::vector<QRadioButton*> FButtons; // children of the box
    // At least 1, which SetItems ensures, because LayOut divides by it.
    int FColumns = 1;
};

} // namespace shelltree
