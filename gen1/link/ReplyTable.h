#pragma once

#include "gen1/link/ParameterReplies.h"
#include "gen1/protocol/MonitorReply.h"
#include "gen1/protocol/PointTableReplyFields.h"
#include "gen1/protocol/ReadLimits.h"
#include "gen1/protocol/WaveAlarmDecoders.h"
#include "gen1/state/Context.h"

#include <QStringView>
#include <optional>
#include <variant>

namespace torvex106 {

// What a decoder makes of a reply: nothing read (std::monostate; only the driver's error reply's
// handler reads its one digit from the frame itself), one item, a monitor reply, or a whole table
// or capture.
using ReplyValue = std::variant<std::monostate, std::int32_t, PointRow, ParameterValues, PointRows,
                                ComTableReply, WaveDataReply, AlarmDataReply, MonitorReply>;

// One code of the first generation's replies: which table's transfer it belongs to, whether the
// link unlocks the controls as it takes it, its decoder and its handler.
//
// The one rule for a damaged reply: its decoder returns nothing, and the reply is refused. A
// refused reply stores nothing, touches no control or lamp and answers nothing: its request stays
// awaited, so the retry timer asks again and, once its resends are used up, the communication
// failure box follows. Only a reply its decoder took is committed as the answer and handled.
//
// A table's reply that decodes whole is refused the same way while a value it brings for the
// table lies outside that item's limits, unless the drive gave that very value for the item in
// the answer refused before (`reads` lists the values it would store; none for other replies).
struct ReplyKind {
    QStringView code;
    QStringView request;                  // only as the answer to this request (after the axis digit)
    TableTransferState Module::*transfer; // a table's reply is handled only while its transfer runs
    bool unlocks;                         // a write acknowledgement leaves the lock to its chain
    std::optional<ReplyValue> (*decode)(QStringView frame);
    ReadValues (*reads)(const Module& module, const ReplyValue& value);
    void (*handle)(Context& context, const ReplyValue& value, const QString& frame);
};

// The kind of a reply of `code` that answers `request` (empty for no request); a code not in the
// table is a console command's acknowledgement, which unlocks the controls and resumes polling.
const ReplyKind& ReplyKindOf(QStringView code, QStringView request);

// Hands an accepted reply to its handler: unlocks the controls unless a write chain decides, and
// leaves a table's reply at that while its table's transfer does not run.
void HandleReply(Context& context, const ReplyKind& kind, const ReplyValue& value, const QString& frame);

} // namespace torvex106
