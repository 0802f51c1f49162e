/*
 * Converts the trigger position and the zero levels to marker places on the screen and back. A
 * drag yields a new marker edge, and a drop turns that edge into a value held within its range.
 * The functions work from their arguments and constants alone, so nothing is kept between calls.
 */
#include "gen1/protocol/WaveGeometry.h"

#include "platform/NumberText.h"

#include <algorithm>

namespace torvex106 {

namespace {
constexpr float kTwipsPerPosition = 14.7f;
constexpr double kTwipsPerPercent = 22.5;
constexpr int kZeroArrowBase = 2475; // the velocity arrow's top at level 0
constexpr int kZeroArrowChannelStep = 2400;

int Nearest(double value) {
    return int(platform::RoundHalfEven(value));
}

// A typed number, rounded; nothing for a text that is not a number.
std::optional<int> TypedNumber(const QString& text) {
    if (!platform::IsNumeric(text)) return std::nullopt;
    return platform::SaturateToInt32(platform::ParseLeadingNumber(text));
}
} // namespace

int HoldTriggerPosition(int position) {
    return std::clamp(position, kTrgPositionMin, kTrgPositionMax);
}

int SnapTriggerPosition(int position) {
    // 132 has remainder 4 and drops to 128, while 133 rises to 136. 205 goes to 208 and is then
    // held at 204, which is not a multiple of 8.
    const int r = position % 8;
    const int snapped = r < 5 ? position - r : position + 8 - r;
    return std::clamp(snapped, kTrgPositionMin, kTrgPositionSnapMax);
}

double TriggerMarkerLeft(int position) {
    return double(10.0f + kTwipsPerPosition * float(position));
}

int TriggerPercent(int position) {
    return Nearest(position * 100.0 / 256.0);
}

int TriggerPositionFromPercent(double percent) {
    return Nearest(percent * 256.0 / 100.0);
}

int TriggerPositionFromMarker(double left) {
    return std::clamp(Nearest((left - 10.0) / double(kTwipsPerPosition)), kTrgPositionMin,
                      kTrgPositionSnapMax);
}

std::optional<double> DraggedMarkerLeft(double left, double x) {
    const double lowest = kTriggerStrip.left + 100;   // 760
    const double highest = kTriggerStrip.left + 2325; // 2985
    // left + x is the pointer's place. With 15 twips of slack on either side it may lie from 873
    // to 3128.
    if (left + x + 15 < kMarkerHalf + lowest || left + x - 15 > kMarkerHalf + highest) return std::nullopt;
    return left + x - kMarkerHalf;
}

std::optional<int> TypedTriggerPosition(const QString& text) {
    const auto percent = TypedNumber(text);
    if (!percent) return std::nullopt;
    // Only numbers outside 20 to 80 need a limit: 20 itself gives 51.2, rounded to 51, and 80
    // gives 204.8, rounded to 205.
    if (*percent < 20) return kTrgPositionMin;
    if (*percent > 80) return kTrgPositionMax;
    return TriggerPositionFromPercent(*percent);
}

int SnapZeroLevel(int level) {
    const int r = level % 5;
    const int snapped = r < 3 ? level - r : level + 5 - r;
    return std::clamp(snapped, 0, 100);
}

int ZeroArrowTop(int channel, int level) {
    // Higher levels lie further up: level 50 gives 2475 - 1125 = 1350 for velocity and 3750 for
    // torque.
    return Nearest(kZeroArrowBase + kZeroArrowChannelStep * channel - kTwipsPerPercent * level);
}

int ZeroLevelFromArrow(int channel, double top) {
    return std::clamp(Nearest((kZeroArrowBase + kZeroArrowChannelStep * channel - top) / kTwipsPerPercent), 0,
                      100);
}

std::optional<double> DraggedArrowTop(int channel, double top, double y) {
    const PictureGeometry& picture = kPictures[channel];
    if (top + y + 15 < picture.top || top + y - 15 > picture.top + picture.height) return std::nullopt;
    return top + y - kMarkerHalf;
}

std::optional<int> TypedZeroLevel(const QString& text) {
    const auto level = TypedNumber(text);
    if (!level) return std::nullopt;
    return std::clamp(*level, 0, 100);
}

int ZeroLineTwips(int channel, double arrowTop) {
    // Velocity level 50 has its arrow at 1350, so the line lies at 1350 - 360 + 127.5 = 1117.5,
    // half the picture's height, before rounding.
    return Nearest(arrowTop - kPictures[channel].top + kMarkerSize / 2.0);
}

} // namespace torvex106
