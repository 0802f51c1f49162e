#pragma once

#include "gen1/shell/Context.h"

#include <QPushButton>
#include <QString>

namespace torvex106 {

// What every table transfer (a whole-table read, or a write chain of one item per command)
// shares, for the parameter, point and command tables alike.

// Starts a transfer of one table: `index` is the item of the first command, the transfer is
// busy, the command waits in `PendingCommand` for the real-time monitor's next turn or, with the
// monitor off, goes out at once; then the busy dialog comes up until the link hides it.
void StartTableTransfer(Context& context, TableTransferState& transfer, int index, const QString& command);

// A whole-table reply ("pa", "ta", "ca") must reach its last field: one cut short is a failed
// exchange (the link's communication failure box), never a table of zeros taken as the
// driver's. Throws ReplyHandlingError when `frame` is shorter than `length` characters.
void RequireWholeTableReply(const QString& frame, qsizetype length);

// The common end of a transfer: no longer busy, the table's "Write Servo" disabled before the
// controls are unlocked (whose rules then decide it), and the next status poll.
void FinishTableTransfer(Context& context, TableTransferState& transfer, QPushButton& writeServo);

// Whether a write acknowledgement answers the item in flight. Acknowledgements carry no item
// number: when an item was sent more than once (resent after a time-out), the answers to its
// extra sends may still come after the next item has gone out, and must not count for that item.
// Such an answer is passed over and the item in flight is awaited again.
bool AcceptWriteAcknowledgement(TableTransferState& transfer, DriveLinkState& link);

} // namespace torvex106
