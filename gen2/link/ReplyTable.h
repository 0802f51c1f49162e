#pragma once

#include "gen2/link/DriveReplyHandlers.h"
#include "gen2/link/MonitorReplies.h"
#include "gen2/link/TransferReplies.h"
#include "gen2/protocol/PointReply.h"
#include "gen2/protocol/PollReplies.h"
#include "gen2/protocol/WaveBlock.h"

#include <QByteArrayView>
#include <optional>
#include <variant>

namespace torvex2 {

// What a decoder makes of a reply: nothing to read (std::monostate: the reply only has to be
// whole), or the decoded value its handler takes.
using ReplyValue = std::variant<std::monostate, ConditionReply, StatusReply, AlarmReply, std::int32_t,
                                MonitorValuesReply, MonitorItemReply, WaveReply, PointReplyWords>;

// The handlers the replies go to.
struct ReplyHandlers {
    DriveReplyHandlers& drive;
    MonitorReplies& monitors;
    TransferReplies& transfers;
    Module& module;
    Windows& windows;
};

// One reply name: its decoder and its handler. The one rule for a damaged reply: its decoder
// returns nothing, and the reply is refused. A refused reply stores nothing and shows nothing: its
// request stays awaited and is asked again. A handler that still finds the decoded value unfit for
// the step in flight refuses it too: damaged (a parameter block's sum), or holding a value outside
// its item's limits, which is asked for again without counting as a failed try.
struct ReplyKind {
    QByteArrayView name;
    std::optional<ReplyValue> (*decode)(const ReplyBuffer& reply);
    ReplyVerdict (*handle)(ReplyHandlers& handlers, const ReplyValue& value);
};

// The kind of a reply of this name; a name not in the table is a window command's acknowledgement,
// shown as received. The driver's error reply is the link's own to handle and is not in the table.
const ReplyKind& ReplyKindOf(QByteArrayView name);

} // namespace torvex2
