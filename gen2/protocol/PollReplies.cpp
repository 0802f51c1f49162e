/*
 * Decodes the drive's poll replies into plain records, one decoder for each kind of reply. Each
 * decoder hands ReadFields the list of field numbers to check, gives up with nothing if that
 * fails, and only then copies values out. The decoders share no state, so they can be called in
 * any order.
 */
#include "gen2/protocol/PollReplies.h"

#include "gen2/protocol/ReplyParsing.h"

#include <algorithm>

namespace torvex2 {

namespace {

// The fields each decoder reads; the others are not looked at.
constexpr int kConditionFieldsRead[] = {0, 1, 2, 3, 4, 5, 6, 14, 15, 16, 17, 18};
// Field 1 is left out, so damage there does not reject a status reply.
constexpr int kStatusFieldsRead[] = {0, 2, 3};
constexpr int kAlarmFieldsRead[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kIoFieldsRead[] = {0};
constexpr int kMonitorValuesFieldsRead[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19};
constexpr int kMonitorItemFieldsRead[] = {0, 1};

} // namespace

std::optional<ConditionReply> DecodeConditionReply(const ReplyBuffer& reply) {
    // Outputs start at field 14, well past the inputs, which end at field 6; fields 7 to 13 are
    // skipped.
    constexpr std::size_t kFirstOutput = 14;
    const auto fields = ReadFields(reply, kConditionFieldsRead);
    if (!fields) return std::nullopt;
    ConditionReply decoded;
    // The result is indexed by the reply's own field numbers, not by position in the list of
    // fields read.
    decoded.motorModel = (*fields)[0];
    decoded.romVersion = (*fields)[1];
    std::copy_n(fields->begin() + 2, kTerminalFunctions, decoded.inputs.begin());
    std::copy_n(fields->begin() + kFirstOutput, kTerminalFunctions, decoded.outputs.begin());
    return decoded;
}

std::optional<StatusReply> DecodeStatusReply(const ReplyBuffer& reply) {
    const auto fields = ReadFields(reply, kStatusFieldsRead);
    if (!fields) return std::nullopt;
    // The braces fill the members in declaration order, so reordering StatusReply would silently
    // swap the words.
    return StatusReply{(*fields)[0], (*fields)[2], (*fields)[3]};
}

std::optional<AlarmReply> DecodeAlarmReply(const ReplyBuffer& reply) {
    AlarmReply decoded;
    const auto fields = ReadFields(reply, kAlarmFieldsRead);
    if (!fields) return std::nullopt;
    decoded.present = (*fields)[0];
    // Field 0 holds the present alarms, so history entry k comes from field k + 1, up to field 8.
    std::copy_n(fields->begin() + 1, decoded.history.size(), decoded.history.begin());
    return decoded;
}

std::optional<std::int32_t> DecodeIoReply(const ReplyBuffer& reply) {
    const auto fields = ReadFields(reply, kIoFieldsRead);
    if (!fields) return std::nullopt;
    return (*fields)[0];
}

std::optional<MonitorValuesReply> DecodeMonitorValuesReply(const ReplyBuffer& reply) {
    const auto fields = ReadFields(reply, kMonitorValuesFieldsRead);
    if (!fields) return std::nullopt;
    MonitorValuesReply decoded{};
    // Copying starts at field 0, so a value's index in the result is its field number.
    std::copy_n(fields->begin(), kMonitorValuesFields, decoded.begin());
    return decoded;
}

std::optional<MonitorItemReply> DecodeMonitorItemReply(const ReplyBuffer& reply) {
    const auto fields = ReadFields(reply, kMonitorItemFieldsRead);
    if (!fields) return std::nullopt;
    return MonitorItemReply{(*fields)[0], (*fields)[1]};
}

} // namespace torvex2
