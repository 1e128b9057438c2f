#include "qt/ClassicLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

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

} // namespace shelltree
