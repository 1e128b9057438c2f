#include "qt/WidgetPeer.h"

#include "qt/ClassicLook.h"
#include "qt/PathMarksFont.h"
#include "qt/QtText.h"

#include "vcl/Graphics.h"

#include <QFont>

namespace shelltree {

TPeerWidget::TPeerWidget(std::unique_ptr<QWidget> widget) : FWidget(std::move(widget)) {}

TPeerWidget::~TPeerWidget() = default;

void TPeerWidget::SetWidgetBounds(int left, int top, int width, int height) {
    FWidget->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

void TPeerWidget::SetWidgetVisible(bool visible) {
    FWidget->setVisible(visible);
}

void TPeerWidget::SetWidgetFont(const TFont& font) {
    SubstituteMissingFaces();
    QFont qfont = FWidget->font();
    qfont.setFamily(ToQString(font.Name()));
    if (font.Height() < 0)
        qfont.setPixelSize(-font.Height());
    else if (font.Height() > 0)
        qfont.setPixelSize(font.Height() * 3 / 4); // a cell height holds some leading
    qfont.setBold(font.Style().Contains(fsBold));
    qfont.setItalic(font.Style().Contains(fsItalic));
    qfont.setUnderline(font.Style().Contains(fsUnderline));
    qfont.setStrikeOut(font.Style().Contains(fsStrikeOut));
    // Paths show "\" and ":" inside names as the tree does, through their stand-ins' own font.
    qfont.setFamilies(FamiliesWithPathMarks(qfont));
    FWidget->setFont(qfont);
}

// Every peer is made by this layer's factories, so every peer is a TPeerWidget.
QWidget* WidgetOf(const TWidgetPeer* peer) {
    const auto* window = dynamic_cast<const TPeerWidget*>(peer);
    return window ? window->Widget() : nullptr;
}

} // namespace shelltree
