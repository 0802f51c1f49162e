/*
 * Paints one waveform picture: a black background, a dotted grid in a solid frame, and the
 * polylines collected since the last clear. Draw and Cls only change the stored paths and request
 * a repaint; paintEvent rebuilds everything from them, so a resize rescales the traces without new
 * data.
 */
#include "gen1/windows/WavePicture.h"

#include "gen1/protocol/WaveGeometry.h"
#include "platform/WinUnits.h"

#include <QPainter>

namespace torvex106 {

namespace {
constexpr int kTimeDivisions = 10;
}

WavePicture::WavePicture(QWidget* parent, int heightTwips, int divisions)
    : QWidget(parent), heightTwips_(heightTwips), divisions_(divisions) {
    setFocusPolicy(Qt::ClickFocus);
}

void WavePicture::Cls() {
    paths_.clear();
    update();
}

void WavePicture::Draw(const std::vector<TracePath>& paths) {
    // Appended, not replaced: traces add up until Cls, and later ones are painted over earlier
    // ones.
    paths_.insert(paths_.end(), paths.begin(), paths.end());
    update();
}

void WavePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const double w = width() - 1;
    const double h = height() - 1;
    painter.setPen(QPen(QColor(0, 96, 0), 0, Qt::DotLine));
    for (int i = 1; i < kTimeDivisions; ++i)
        painter.drawLine(QPointF(w * i / kTimeDivisions, 0), QPointF(w * i / kTimeDivisions, h));
    for (int i = 1; i < divisions_; ++i)
        painter.drawLine(QPointF(0, h * i / divisions_), QPointF(w, h * i / divisions_));
    painter.setPen(QPen(QColor(0, 160, 0), 0));
    painter.drawRect(QRectF(0, 0, w, h));
    painter.setClipRect(rect());
    const double xScale = double(width()) / WaveMonCapture::kSamples;
    // A point at y = heightTwips_ / 2 lands halfway down the widget, whatever its size in pixels.
    const double yScale = double(height()) / heightTwips_;
    for (const TracePath& path : paths_) {
        painter.setPen(QPen(platform::WinColor(path.colour), 0));
        QPolygonF scaled;
        scaled.reserve(path.points.size());
        for (const QPointF& p : path.points)
            scaled << QPointF(p.x() * xScale, p.y() * yScale);
        painter.drawPolyline(scaled);
    }
}

} // namespace torvex106
