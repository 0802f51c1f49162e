#include "gen2/link/ReplyTable.h"

#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/CommComm.h"

#include <array>
#include <type_traits>

namespace torvex2 {

namespace {

template <typename T> std::optional<ReplyValue> Value(std::optional<T> decoded) {
    if (!decoded) return std::nullopt;
    return ReplyValue(std::move(*decoded));
}

// Decoders.
template <auto Decode> std::optional<ReplyValue> Whole(const ReplyBuffer& reply) {
    return Value(Decode(reply));
}
// A reply whose fields nobody reads counts by its name alone; one that is only shown as it came
// too.
std::optional<ReplyValue> NothingRead(const ReplyBuffer&) {
    return ReplyValue();
}
std::optional<ReplyValue> FieldsWhole(const ReplyBuffer& reply) {
    if (!WholeFields(reply)) return std::nullopt;
    return ReplyValue();
}
// A damaged wave block is the handler's to judge: the drive sends each block once, so it cannot
// be asked for again.
std::optional<ReplyValue> WaveBlockOf(const ReplyBuffer& reply) {
    return ReplyValue(ReadWaveReply(reply));
}

// Handlers, by what they take.
template <typename T, void (*Handle)(ReplyHandlers&, const T&)>
ReplyVerdict Of(ReplyHandlers& handlers, const ReplyValue& value) {
    Handle(handlers, std::get<T>(value));
    return ReplyVerdict::Taken;
}

void OnCondition(ReplyHandlers& h, const ConditionReply& reply) {
    h.drive.OnConditionReply(reply);
    h.transfers.OnIdentified();
}
void OnStatus(ReplyHandlers& h, const StatusReply& reply) {
    h.drive.OnStatusReply(reply);
}
void OnAlarm(ReplyHandlers& h, const AlarmReply& reply) {
    h.monitors.OnAlarmReply(reply);
}
void OnIo(ReplyHandlers& h, const std::int32_t& word) {
    h.monitors.OnIoReply(word);
}
void OnMonitorValues(ReplyHandlers& h, const MonitorValuesReply& reply) {
    h.monitors.OnMonitorValuesReply(reply);
}
void OnMonitorItem(ReplyHandlers& h, const MonitorItemReply& reply) {
    h.monitors.OnMonitorReply(reply);
}
void OnWaveBlock(ReplyHandlers& h, const WaveReply& reply) {
    h.monitors.OnWaveBlockReply(reply);
}
// The transfer handlers judge the reply against the step in flight and decode it for that step.
ReplyVerdict OnParamRead(ReplyHandlers& h, const ReplyValue&) {
    return h.transfers.OnParamReadReply();
}
ReplyVerdict OnTableRead(ReplyHandlers& h, const ReplyValue& value) {
    return h.transfers.OnTableReadReply(std::get<PointReplyWords>(value));
}
ReplyVerdict OnParamWrite(ReplyHandlers& h, const ReplyValue&) {
    h.transfers.OnParamWriteReply();
    return ReplyVerdict::Taken;
}
ReplyVerdict OnTableWrite(ReplyHandlers& h, const ReplyValue&) {
    h.transfers.OnTableWriteReply();
    return ReplyVerdict::Taken;
}
ReplyVerdict OnFlash(ReplyHandlers& h, const ReplyValue&) {
    h.transfers.OnFlashReply();
    return ReplyVerdict::Taken;
}
ReplyVerdict OnOther(ReplyHandlers& h, const ReplyValue&) {
    h.windows.commComm->ShowReceivedReply(h.module.Reply.RxText);
    return ReplyVerdict::Taken;
}

// The second generation's replies: name, decoder, handler.
const auto kReplies = std::to_array<ReplyKind>({
    {"TBLR2", Whole<DecodePointReply>, OnTableRead},
    {"TBLW2", NothingRead, OnTableWrite},
    {"W", NothingRead, OnParamWrite},
    {"R", FieldsWhole, OnParamRead},
    {"FLASH", NothingRead, OnFlash},
    {"VV", Whole<DecodeMonitorValuesReply>, Of<MonitorValuesReply, OnMonitorValues>},
    {"IO", Whole<DecodeIoReply>, Of<std::int32_t, OnIo>},
    {"ALM", Whole<DecodeAlarmReply>, Of<AlarmReply, OnAlarm>},
    {"S", Whole<DecodeStatusReply>, Of<StatusReply, OnStatus>},
    {"T", WaveBlockOf, Of<WaveReply, OnWaveBlock>},
    {"MON", Whole<DecodeMonitorItemReply>, Of<MonitorItemReply, OnMonitorItem>},
    {"CND", Whole<DecodeConditionReply>, Of<ConditionReply, OnCondition>},
});

constexpr ReplyKind kOtherReply{{}, NothingRead, OnOther};

} // namespace

const ReplyKind& ReplyKindOf(QByteArrayView name) {
    for (const ReplyKind& kind : kReplies)
        if (kind.name == name) return kind;
    return kOtherReply;
}

} // namespace torvex2
