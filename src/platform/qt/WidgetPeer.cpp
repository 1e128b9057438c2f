#include "qt/WidgetPeer.h"

#include "vcl/Graphics.h"

#include <QFont>

TWidgetPeer::TWidgetPeer(std::unique_ptr<QWidget> widget) : FWidget(std::move(widget)) {}

TWidgetPeer::~TWidgetPeer() = default;

void TWidgetPeer::SetBounds(int left, int top, int width, int height) {
    FWidget->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

void TWidgetPeer::SetText(const std::string&) {}

void TWidgetPeer::SetVisible(bool visible) {
    FWidget->setVisible(visible);
}

void TWidgetPeer::SetFont(const TFont& font) {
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
    FWidget->setFont(qfont);
}

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) {
    return text.toUtf8().toStdString();
}
