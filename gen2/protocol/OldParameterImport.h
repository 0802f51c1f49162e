#pragma once

#include "gen2/protocol/PrmDefinitions.h"
#include "gen2/protocol/PrmPresets.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace torvex2 {

// Import of the first-generation program's text files: its parameter file (old parameters 0 to
// 59 are taken) and, for the torque selections, its velocity/acceleration/torque command file.

// The lines of a text file without their line ends (CR LF or LF).
QList<QByteArray> TextFileLines(QByteArrayView content);

// Either first-generation parameter-file header, compared exactly.
bool IsOldParameterHeader(QByteArrayView line);

// One value line: blanks around it, a fraction (rounded, halves to even) and an "&H" prefix
// accepted; nothing when the line is not a number or does not fit 32 bits.
std::optional<std::int32_t> ReadOldFileInteger(QByteArrayView line);

using OldParameterValues = std::array<std::int32_t, 60>;
// Old parameters 0 to 59 from the lines after the header; nothing when a line is missing or bad.
std::optional<OldParameterValues> ReadOldParameterValues(const QList<QByteArray>& lines);

// Torque selections 1 to 5 in 0.01 %.
using TorqueSelection = std::array<std::int32_t, 5>;
constexpr TorqueSelection kDefaultTorqueSelection = {30000, 30000, 30000, 30000, 30000};

enum class CommandFileStatus { Ok, WrongHeader, Unreadable };
struct CommandFileTorques {
    CommandFileStatus status;
    TorqueSelection torques;
};
CommandFileTorques ReadCommandFileTorques(const QList<QByteArray>& lines);

// The new input-mode bits (parameter 45) for the old ones.
std::int32_t RemapInputModeBits(std::int32_t old);
// The new homing distance (parameter 32): the old homing method and direction decide its sign.
// Nothing when the negation does not fit 32 bits.
std::optional<std::int32_t> ApplyHomingSign(std::int32_t old32, std::int32_t old27, std::int32_t old28);

// The field texts after importing the old values: parameters 0 to 79 converted, the service
// parameters as they are in `current`. Nothing when any value cannot be computed (a division by
// zero, a result beyond 32 bits): then no field may change.
std::optional<PrmTexts> ConvertOldParameters(const OldParameterValues& old, const TorqueSelection& torques,
                                             const PrmPresets& presets, const PrmTexts& current);

} // namespace torvex2
