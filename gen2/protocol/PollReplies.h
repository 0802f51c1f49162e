#pragma once

// The replies that tell what the drive is and does ("CND", "S", "ALM", "IO", "VV", "MON"), decoded
// from a parsed reply before any of it is stored or shown. Each decoder checks only the fields it
// reads, each of them 1 to 8 hexadecimal digits; a reply that ends before the last of them, or
// with one of them damaged, decodes to nothing. What the drive sends in the fields no decoder
// reads is not looked at.
#include "gen2/protocol/ModuleRecords.h"

#include <array>
#include <cstdint>
#include <optional>

namespace torvex2 {

inline constexpr int kTerminalFunctions = 5;

// "CND": what is connected. Fields 0 motor model, 1 ROM version × 100, 2 to 6 the input
// functions, 14 to 18 the output functions; the fields between are not read.
struct ConditionReply {
    std::int32_t motorModel = 0;
    std::int32_t romVersion = 0;
    std::array<std::int32_t, kTerminalFunctions> inputs{};
    std::array<std::int32_t, kTerminalFunctions> outputs{};
};
std::optional<ConditionReply> DecodeConditionReply(const ReplyBuffer& reply);

// "S": the status word (field 0) and the two signal words of the test-operation lamps (2 and 3).
struct StatusReply {
    std::int32_t statusWord = 0;
    std::int32_t signalWord2 = 0;
    std::int32_t signalWord3 = 0;
    bool operator==(const StatusReply&) const = default;
};
std::optional<StatusReply> DecodeStatusReply(const ReplyBuffer& reply);

// "ALM": the present alarms (field 0) and the history, newest first (1 to 8).
struct AlarmReply {
    std::int32_t present = 0;
    std::array<std::int32_t, 8> history{};
};
std::optional<AlarmReply> DecodeAlarmReply(const ReplyBuffer& reply);

// "IO": the I/O word (field 0).
std::optional<std::int32_t> DecodeIoReply(const ReplyBuffer& reply);

// "VV": its 20 fields (memory words, monitor values, the I/O word).
inline constexpr int kMonitorValuesFields = 20;
using MonitorValuesReply = std::array<std::int32_t, kMonitorValuesFields>;
std::optional<MonitorValuesReply> DecodeMonitorValuesReply(const ReplyBuffer& reply);

// "MON": the monitor item (field 0) and its value (field 1).
struct MonitorItemReply {
    std::int32_t item = 0;
    std::int32_t value = 0;
};
std::optional<MonitorItemReply> DecodeMonitorItemReply(const ReplyBuffer& reply);

} // namespace torvex2
