/*
 * Converts between trigger or zero positions and the twip coordinates of the marker and arrows,
 * for placing, clicking and dragging. Nothing is stored here: the caller holds the position and
 * the current edge. One position step is 75 twips in both directions, and results of clicks and
 * drops come back unclamped.
 */
#include "gen2/protocol/WaveMarkers.h"

#include "platform/NumberText.h"

#include <algorithm>

namespace torvex2::wave_markers {

namespace {

constexpr int kStep = 75;
constexpr int kMiddlePosition = 15;
constexpr int kMiddleMarkerLeft = 1995;
constexpr int kZeroArrowBase = 1380;
constexpr int kZeroDropBase = 1350;
constexpr int kChannelSpacing = 2400;
constexpr int kSlack = 15;

int Half(int size) {
    return int(platform::RoundHalfEven(size / 2.0));
}

int Rounded(double value) {
    return int(platform::RoundHalfEven(value));
}

// The next value of the given parity (1 odd, 0 even) beyond `value` in direction `up`.
int NextOfParity(int value, bool up, int parity) {
    // The remainder of a negative odd number is -1 in C++; adding 2 and reducing again makes it 1,
    // so -3 counts as odd.
    const bool hasParity = ((value % 2) + 2) % 2 == parity;
    const int step = hasParity ? 2 : 1;
    return up ? value + step : value - step;
}

} // namespace

int ClampTriggerPosition(int position) {
    return std::clamp(position, 0, 30);
}

int ClampZeroPosition(int zeroPos) {
    return std::clamp(zeroPos, -15, 15);
}

int TriggerMarkerLeft(int position) {
    // Position 0 gives 870 and position 30 gives 3120.
    return (ClampTriggerPosition(position) - kMiddlePosition) * kStep + kMiddleMarkerLeft;
}

int TriggerPositionAfterStripClick(int position, int x) {
    const int markerOnStrip = TriggerMarkerLeft(position) - kTriggerStripLeft;
    return NextOfParity(position, x >= markerOnStrip, 1);
}

std::optional<int> DraggedMarkerLeft(int left, int x) {
    const int half = Half(kMarkerWidth);
    // With a half width of 128, the pointer is accepted from 993 to 3248 in window twips, slack
    // included.
    if (left + x + kSlack < half + 880 || left + x - kSlack > half + 3105) return std::nullopt;
    return left + x - half;
}

int TriggerPositionAtMarker(int left) {
    return Rounded(double(left - kMiddleMarkerLeft) / kStep + kMiddlePosition);
}

int ZeroArrowTop(int channel, int zeroPos) {
    return channel * kChannelSpacing + kZeroArrowBase + ClampZeroPosition(zeroPos) * kStep;
}

int ZeroPositionAfterStripClick(int channel, int zeroPos, int y) {
    // A larger zero position lies further down, so a click at or below the arrow's top edge raises
    // it.
    const int arrowOnStrip = ZeroArrowTop(channel, zeroPos) - kZeroStripTop[channel];
    return NextOfParity(zeroPos, y >= arrowOnStrip, 0);
}

std::optional<int> DraggedArrowTop(int channel, int top, int y) {
    const int half = Half(kArrowHeight);
    const int pictureTop = kPictureTop[channel];
    const int pictureBottom = pictureTop + kPictureHeight[channel];
    if (top + y + kSlack < pictureTop || top + y - kSlack > pictureBottom) return std::nullopt;
    return top + y - half;
}

int ZeroPositionAtArrow(int channel, int top) {
    // Position 2 of channel 0 is placed at 1530 and reads back as 180 / 75 = 2.4, which rounds to
    // 2.
    return Rounded(double(top - (channel * kChannelSpacing + kZeroDropBase)) / kStep);
}

int ZeroLineY(int channel, int arrowTop) {
    return Rounded(arrowTop - kPictureTop[channel] + kArrowHeight / 2.0);
}

} // namespace torvex2::wave_markers
