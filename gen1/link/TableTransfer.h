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

// A reply of `code` that is not exactly whole (cut short, or a byte lost, gained or damaged on the
// line) stores nothing and answers nothing: while its request is the exchange in flight, the
// request stays awaited and locked, so the retry timer asks again and, once its resends are used
// up, the communication failure box follows. Otherwise nobody asked for it and it is dropped.
void RefuseDamagedReply(Context& context, const QString& code);

enum class TransferEnd {
    Read,  // the table now holds the driver's values: "Write Servo" follows the enabling rules
    Write, // every marked item is written: "Write Servo" ends disabled
};

// Ends a transfer: the busy dialog goes, the transfer is over (a read also marks the table
// loaded), the controls unlock and the next poll goes out; the retry timer starts its interval
// afresh.
void FinishTableTransfer(Context& context, TableTransferState& transfer, QPushButton* writeServo,
                         TransferEnd end);

// Sends a chain's next item (a write, or a read one item at a time), or holds it while answers to
// extra sends of the item just answered are still due: an answer carries no item number, so one of
// them must not be taken for the next item's. The link lets it go once they came or the line
// stayed quiet.
void SendChainItem(Context& context, const QString& command);
// Sends the held item, if any, while its transfer still runs.
void ReleaseHeldItem(Context& context);

// Every table transfer ends (a failure given up, the link lost): nothing is held, and a parameter
// file that waited for the driver's values is compared with nothing.
void EndTableTransfers(Context& context);

// The poll that follows every transfer.
void SendMonitorPoll(Context& context);

} // namespace torvex106
