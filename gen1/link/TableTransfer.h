#pragma once

#include "gen1/shell/Context.h"

#include <QPushButton>
#include <QString>

namespace torvex106 {

// The start and end of a point or command table transfer (a whole-table read, or a write of the
// marked items one by one).

// Marks the transfer running at `index`, shows the busy dialog and sends `command`: at once while
// the real-time monitor is off, otherwise in place of the next poll.
void StartTableTransfer(Context& context, TableTransferState& transfer, int index, const QString& command);

// Whether a whole-table reply holds the whole table (`length` characters). One cut short is a
// failed exchange and nothing of it is stored: while the table's transfer runs it raises the
// reply-handling failure (the communication failure box, whose Retry asks again); otherwise
// nobody asked for it (noise on the line) and it is dropped.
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

// The poll that follows every transfer.
void SendMonitorPoll(Context& context);

} // namespace torvex106
