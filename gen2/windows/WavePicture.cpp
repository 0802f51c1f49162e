/*
 * Paints the waveform monitor's traces and the small icons beside its lists. WavePicture does its
 * drawing once, in Draw, into an image that paintEvent merely copies to the screen. WaveIcon keeps
 * only a bitmap number and draws the symbol anew at each paint event.
 */
#include "gen2/windows/WavePicture.h"

#include "platform/WinUnits.h"

#include <QMouseEvent>
#include <QPainter>

namespace torvex2 {

namespace {

const QColor kPictureBack(0, 0, 0);

} // namespace

// The widget is fixed to the image's pixel size, so the copy at 0, 0 in paintEvent covers it
// exactly.
WavePicture::WavePicture(int widthTwips, int heightTwips, QWidget* parent)
    : QWidget(parent), image_(platform::TwipsToPixels(widthTwips), platform::TwipsToPixels(heightTwips),
                              QImage::Format_RGB32) {
    setFixedSize(image_.size());
    image_.fill(kPictureBack);
    setFocusPolicy(Qt::ClickFocus);
}

void WavePicture::Draw(const std::vector<TraceDrawing>& traces) {
    image_.fill(kPictureBack);
    QPainter painter(&image_);
    // A whole capture spans the picture's width; vertically a pixel is 15 twips.
    painter.scale(double(image_.width()) / kTraceWidthTwips, 1.0 / platform::kTwipsPerPixel);
    for (const TraceDrawing& trace : traces) {
        QPen pen(platform::WinColor(trace.colour));
        // A cosmetic pen keeps its width in pixels; otherwise it would shrink with the twip scale
        // set above.
        pen.setCosmetic(true);
        painter.setPen(pen);
        if (!trace.polyline.isEmpty()) painter.drawPolyline(trace.polyline);
        if (!trace.dots.isEmpty()) painter.drawPoints(trace.dots);
        if (!trace.lines.isEmpty()) painter.drawLines(trace.lines);
    }
    update();
}

void WavePicture::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, image_);
}

WaveIcon::WaveIcon(int firstBitmap, QWidget* parent) : QWidget(parent), bitmap_(firstBitmap) {
    setFixedSize(32, 24);
}

void WaveIcon::SetBitmap(int bitmap) {
    bitmap_ = bitmap;
    update();
}

void WaveIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const int w = width(), h = height(), mid = h / 2;
    // Numbers 110 to 119 are steps; all others are drawn as traces. With the height of 24, mid is
    // 12 and far is 3 for a positive edge, so 110 steps from y 12 to 3 and 111 from 3 back to 12.
    if (bitmap_ >= 110 && bitmap_ < 120) {
        // Entries: + rising, + falling, - rising, - falling; the level line is grey.
        const int edge = bitmap_ - 110;
        const bool positive = edge < 2;
        const bool rising = edge % 2 == 0;
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(0, mid, w, mid);
        const int far = positive ? 3 : h - 4;
        const int before = rising ? mid : far, after = rising ? far : mid;
        painter.setPen(QColor(255, 255, 64));
        painter.drawLine(2, before, w / 2, before);
        painter.drawLine(w / 2, before, w / 2, after);
        painter.drawLine(w / 2, after, w - 3, after);
    } else {
        // Only 120 adds the previous trace, drawn first so that the current one lies on top.
        const bool both = bitmap_ == 120;
        if (both) {
            painter.setPen(platform::WinColor(kPreviousTraceColour));
            painter.drawLine(2, mid + 4, w - 3, mid - 6);
        }
        painter.setPen(platform::WinColor(kCurrentTraceColour));
        painter.drawLine(2, mid + 2, w - 3, mid - 8);
    }
}

// A click counts on release, and only inside the icon, so dragging off it before letting go
// cancels it.
void WaveIcon::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

} // namespace torvex2
