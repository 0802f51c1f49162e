#pragma once

#include "gen1/state/Module.h"

#include <QPolygonF>
#include <cstdint>
#include <vector>

namespace torvex106 {

// Colours of the traces: the current capture in the palette-matched yellow, the previous in red.
constexpr std::uint32_t kCurrentTraceColour = 0x0240FFFF;
constexpr std::uint32_t kPreviousTraceColour = 0x000000FF;

// One drawn trace: a polyline in the picture's own scale, x the sample (0 to 249, 250 units over
// the picture's width) and y in twips from the picture's top.
struct TracePath {
    std::uint32_t colour;
    QPolygonF points;
    bool operator==(const TracePath&) const = default;
};

// Copies capture buffer k into buffer k + 1: both channels and the logic values.
void ShiftCaptureBuffer(WaveMonCapture& wave, int k);

// The traces of an analog channel (0 velocity, 1 torque) with `perDivision` units per division
// over the picture's six divisions and value 0 at `zeroLineTwips`: the previous capture (when
// `withPrevious`) and then the current one, each as 249 segments.
std::vector<TracePath> AnalogTracePaths(const WaveMonCapture& wave, int channel, int perDivision,
                                        int zeroLineTwips, bool withPrevious);
// The traces of the logic signal: bit 0 of each sample high (150 twips) or low (600 twips), the
// previous capture 15 twips lower, a vertical step wherever the bit changes.
std::vector<TracePath> LogicTracePaths(const WaveMonCapture& wave, bool withPrevious);

} // namespace torvex106
