#pragma once

#include "gen1/windows/WaveDrawing.h"

#include <QWidget>
#include <vector>

namespace torvex106 {

// One picture of the waveform monitor: a graticule background and the traces drawn on it. The
// traces are kept in the picture's own scale (x 0 to 250 over the width, y in twips from the top).
class WavePicture : public QWidget {
public:
    // `divisions` horizontal graticule lines split the height.
    WavePicture(QWidget* parent, int heightTwips, int divisions);

    // Removes the drawn traces; the graticule stays.
    void Cls();
    void Draw(const std::vector<TracePath>& paths);
    const std::vector<TracePath>& Paths() const { return paths_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int heightTwips_;
    int divisions_;
    std::vector<TracePath> paths_;
};

} // namespace torvex106
