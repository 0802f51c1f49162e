/*
 * Maps a reply's code to a row of function pointers that decode it, list the table values it would
 * store, and handle it. Data passes between these steps as one ReplyValue, so small template
 * adaptors give decoders and handlers of different types the same signature. ReplyKindOf picks the
 * row, its decoder accepts or refuses the frame, and HandleReply then checks the table transfer,
 * settles the control lock and calls the handler. A row's decoder, value lister and handler must
 * agree on the type held in the ReplyValue.
 */
#include "gen1/link/ReplyTable.h"

#include "gen1/link/ComSearch.h"
#include "gen1/link/MonitorHandlers.h"
#include "gen1/link/ParameterReplies.h"
#include "gen1/link/PointTableReplies.h"
#include "gen1/link/ReplyDispatch.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/link/WaveAlarmReplies.h"
#include "gen1/protocol/ComTableRules.h"
#include "gen1/protocol/OneItemReplies.h"
#include "gen1/windows/ControlRules.h"

#include <array>
#include <span>
#include <type_traits>

namespace torvex106 {

namespace {

// Lifts a decoder's typed result into the variant and keeps the two outcomes apart: an empty
// optional stays empty and means refused, while a filled one means accepted.
template <typename T> std::optional<ReplyValue> Value(std::optional<T> decoded) {
    if (!decoded) return std::nullopt;
    return ReplyValue(std::move(*decoded));
}

// Decoders.
std::optional<ReplyValue> NothingRead(QStringView) {
    // A filled optional holding std::monostate: the reply is accepted with nothing to read.
    // Returning std::nullopt here would refuse every plain acknowledgement.
    return ReplyValue();
}
template <auto Decode> std::optional<ReplyValue> Whole(QStringView frame) {
    return Value(Decode(frame));
}
template <int Digits> std::optional<ReplyValue> OneItem(QStringView frame) {
    return Value(DecodeOneItemValue(frame, Digits));
}
// A driver error counts only with its kind, one decimal digit after the code.
std::optional<ReplyValue> ErrorKind(QStringView frame) {
    // The length test comes first so that frame[3] exists. "1ER3" has four characters and a digit
    // in the last place and is accepted; "1ER" and "1ERx" are refused.
    if (frame.size() < 4 || frame[3] < u'0' || frame[3] > u'9') return std::nullopt;
    return ReplyValue();
}
std::optional<ReplyValue> Version(QStringView frame) {
    // The type is named so that the version lands in the std::int32_t alternative, which
    // OnDriverVersion takes out again.
    return Value<std::int32_t>(DecodeDriverVersion(frame));
}

// The values a table's reply would store, by the item its transfer is at.
constexpr ReadValues (*kNoReads)(const Module&, const ReplyValue&) = nullptr;
ReadValues AllParameterReads(const Module& m, const ReplyValue& value) {
    return ParameterReads(m.params, 0, std::get<ParameterValues>(value));
}
ReadValues ParameterItemReads(const Module& m, const ReplyValue& value) {
    // The span covers the one integer inside `value` itself, without a copy, so it is good only
    // while `value` lives.
    return ParameterReads(m.params, m.PrmXfer.Index, std::span(&std::get<std::int32_t>(value), 1));
}
ReadValues AllPointReads(const Module&, const ReplyValue& value) {
    return PointTableReads(std::get<PointRows>(value));
}
ReadValues PointItemReads(const Module& m, const ReplyValue& value) {
    const int point = m.PtblXfer.Index;
    // An index outside the table lists nothing, so no limit is judged for it; ParsePointRead turns
    // the same index away through InChain before it stores.
    if (point < 0 || point >= kPointCount) return {};
    return PointRowReads(point, std::get<PointRow>(value));
}
ReadValues AllComTableReads(const Module&, const ReplyValue& value) {
    return ComTableReads(std::get<ComTableReply>(value));
}
// A one-item reply of the command table stores only into a cell of its own column.
template <int First, int Last> ReadValues ComItemReads(const Module& m, const ReplyValue& value) {
    const int cell = m.ComXfer.Index;
    // The bounds given in the table below have to match those the column's handler passes to
    // InChain; otherwise a value could be stored that was never listed here, or judged for a cell
    // it does not go to.
    if (cell < First || cell > Last) return {};
    return ComCellReads(cell, std::get<std::int32_t>(value));
}

// Handlers, by what they take.
template <void (*Handle)(Context&)> void Plain(Context& context, const ReplyValue&, const QString&) {
    // The handler is a template argument, so each use becomes an ordinary function whose address
    // fits ReplyKind::handle.
    Handle(context);
}
template <typename T, void (*Handle)(Context&, T)>
void Of(Context& context, const ReplyValue& value, const QString&) {
    // The handler may take a reference, but the variant holds plain types, so const PointRow& is
    // looked up as PointRow. If the row's decoder yields another alternative, std::get throws
    // std::bad_variant_access.
    Handle(context, std::get<std::remove_cvref_t<T>>(value));
}
template <void (*Handle)(Context&, const QString&)>
void Framed(Context& context, const ReplyValue&, const QString& frame) {
    Handle(context, frame);
}

// Acknowledgements of console commands, "QP", "wt" and codes nobody knows.
void OnOtherReply(Context& context, const ReplyValue&, const QString&) {
    const Module& m = context.module;
    // Polling resumes only with monitoring switched on and no capture running, since a poll would
    // not be sent during a capture anyway.
    if (m.settings.RtMon && m.wave.CaptureState == CaptureIdle) PostMonitorPoll(context);
}

void OnDriverVersion(Context& context, const ReplyValue& value, const QString& frame) {
    Module& m = context.module;
    // Taking the axis without a test presumes a frame that RoleOf did not class as OtherAxis;
    // during a search that means SearchedAxisOf found an axis for it.
    if (m.search.Searching) OnComSearchHit(context, *SearchedAxisOf(m.search, frame));
    m.link.RomVersion = std::get<std::int32_t>(value);
    SetControlsEnabled(context, true);
}

// A typed null member pointer, which HandleReply tests to tell replies that belong to no table
// from those that need a running transfer.
constexpr auto kNone = static_cast<TableTransferState Module::*>(nullptr);
constexpr auto kPrm = &Module::PrmXfer;
constexpr auto kPtbl = &Module::PtblXfer;
constexpr auto kCom = &Module::ComXfer;

// The first generation's replies: code, request, transfer, unlocks, decoder, the values it stores
// (judged by their limits), handler.
const auto kReplies = std::to_array<ReplyKind>({
    {u"ma", {}, kNone, true, Whole<DecodeMonitorReply>, kNoReads, Of<const MonitorReply&, ParseMonitorReply>},
    {u"PR", u"PR77", kNone, true, Version, kNoReads, OnDriverVersion},
    {u"PR", {}, kPrm, true, OneItem<8>, ParameterItemReads, Of<std::int32_t, ParseParameterItemRead>},
    {u"pa",
     {},
     kPrm,
     true,
     Whole<DecodeAllParameters>,
     AllParameterReads,
     Of<const ParameterValues&, ParseAllParameters>},
    {u"PW", {}, kPrm, false, NothingRead, kNoReads, Plain<OnParameterWritten>},
    {u"PT", {}, kPrm, false, NothingRead, kNoReads, Plain<OnParameterWritten>},
    {u"ta", {}, kPtbl, true, Whole<DecodeAllPoints>, AllPointReads, Of<const PointRows&, ParseAllPoints>},
    {u"TR", {}, kPtbl, true, Whole<DecodePointRead>, PointItemReads, Of<const PointRow&, ParsePointRead>},
    {u"TW", {}, kPtbl, false, NothingRead, kNoReads, Plain<OnPointWritten>},
    {u"TT", {}, kPtbl, false, NothingRead, kNoReads, Plain<OnPointWritten>},
    {u"ca",
     {},
     kCom,
     true,
     Whole<DecodeAllComTable>,
     AllComTableReads,
     Of<const ComTableReply&, ParseAllComTable>},
    {u"VR",
     {},
     kCom,
     true,
     OneItem<4>,
     ComItemReads<0, kFirstAtcCell - 1>,
     Of<std::int32_t, ParseVelocityRead>},
    {u"CR",
     {},
     kCom,
     true,
     OneItem<8>,
     ComItemReads<kFirstAtcCell, kFirstTorqueCell>,
     Of<std::int32_t, ParseAccelRead>},
    {u"QR",
     {},
     kCom,
     true,
     OneItem<4>,
     ComItemReads<kFirstTorqueCell + 1, kComCellCount - 1>,
     Of<std::int32_t, ParseTorqueRead>},
    {u"VW", {}, kCom, false, NothingRead, kNoReads, Plain<OnComTableWritten>},
    {u"VT", {}, kCom, false, NothingRead, kNoReads, Plain<OnComTableWritten>},
    {u"CW", {}, kCom, false, NothingRead, kNoReads, Plain<OnComTableWritten>},
    {u"CT", {}, kCom, false, NothingRead, kNoReads, Plain<OnComTableWritten>},
    {u"QW", {}, kCom, false, NothingRead, kNoReads, Plain<OnComTableWritten>},
    {u"QT", {}, kCom, false, NothingRead, kNoReads, Plain<OnComTableWritten>},
    {u"wm", {}, kNone, true, NothingRead, kNoReads, Plain<OnWaveTriggerWait>},
    {u"wr", {}, kNone, true, NothingRead, kNoReads, Plain<OnWaveTriggered>},
    {u"wd", {}, kNone, true, Whole<DecodeWaveData>, kNoReads, Of<const WaveDataReply&, ParseWaveData>},
    {u"wq", {}, kNone, true, NothingRead, kNoReads, Plain<OnWaveQuit>},
    {u"AD", {}, kNone, true, Whole<DecodeAlarmData>, kNoReads, Of<const AlarmDataReply&, ParseAlarmData>},
    {u"AR", {}, kNone, true, NothingRead, kNoReads, Plain<OnAlarmReset>},
    {u"HC", {}, kNone, true, NothingRead, kNoReads, Plain<OnAlarmHistoryCleared>},
    {u"ER", {}, kNone, true, ErrorKind, kNoReads, Framed<ShowDriverError>},
});

const ReplyKind kOtherReply{{}, {}, kNone, true, NothingRead, kNoReads, OnOtherReply};

} // namespace

// The first fitting row wins, so a row tied to a request must stand before the general row of the
// same code. For "PR", the request "1PR77" loses its axis digit and matches the version row, while
// "1PR12" or an empty request goes on to the parameter row.
const ReplyKind& ReplyKindOf(QStringView code, QStringView request) {
    for (const ReplyKind& kind : kReplies)
        if (kind.code == code && (kind.request.isEmpty() || request.mid(1) == kind.request)) return kind;
    return kOtherReply;
}

void HandleReply(Context& context, const ReplyKind& kind, const ReplyValue& value, const QString& frame) {
    // The transfer is checked before anything else, so a late table reply cannot overwrite the
    // table or advance a chain that has ended. It still unlocks the controls, even for write
    // acknowledgements.
    if (kind.transfer && !(context.module.*kind.transfer).Busy) return SetControlsEnabled(context, true);
    // Unlocking comes before the handler because the handler may send a further command that locks
    // the controls again; in the other order that lock would be lost at once.
    if (kind.unlocks) SetControlsEnabled(context, true);
    kind.handle(context, value, frame);
}

} // namespace torvex106
