/*
 * Turns captured samples into points and lines in twips, without painting anything itself.
 * TracesShown picks the traces, and the two drawing functions give each one its colour and its
 * offset, so that equal captures do not hide each other. Trace 1 is the current capture and trace
 * 2 the previous one; ShiftCaptureHistory moves captures along that row.
 */
#include "gen2/windows/WaveDrawing.h"

#include <array>
#include <cmath>

namespace torvex2 {

namespace {

constexpr int kUnit = 15; // twips per sample unit and per sample
constexpr int kStatusHigh = 150;
constexpr int kStatusLow = 600;

std::uint32_t TraceColour(int trace) {
    return trace == 2 ? kPreviousTraceColour : kCurrentTraceColour;
}

} // namespace

// A factor times 15 gives twips per sample unit: entry 0 is 2.48333 x 15, about 37.25. Negative
// entries are refused before the cast to an unsigned index. The torque list is shorter, so entry 5
// is valid for kind 0 but gives 0 for kind 2.
float ScaleFactor(int kind, int scaleIndex) {
    static constexpr std::array<float, 8> kSpeedFactors{2.48333f, 1.24166f, 0.49666f, 0.24833f,
                                                        0.09933f, 0.04966f, 0.02483f, 0.00993f};
    static constexpr std::array<float, 5> kTorqueFactors{2.48333f, 1.24166f, 0.49666f, 0.24833f, 0.12416f};
    if (scaleIndex < 0) return 0.0f;
    const auto index = std::size_t(scaleIndex);
    if ((kind == 0 || kind == 1 || kind == 4) && index < kSpeedFactors.size()) return kSpeedFactors[index];
    if ((kind == 2 || kind == 3) && index < kTorqueFactors.size()) return kTorqueFactors[index];
    return 0.0f;
}

// Entry 3 gives mask 8; entry 9 gives 1 << 1 = 2, the same mask as entry 1.
int StatusMask(int statusIndex) {
    if (statusIndex < 0 || statusIndex > 10) return 0;
    // OUT0 to OUT2 are bits 0 to 2 of the recorded word; the request asks for them as 16 to 18.
    return 1 << (statusIndex < 8 ? statusIndex : statusIndex - 8);
}

// The current trace comes last so that it is painted over the previous one.
std::vector<int> TracesShown(int waveIndex) {
    return waveIndex == 0 ? std::vector<int>{2, 1} : std::vector<int>{1};
}

std::vector<TraceDrawing> ChannelDrawing(const WaveCapture& wave, int channel, float factor, int waveIndex,
                                         int zeroY) {
    std::vector<TraceDrawing> drawing;
    const auto ch = std::size_t(channel);
    for (int trace : TracesShown(waveIndex)) {
        TraceDrawing t;
        t.colour = TraceColour(trace);
        t.polyline.reserve(WaveCapture::kUsedSamples);
        for (int k = 0; k < WaveCapture::kUsedSamples; ++k) {
            const float value = float(wave.WaveSamples[std::size_t(trace)][std::size_t(k)][ch]) * factor;
            // floor rounds downwards below zero too: -0.5 becomes -1, where a plain cast would
            // give 0. With zeroY 1500 and a value of 10.7, trace 1 has 10 units and lies at 1350,
            // trace 2 has 9 and lies at 1365, since y grows downwards.
            const int units = int(std::floor(value)) - (trace - 1);
            t.polyline.append(QPoint(kUnit * k, zeroY - units * kUnit));
        }
        drawing.push_back(std::move(t));
    }
    return drawing;
}

// A mask of 0 finds no bit set, so the trace stays at the low level with no vertical lines.
std::vector<TraceDrawing> StatusDrawing(const WaveCapture& wave, int mask, int waveIndex) {
    std::vector<TraceDrawing> drawing;
    for (int trace : TracesShown(waveIndex)) {
        const auto& samples = wave.StatusSamples[std::size_t(trace)];
        const auto isSet = [&](int k) { return (samples[std::size_t(k)] & mask) != 0; };
        const int offset = (trace - 1) * kUnit;
        TraceDrawing t;
        t.colour = TraceColour(trace);
        t.dots.append(QPoint(0, isSet(0) ? kStatusHigh : kStatusLow));
        for (int k = 1; k < WaveCapture::kUsedSamples; ++k) {
            // Each sample from 1 on gives two dots, at both ends of its 15-twip step; sample 2 has
            // them at x 30 and 45.
            const int level = (isSet(k) ? kStatusHigh : kStatusLow) + offset;
            t.dots.append(QPoint(kUnit * k, level));
            t.dots.append(QPoint(kUnit * k + kUnit, level));
            if (isSet(k) != isSet(k - 1))
                t.lines.append(QLine(kUnit * k, kStatusLow + offset, kUnit * k, kStatusHigh + offset));
        }
        drawing.push_back(std::move(t));
    }
    return drawing;
}

// Shifting the whole history takes two calls, from 1 first and then from 0; the other way round
// trace 1 is overwritten before it reaches trace 2.
void ShiftCaptureHistory(WaveCapture& wave, int from) {
    const auto src = std::size_t(from);
    for (std::size_t s = 0; s < std::size_t(WaveCapture::kUsedSamples); ++s) {
        wave.StatusSamples[src + 1][s] = wave.StatusSamples[src][s];
        wave.WaveSamples[src + 1][s] = wave.WaveSamples[src][s];
    }
}

} // namespace torvex2
