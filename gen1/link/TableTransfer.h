#pragma once

#include "gen1/state/Context.h"

#include <QPushButton>
#include <QString>

namespace torvex106 {

// What every table transfer (a whole-table read, or a write chain of one item per command)
// shares, for the parameter, point and command tables alike.

// Marks the transfer running at `index`, shows the busy dialog and sends `command`: at once while
// the real-time monitor is off, otherwise in place of the next poll.
void StartTableTransfer(Context& context, TableTransferState& transfer, int index, const QString& command);

// Whether a whole-table reply ("pa", "ta", "ca") holds the whole table (`length` characters). One
// cut short is a failed exchange and nothing of it is stored: while the table's transfer runs it
// raises the reply-handling failure (the communication failure box, whose Retry asks again);
// otherwise nobody asked for it (noise on the line) and it is dropped.
bool IsWholeTableReply(const QString& frame, int length, const TableTransferState& transfer);

enum class TransferEnd {
    Read,  // the table now holds the driver's values: "Write Servo" follows the enabling rules
    Write, // every marked item is written: "Write Servo" ends disabled
};

// Ends a transfer: the busy dialog goes, the transfer is over (a read also marks the table
// loaded), the controls unlock and the next poll goes out; the retry timer starts its interval
// afresh.
void FinishTableTransfer(Context& context, TableTransferState& transfer, QPushButton* writeServo,
                         TransferEnd end);

// Whether a write acknowledgement answers the item in flight. Acknowledgements carry no item
// number: when an item was sent more than once (resent after a time-out), the answers to its
// extra sends may still come after the next item has gone out, and must not count for that item.
// Such an answer is passed over and the item in flight is awaited again.
bool AcceptWriteAcknowledgement(TableTransferState& transfer, DriveLinkState& link);

// The poll that follows every transfer.
void SendMonitorPoll(Context& context);

} // namespace torvex106
