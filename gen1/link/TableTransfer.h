#pragma once

#include "gen1/shell/Context.h"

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

// The chains that move a table one item per command (the writes, and the one-item reads) share
// one difficulty: an answer carries no item number. An item resent after a time-out may be
// answered once per send, and an answer to an extra send must not count for the next item.
//
// Whether an answer counts for the item in flight: true for the first answer to its sends; false
// for an answer to an extra send of the item answered before, which is passed over (once all of
// those came, the held next item goes out).
bool AcceptChainAnswer(Context& context, TableTransferState& transfer);
// Sends the chain's next item, or holds it while answers to extra sends of the item just answered
// are still due; the retry timer lets it go once the line stayed quiet for as long as that item
// took to be answered.
void SendChainItem(Context& context, TableTransferState& transfer, const QString& command);
// The retry timer's tick while a chain holds its next item: true when the tick is spent on it.
bool HoldTick(Context& context);

// Every table transfer ends (a failure given up, the link lost): nothing is held, and a parameter
// file that waited for the driver's values is compared with nothing.
void EndTableTransfers(Context& context);

// The poll that follows every transfer.
void SendMonitorPoll(Context& context);

} // namespace torvex106
