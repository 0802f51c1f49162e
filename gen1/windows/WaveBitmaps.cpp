/*
 * Paints small button pictures of 32 x 24 pixels on black, in the trace colours that the waveform
 * drawing uses. Coordinates grow downwards, so a smaller y is a higher signal.
 */
#include "gen1/windows/WaveBitmaps.h"

#include "gen1/windows/WaveDrawing.h"
#include "platform/WinUnits.h"

#include <QPainter>
#include <QPainterPath>

namespace torvex106 {

namespace {
constexpr int kWidth = 32;
constexpr int kHeight = 24;

QPixmap BlankBitmap() {
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::black);
    return pixmap;
}
} // namespace

// Edges 0 and 1 are positive, 2 and 3 negative; even ones rise and odd ones fall. Edge 3 is thus a
// falling step below zero.
QPixmap EdgeBitmap(int edge) {
    QPixmap pixmap = BlankBitmap();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const bool positive = edge < 2;
    const bool rising = edge % 2 == 0;
    // The zero level, and the trigger level above it (positive) or below it (negative).
    const double zero = kHeight / 2.0;
    // The zero line is at 12, the trigger level at 7 above it or 17 below it.
    const double level = positive ? 7 : kHeight - 7;
    p.setPen(QPen(QColor(0, 160, 0), 1, Qt::DotLine));
    p.drawLine(QPointF(2, zero), QPointF(kWidth - 2, zero));
    p.setPen(QPen(QColor(96, 160, 255), 1, Qt::DashLine));
    p.drawLine(QPointF(2, level), QPointF(kWidth - 2, level));
    // A step through the trigger level, in the direction of the edge.
    const double low = positive ? zero + 1 : kHeight - 2;
    // A positive step runs between 13 and 2 and crosses 7; a negative one runs between 22 and 11
    // and crosses 17.
    const double high = positive ? 2 : zero - 1;
    const double from = rising ? low : high;
    const double to = rising ? high : low;
    p.setPen(QPen(platform::WinColor(kCurrentTraceColour), 2));
    QPainterPath path;
    path.moveTo(3, from);
    path.lineTo(14, from);
    path.lineTo(18, to);
    path.lineTo(kWidth - 3, to);
    p.drawPath(path);
    return pixmap;
}

QPixmap WaveBitmap(int display) {
    QPixmap pixmap = BlankBitmap();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const auto wave = [&](std::uint32_t colour, double shift) {
        p.setPen(QPen(platform::WinColor(colour), 2));
        QPainterPath path;
        path.moveTo(2, 16 + shift);
        path.cubicTo(10, 0 + shift, 16, 26 + shift, kWidth - 2, 8 + shift);
        p.drawPath(path);
    };
    // The previous trace goes first so that the current one lies on top where they cross. The
    // shifts of 3 and -1 keep the two curves 4 pixels apart.
    if (display == 0) wave(kPreviousTraceColour, 3);
    wave(kCurrentTraceColour, -1);
    return pixmap;
}

} // namespace torvex106
