#pragma once

#include "gen1/protocol/ModuleRecords.h"

#include <QByteArray>
#include <optional>
#include <variant>

namespace torvex106 {

inline const QString kWaveFileIdentification = QStringLiteral("Zanth-Servo Wave Data File");

// The monitor's choices as the wave file keeps them: list indexes, the two zero levels and the
// trigger position in percent.
struct WaveFileSettings {
    int Trig = 0;
    int LgcSel = 0;
    int Edge = 0;
    int Wave = 0;
    int VelScale = 0;
    int VelZero = 0;
    int TqScale = 0;
    int TqZero = 0;
    int TimeScale = 0;
    int TrigPercent = 0;
    bool operator==(const WaveFileSettings&) const = default;
};

using CaptureSamples = std::array<std::array<std::int16_t, 2>, WaveMonCapture::kSamples>;
using LogicSamples = std::array<std::int16_t, WaveMonCapture::kSamples>;

// What a wave file gives when it is read: the choices (the display index is not taken) and the
// capture that becomes the current one.
struct WaveFileContents {
    WaveFileSettings settings;
    CaptureSamples samples{};
    LogicSamples logic{};
};

// Why a read took nothing.
enum class WaveFileFailure {
    NotAWaveFile, // the first line is not the identification
    Malformed,    // a line that is missing, does not convert or holds an index outside its list
};

// The 505 lines, each ended by CR LF: the identification, the choices, then the current capture
// (buffer 1) and the previous one (buffer 2), 250 lines "velocity,torque,logic" each.
QByteArray WriteWaveFile(const WaveFileSettings& settings, const WaveMonCapture& wave);
// Reads the identification, the choices and the current capture; the previous capture in the file
// is not read. Either the whole of it or the failure.
std::variant<WaveFileContents, WaveFileFailure> ReadWaveFile(const QByteArray& bytes);

} // namespace torvex106
