#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <map>

namespace torvex2 {

// Decoding of the identification ("CND") and status ("S") replies.

// The ROM version (× 100) as "0.00".
QString RomVersionText(std::int32_t romVersion);
// The motor model for field 0 of "CND", read as unsigned; "RQ - -" for an unknown code.
QString MotorModelText(std::int32_t code);
QString InputFunctionText(std::int32_t code, std::int32_t romVersion);
QString OutputFunctionText(std::int32_t code, std::int32_t romVersion);

// Display shown while no drive is identified.
inline const QString kNoMotorModel = QStringLiteral("RQ - -");
inline const QString kNoRomVersion = QStringLiteral("-.--");

// The internal-data window's status rows: label index and the status-word bit it shows.
struct StatusRow {
    int label;
    int bit;
};
inline constexpr std::array<StatusRow, 15> kStatusRows{{{0, 23},
                                                        {1, 8},
                                                        {3, 3},
                                                        {4, 30},
                                                        {5, 24},
                                                        {6, 31},
                                                        {7, 11},
                                                        {8, 8},
                                                        {9, 16},
                                                        {10, 22},
                                                        {11, 19},
                                                        {12, 0},
                                                        {13, 6},
                                                        {14, 15},
                                                        {15, 27}}};

// Lit (true) or dark (false) for each "on" and "off" signal lamp of the test-operation window,
// by label index, from fields 2 and 3 of a status reply.
struct SignalLamps {
    std::map<int, bool> on;
    std::map<int, bool> off;
};
SignalLamps DecodeSignalLamps(std::int32_t field2, std::int32_t field3);

} // namespace torvex2
