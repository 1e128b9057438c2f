// The look of a classic dialog on the Qt widgets: its dialog font where the system lacks it,
// check and radio boxes of its size, group frames with the caption on the frame's line, trees with
// dotted lines and boxes of "+" and "-".
#pragma once

#include <QGroupBox>

class QModelIndex;
class QPainter;
class QStyle;
class QTreeView;

namespace shelltree {

// Lets the faces that form resources name but the system lacks resolve to an installed face of
// close metrics, so that the stored widths hold their captions. Once per process.
void SubstituteMissingFaces();

// For check boxes and radio buttons: a 13-pixel indicator and the caption 3 pixels after it.
// Owned by the application.
QStyle* ClassicButtonStyle();

// A group box whose frame line runs through the middle of its caption; its children's stored
// offsets lie inside the frame.
class TClassicGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

    int CaptionHeight() const; // the height of a line in the box's font
    int FrameTop() const { return CaptionHeight() / 2; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The branches of one row of a classic tree, in rect (the row's indentation, a column per level):
// dotted lines from each parent down to its last child, one across to the row, and a box with
// "+" (closed) or "-" (open) where the row has an expand button.
void DrawClassicBranches(QPainter& painter, const QRect& rect, const QTreeView& view,
                         const QModelIndex& index);

} // namespace shelltree
