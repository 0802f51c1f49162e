#pragma once

#include <optional>

namespace torvex2 {

// Geometry of the waveform monitor's trigger marker and zero arrows, in twips relative to the
// window. The marker slides over a strip above the pictures; each channel's arrow over a strip
// beside its picture.
namespace wave_markers {

inline constexpr int kMarkerWidth = 255; // the trigger marker "▼"
inline constexpr int kArrowHeight = 255; // a zero arrow "←"
inline constexpr int kTriggerStripLeft = 780;
inline constexpr int kTriggerStripWidth = 2700;
inline constexpr int kZeroStripHeight = 2430;
inline constexpr int kZeroStripTop[2] = {300, 2670};
inline constexpr int kPictureLeft = kTriggerStripLeft;
inline constexpr int kPictureWidth = kTriggerStripWidth;
inline constexpr int kPictureTop[3] = {300, 2700, 5160};
inline constexpr int kPictureHeight[3] = {2430, 2430, 750};

int ClampTriggerPosition(int position);
int ClampZeroPosition(int zeroPos);

// Left edge of the marker for a trigger position (clamped to 0..30).
int TriggerMarkerLeft(int position);
// A click on the strip at `x` (relative to the strip) moves the position to the next odd value on
// that side of the marker; the result is not yet clamped.
int TriggerPositionAfterStripClick(int position, int x);
// The marker's new left edge while dragged with the pointer at `x` (relative to the marker), or
// nothing when that would carry it past the ends of the strip.
std::optional<int> DraggedMarkerLeft(int left, int x);
// The position a marker dropped at `left` stands for, halves to even.
int TriggerPositionAtMarker(int left);

// Top edge of channel `channel`'s arrow for a zero position (clamped to -15..15).
int ZeroArrowTop(int channel, int zeroPos);
// A click on the channel's strip at `y` (relative to the strip) moves the zero position to the
// next even value on that side of the arrow; the result is not yet clamped.
int ZeroPositionAfterStripClick(int channel, int zeroPos, int y);
// The arrow's new top while dragged with the pointer at `y` (relative to the arrow), or nothing
// when that would carry it past its picture.
std::optional<int> DraggedArrowTop(int channel, int top, int y);
// The zero position an arrow dropped at `top` stands for, halves to even. It reads 30 twips
// higher than it places, so an arrow dropped where it was placed keeps its value.
int ZeroPositionAtArrow(int channel, int top);
// The zero line of a channel in its picture: the arrow's centre.
int ZeroLineY(int channel, int arrowTop);

} // namespace wave_markers

} // namespace torvex2
