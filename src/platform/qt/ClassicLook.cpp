#include "qt/ClassicLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QTreeView>

namespace shelltree {

void SubstituteMissingFaces() {
    static const bool done = [] {
        const struct {
            const char* missing;
            const char* standIn;
        } faces[] = {{"MS Sans Serif", "Liberation Sans"}};
        for (const auto& face : faces)
            if (!QFontDatabase::hasFamily(face.missing))
                QFont::insertSubstitution(face.missing, face.standIn);
        return true;
    }();
    (void)done;
}

namespace {

class ClassicButtons : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 3;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

} // namespace

QStyle* ClassicButtonStyle() {
    static QPointer<QStyle> style; // made again for another application
    if (!style) {
        style = new ClassicButtons;
        style->setParent(qApp);
    }
    return style;
}

int TClassicGroupBox::CaptionHeight() const {
    return fontMetrics().height();
}

void TClassicGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An etched line: a dark one with a light one just inside.
    const QRect frame = rect().adjusted(0, FrameTop(), -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title().isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    const QSize text = fontMetrics().size(flags, title());
    const QRect caption = QRect(8, 0, text.width() + 4, CaptionHeight()).intersected(rect());
    painter.fillRect(caption, palette().color(QPalette::Window)); // breaks the line
    style()->drawItemText(&painter, caption, flags, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}

namespace {

// Every other pixel, on the pixels whose coordinates add up to an even number, so that the dots of
// the rows above and below and of the line across meet.
void DottedLine(QPainter& painter, QPoint from, QPoint to) {
    const QPoint step(from.x() == to.x() ? 0 : 1, from.x() == to.x() ? 1 : 0);
    for (QPoint p = from; p.x() <= to.x() && p.y() <= to.y(); p += step)
        if ((p.x() + p.y()) % 2 == 0)
            painter.drawPoint(p);
}

bool HasNextSibling(const QModelIndex& index) {
    return index.row() + 1 < index.model()->rowCount(index.parent());
}

} // namespace

void DrawClassicBranches(QPainter& painter, const QRect& rect, const QTreeView& view,
                         const QModelIndex& index) {
    const int step = view.indentation();
    const QPalette& palette = view.palette();
    const int middleY = rect.top() + rect.height() / 2;
    const int ownX = rect.right() + 1 - step + step / 2; // of the row's own column
    int middleX = ownX;
    painter.save();
    painter.setPen(palette.color(QPalette::Dark));
    // The row's own column: down from the parent (from the middle for the very first row), on to
    // the next sibling, and across to the row.
    const bool first = index.row() == 0 && !index.parent().isValid();
    DottedLine(painter, {middleX, first ? middleY : rect.top()},
               {middleX, HasNextSibling(index) ? rect.bottom() : middleY});
    DottedLine(painter, {middleX, middleY}, {rect.right(), middleY});
    // A column of each level above that goes on below this row.
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) {
        middleX -= step;
        if (HasNextSibling(above))
            DottedLine(painter, {middleX, rect.top()}, {middleX, rect.bottom()});
    }
    if (view.model()->hasChildren(index)) {
        const int x = ownX;
        const QRect box(x - 4, middleY - 4, 8, 8);
        painter.setBrush(palette.color(QPalette::Base));
        painter.drawRect(box);
        painter.setPen(palette.color(QPalette::Text));
        painter.drawLine(x - 2, middleY, x + 2, middleY);
        if (!view.isExpanded(index))
            painter.drawLine(x, middleY - 2, x, middleY + 2);
    }
    painter.restore();
}

} // namespace shelltree
