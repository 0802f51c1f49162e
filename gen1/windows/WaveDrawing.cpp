/*
 * Turns captured samples into coloured point lists, with the sample index as x and a height in
 * twips as y. Buffer 1 holds the current capture and buffer 2 the previous one, which comes first
 * in the result so that the current trace is drawn over it.
 */
#include "gen1/windows/WaveDrawing.h"

#include "gen1/protocol/WaveGeometry.h"

namespace torvex106 {

namespace {
constexpr int kCurrent = 1;
constexpr int kPrevious = 2;
constexpr int kDivisions = 6;
constexpr double kLogicHigh = 150;
constexpr double kLogicLow = 600;
constexpr double kPreviousLogicOffset = 15;

// The buffers drawn, in drawing order, with their colours.
std::vector<std::pair<int, std::uint32_t>> DrawnBuffers(bool withPrevious) {
    std::vector<std::pair<int, std::uint32_t>> buffers;
    if (withPrevious) buffers.emplace_back(kPrevious, kPreviousTraceColour);
    buffers.emplace_back(kCurrent, kCurrentTraceColour);
    return buffers;
}
} // namespace

// Buffer k + 1 is overwritten and must exist. To move several buffers along, start with the
// highest k, or older captures are lost.
void ShiftCaptureBuffer(WaveMonCapture& wave, int k) {
    wave.WaveData[k + 1] = wave.WaveData[k];
    wave.LogicData[k + 1] = wave.LogicData[k];
}

std::vector<TracePath> AnalogTracePaths(const WaveMonCapture& wave, int channel, int perDivision,
                                        int zeroLineTwips, bool withPrevious) {
    // With a height of 2400 and 100 per division, one unit is 2400 / 600 = 4 twips; a value of 50
    // then lies 200 above the zero line. A perDivision of 0 gives a flat trace on the zero line
    // instead of a division by zero.
    const double height = kPictures[channel].height;
    // Values grow upwards; the picture spans six divisions.
    const double twipsPerUnit = perDivision != 0 ? height / (kDivisions * double(perDivision)) : 0.0;
    std::vector<TracePath> paths;
    for (const auto& [buffer, colour] : DrawnBuffers(withPrevious)) {
        QPolygonF points;
        points.reserve(WaveMonCapture::kSamples);
        for (int i = 0; i < WaveMonCapture::kSamples; ++i)
            points << QPointF(i, zeroLineTwips - wave.WaveData[buffer][i][channel] * twipsPerUnit);
        paths.push_back({colour, points});
    }
    return paths;
}

std::vector<TracePath> LogicTracePaths(const WaveMonCapture& wave, bool withPrevious) {
    std::vector<TracePath> paths;
    for (const auto& drawn : DrawnBuffers(withPrevious)) {
        // A plain variable: not every compiler lets a lambda capture a structured binding.
        const int buffer = drawn.first;
        const double offset = buffer == kPrevious ? kPreviousLogicOffset : 0.0;
        // Only bit 0 of a sample counts. The previous trace lies 15 twips lower, at 165 and 615,
        // so that equal levels do not hide each other.
        const auto level = [&](int i) {
            return ((wave.LogicData[buffer][i] & 1) ? kLogicHigh : kLogicLow) + offset;
        };
        QPolygonF points{QPointF(0, level(0))};
        for (int i = 1; i < WaveMonCapture::kSamples; ++i) {
            // A change gets an extra point at the old level, which makes the edge vertical: low
            // then high gives (0, 600), (1, 600), (1, 150).
            if (level(i) != level(i - 1)) points << QPointF(i, level(i - 1));
            points << QPointF(i, level(i));
        }
        paths.push_back({drawn.second, points});
    }
    return paths;
}

} // namespace torvex106
