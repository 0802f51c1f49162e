#pragma once

#include "gen2/windows/WaveDrawing.h"

#include <QImage>
#include <QWidget>
#include <vector>

namespace torvex2 {

// A drawing area of the waveform monitor. What is drawn goes into an image the widget keeps, so
// a picture that is covered, resized or shown again shows the same traces without a redraw.
// Drawing coordinates are twips: the width of a whole capture across, 15 twips per pixel down.
class WavePicture final : public QWidget {
    Q_OBJECT
public:
    WavePicture(int widthTwips, int heightTwips, QWidget* parent = nullptr);

    // Clears the picture and draws the traces in order.
    void Draw(const std::vector<TraceDrawing>& traces);
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

// The small pictures beside the edge and display lists: bitmap 110 + edge entry (a rising or
// falling step above or below zero) and 120 + display entry (two traces or one).
class WaveIcon final : public QWidget {
    Q_OBJECT
public:
    explicit WaveIcon(int firstBitmap, QWidget* parent = nullptr);
    void SetBitmap(int bitmap);
    int Bitmap() const { return bitmap_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int bitmap_;
};

} // namespace torvex2
