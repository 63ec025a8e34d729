/*
 * Paints a group box by drawing the same outline twice, dark and then light, and sets the caption
 * into a gap in the top line.
 */
#include "qt/GroupBox.h"

#include <QPainter>

namespace {
constexpr int CaptionLeft = 8;
constexpr int CaptionPadding = 2;
} // namespace

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int top = metrics.height() / 2;
    // Two less than the size, so that the light pass, one pixel further, still lands inside: at
    // width 100 the lines are at 98 and 99.
    const int right = width() - 2;
    const int bottom = height() - 2;
    const int textWidth = title().isEmpty() ? 0 : metrics.horizontalAdvance(title());
    const int gapLeft = CaptionLeft - CaptionPadding;
    const int gapRight = CaptionLeft + textWidth + CaptionPadding;
    // The etched line: a dark line with a light one just below and right of it.
    const QColor colors[] = {palette().color(QPalette::Dark), palette().color(QPalette::Light)};
    for (int offset = 0; offset < 2; ++offset) {
        painter.setPen(colors[offset]);
        const int t = top + offset;
        const int l = offset;
        const int r = right + offset;
        const int b = bottom + offset;
        // Without a caption the gap would still run from 6 to 10, so the line is drawn whole.
        if (textWidth > 0) {
            painter.drawLine(l, t, gapLeft, t);
            painter.drawLine(gapRight, t, r, t);
        } else {
            painter.drawLine(l, t, r, t);
        }
        painter.drawLine(l, t, l, b);
        painter.drawLine(l, b, r, b);
        painter.drawLine(r, t, r, b);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(CaptionLeft, 0, textWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}
