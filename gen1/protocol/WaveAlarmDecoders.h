#pragma once

#include "gen1/protocol/ModuleRecords.h"

#include <QString>
#include <array>
#include <optional>

namespace torvex106 {

// The captured data of a "wd" reply: 250 samples of velocity, torque and the logic state.
struct WaveDataReply {
    std::array<std::array<std::int16_t, 2>, WaveMonCapture::kSamples> samples{};
    std::array<std::int16_t, WaveMonCapture::kSamples> logic{};
};

// The length of a "wd" frame text up to the last field read: the axis digit, the code and 250
// samples of 12 characters, of which the last 3 of the last sample are not read.
constexpr int kWaveDataTextLength = 3 + 12 * WaveMonCapture::kSamples;

// Decodes a "wd" frame text; nothing when a field that is read is missing or a logic state is
// not a decimal digit.
std::optional<WaveDataReply> DecodeWaveData(const QString& frame);

// The alarm data of an "AD" reply.
struct AlarmDataReply {
    int presentBits = 0;          // bit i: alarm i + 1 is present
    std::array<int, 8> history{}; // each a decimal digit; 1 to 8 name an alarm, 0 is empty
    int historyRead = 0;          // entries read before the first that is not a decimal digit
    bool Complete() const { return historyRead == 8; }
};

AlarmDataReply DecodeAlarmData(const QString& frame);

// The alarm names are alarms 1 to 8; any other code has no name.
constexpr bool IsAlarmNumber(int code) {
    return code >= 1 && code <= 8;
}

} // namespace torvex106
