#include "gen2/protocol/PollReplies.h"

#include "gen2/protocol/ReplyParsing.h"

#include <algorithm>
#include <span>

namespace torvex2 {

namespace {

// The reply's fields when they are whole and at least `count` of them came.
std::optional<std::span<const std::int32_t>> AtLeast(const ReplyBuffer& reply, std::size_t count) {
    const auto fields = WholeFields(reply);
    if (!fields || fields->size() < count) return std::nullopt;
    return fields;
}

} // namespace

std::optional<ConditionReply> DecodeConditionReply(const ReplyBuffer& reply) {
    constexpr std::size_t kFirstOutput = 14;
    const auto fields = AtLeast(reply, kFirstOutput + kTerminalFunctions);
    if (!fields) return std::nullopt;
    ConditionReply decoded;
    decoded.motorModel = (*fields)[0];
    decoded.romVersion = (*fields)[1];
    std::copy_n(fields->begin() + 2, kTerminalFunctions, decoded.inputs.begin());
    std::copy_n(fields->begin() + kFirstOutput, kTerminalFunctions, decoded.outputs.begin());
    return decoded;
}

std::optional<StatusReply> DecodeStatusReply(const ReplyBuffer& reply) {
    const auto fields = AtLeast(reply, 4);
    if (!fields) return std::nullopt;
    return StatusReply{(*fields)[0], (*fields)[2], (*fields)[3]};
}

std::optional<AlarmReply> DecodeAlarmReply(const ReplyBuffer& reply) {
    AlarmReply decoded;
    const auto fields = AtLeast(reply, 1 + decoded.history.size());
    if (!fields) return std::nullopt;
    decoded.present = (*fields)[0];
    std::copy_n(fields->begin() + 1, decoded.history.size(), decoded.history.begin());
    return decoded;
}

std::optional<std::int32_t> DecodeIoReply(const ReplyBuffer& reply) {
    const auto fields = AtLeast(reply, 1);
    if (!fields) return std::nullopt;
    return (*fields)[0];
}

std::optional<MonitorValuesReply> DecodeMonitorValuesReply(const ReplyBuffer& reply) {
    const auto fields = AtLeast(reply, kMonitorValuesFields);
    if (!fields) return std::nullopt;
    MonitorValuesReply decoded{};
    std::copy_n(fields->begin(), kMonitorValuesFields, decoded.begin());
    return decoded;
}

std::optional<MonitorItemReply> DecodeMonitorItemReply(const ReplyBuffer& reply) {
    const auto fields = AtLeast(reply, 2);
    if (!fields) return std::nullopt;
    return MonitorItemReply{(*fields)[0], (*fields)[1]};
}

bool IsWholeReply(const ReplyBuffer& reply) {
    return WholeFields(reply).has_value();
}

} // namespace torvex2
