#pragma once

#include "gen2/protocol/ModuleRecords.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

namespace torvex2 {

// The wave file: 788 signed 16-bit little-endian words, no header. Words 3s, 3s + 1 and 3s + 2
// hold the status word, CH2 and CH1 of sample s of the current capture; words 768 to 778 the
// capture settings; the rest zeros.
inline constexpr int kWaveFileSize = 1576;

// The list entries of the waveform monitor as a file stores or restores them.
struct WaveSelections {
    int triggerSource = 0; // CmbTrig
    int edge = 0;          // CmbEdje
    int trgPosition = 15;
    int timeScale = 0;              // CmbScale(2)
    std::array<int, 2> scale{3, 3}; // CmbScale(0), CmbScale(1)
    std::array<int, 2> zeroPos{};
    int status = 0;                  // CmbStatus
    std::array<int, 2> source{0, 3}; // CmbSrc(0), CmbSrc(1)
};

struct WaveFileContent {
    std::array<std::int16_t, WaveCapture::kUsedSamples> status{};
    std::array<std::array<std::int16_t, WaveCapture::kUsedSamples>, 2> channel{}; // CH1, CH2
    WaveSelections selections;
};

// Entries of a channel's scale list for data kind `kind`: eight for speeds and position error,
// five for the torques.
int ScaleEntryCount(int kind);

// The file of the current capture (trace 1) with the monitor's settings. The codes are taken
// from `wave` (scale and source codes, positions); the three plain list indices as given.
QByteArray EncodeWaveFile(const WaveCapture& wave, int triggerSource, int edge, int status);

// Reads a whole file. The scale codes of older files are mapped to today's entries and every
// selection is checked against its list (a torque channel has five scale entries); a file of
// another size or with any selection its list cannot take gives nothing.
std::optional<WaveFileContent> DecodeWaveFile(const QByteArray& bytes);

// The export of the current capture: a header line, then CH1, CH2 and status word of each sample.
QByteArray WaveCsvContent(const WaveCapture& wave);

} // namespace torvex2
