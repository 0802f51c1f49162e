#pragma once

#include <QString>
#include <optional>

namespace torvex106 {

// The waveform monitor's screen geometry in twips of the window, and the rules that tie the
// trigger marker and the zero arrows to the trigger position and the zero levels.

// Trigger position, in 1/256 of the record.
constexpr int kTrgPositionMin = 51;
constexpr int kTrgPositionSnapMax = 204; // the highest position a step or a drag reaches
constexpr int kTrgPositionMax = 205;     // 80 %, from the list or a typed value
constexpr int kTrgPositionDefault = 128;

// The analog pictures and the logic picture.
struct PictureGeometry {
    int left, top, width, height;
};
constexpr PictureGeometry kPictures[3]{
    {120, 360, 3735, 2235}, {120, 2760, 3735, 2235}, {120, 5160, 3735, 750}};
// The trigger strip above the velocity picture and the zero strips right of the analog pictures.
constexpr PictureGeometry kTriggerStrip{660, 90, 2700, 255};
constexpr PictureGeometry kZeroStrips[2]{{3840, 270, 300, 2430}, {3840, 2640, 300, 2430}};
constexpr int kMarkerSize = 255; // the trigger marker and the zero arrows are square
constexpr int kMarkerHalf = 128; // half of it, to the nearest integer

// The trigger position held within what the monitor sends (51 to 205).
int HoldTriggerPosition(int position);
// A step's result: to the nearest multiple of 8 (a remainder of 4 drops), then within 51 to 204.
int SnapTriggerPosition(int position);
// The trigger marker's left edge for a position.
double TriggerMarkerLeft(int position);
// The position in percent, to the nearest integer.
int TriggerPercent(int position);
// The position for a percentage, to the nearest integer.
int TriggerPositionFromPercent(double percent);
// The position where a dragged marker was dropped: within 51 to 204, not snapped.
int TriggerPositionFromMarker(double left);
// A drag of the marker to x (twips within the marker): its new left edge, or nothing where the
// pointer has left the strip.
std::optional<double> DraggedMarkerLeft(double left, double x);
// A typed trigger percentage: nothing for a text that is not a number; otherwise the number,
// rounded, gives the position, 20 % (51) and 80 % (205) at the ends.
std::optional<int> TypedTriggerPosition(const QString& text);

// A step's result for a zero level: to the nearest multiple of 5 (remainders 3 and 4 go up), then
// within 0 to 100.
int SnapZeroLevel(int level);
// The zero arrow's top edge for a level of a channel (0 velocity, 1 torque).
int ZeroArrowTop(int channel, int level);
// The level where a dragged arrow was dropped: within 0 to 100, not snapped.
int ZeroLevelFromArrow(int channel, double top);
// A drag of an arrow to y (twips within the arrow): its new top edge, or nothing where the
// pointer has left the picture.
std::optional<double> DraggedArrowTop(int channel, double top, double y);
// A typed zero level: nothing for a text that is not a number; otherwise the number, rounded and
// held within 0 to 100.
std::optional<int> TypedZeroLevel(const QString& text);
// Where value 0 of a channel lies in its picture, in twips from the picture's top: at the centre
// of the channel's zero arrow.
int ZeroLineTwips(int channel, double arrowTop);

} // namespace torvex106
