#pragma once

#include "gen2/state/Module.h"

#include <QLine>
#include <QPolygon>
#include <QVector>
#include <cstdint>
#include <vector>

namespace torvex2 {

// The traces of the waveform monitor as geometry in twips of their picture: sample k lies at
// x = 15 k, so a capture is 3840 twips wide.
inline constexpr int kTraceWidthTwips = 15 * WaveCapture::kUsedSamples;
inline constexpr std::uint32_t kCurrentTraceColour = 0x0240FFFF;  // yellow
inline constexpr std::uint32_t kPreviousTraceColour = 0x000000FF; // red

// Twips per sample unit / 15, by data kind (CmbSrc entry) and scale entry; 0 for any other entry.
float ScaleFactor(int kind, int scaleIndex);
// Bit of the status word drawn for a CmbStatus entry; 0 for no entry.
int StatusMask(int statusIndex);
// Traces drawn for a CmbWave entry, in drawing order: previous then current, or current only.
std::vector<int> TracesShown(int waveIndex);

// One trace as drawn: a line through `polyline`, single points at `dots`, and separate `lines`.
struct TraceDrawing {
    std::uint32_t colour = kCurrentTraceColour;
    QPolygon polyline;
    QPolygon dots;
    QVector<QLine> lines;
};

// A channel picture: the traces of channel `channel` around the zero line `zeroY`. The previous
// capture lies 15 twips below the current one.
std::vector<TraceDrawing> ChannelDrawing(const WaveCapture& wave, int channel, float factor, int waveIndex,
                                         int zeroY);
// The status picture: the masked bit high at 150 twips and low at 600, a vertical line at each change.
std::vector<TraceDrawing> StatusDrawing(const WaveCapture& wave, int mask, int waveIndex);

// ShiftCaptureHistory: trace `from` (0 or 1) is copied into the next trace.
void ShiftCaptureHistory(WaveCapture& wave, int from);

} // namespace torvex2
