#pragma once

#include "gen1/protocol/ModuleRecords.h"

#include <QStringView>
#include <array>
#include <optional>

namespace torvex106 {

// The captured data of a "wd" reply: 250 samples of velocity, torque and the logic state.
struct WaveDataReply {
    std::array<std::array<std::int16_t, 2>, WaveMonCapture::kSamples> samples{};
    std::array<std::int16_t, WaveMonCapture::kSamples> logic{};
};

// The length of a "wd" frame text: the axis digit, the code and 250 samples of 12 characters
// (velocity and torque, 4 hexadecimal digits each, the logic state as one decimal digit, and 3
// characters that are not read).
constexpr int kWaveDataTextLength = 3 + 12 * WaveMonCapture::kSamples;

// Decodes a "wd" frame text; nothing unless it is exactly whole: its length, every sample's
// hexadecimal digits and its decimal logic state.
std::optional<WaveDataReply> DecodeWaveData(QStringView frame);

// The alarm data of an "AD" reply.
struct AlarmDataReply {
    int presentBits = 0;          // bit i: alarm i + 1 is present
    std::array<int, 8> history{}; // each a decimal digit; 1 to 8 name an alarm, 0 is empty
};

// Decodes an "AD" frame text; nothing unless it is exactly whole: the axis digit, the code, the
// present alarms (2 hexadecimal digits) and the 8 history digits, each after a separator.
std::optional<AlarmDataReply> DecodeAlarmData(QStringView frame);

// The alarm names are alarms 1 to 8; any other code has no name.
constexpr bool IsAlarmNumber(int code) {
    return code >= 1 && code <= 8;
}

} // namespace torvex106
