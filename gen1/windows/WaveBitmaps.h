#pragma once

#include <QPixmap>

namespace torvex106 {

// The button bitmaps of the waveform monitor: the trigger edges "+ Up", "+ Down", "- Up",
// "- Down" (bitmaps 110 to 113) and the wave displays "Now+Prev", "Now" (120, 121).
QPixmap EdgeBitmap(int edge);
QPixmap WaveBitmap(int display);

} // namespace torvex106
