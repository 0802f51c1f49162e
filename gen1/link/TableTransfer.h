#pragma once

#include "gen1/state/Context.h"

#include <QString>

namespace torvex106 {

// What every table transfer (a whole-table read, a read one item at a time, or a write chain of
// one item per command) shares, for the parameter, point and command tables alike.

// Marks the transfer running at `index`, shows the busy dialog and posts `command` as the
// transfer's first step: it goes as soon as no answer is awaited while the real-time monitor is
// off, otherwise in place of the next poll.
void StartTableTransfer(Context& context, TableTransferState& transfer, TransferKind kind, int index,
                        const QString& command);

// Whether a transfer of any table runs.
bool AnyTransferRuns(const Module& m);

// How a transfer ends.
enum class TransferEnd {
    Read,      // the table now holds the driver's values: "Write Servo" follows the enabling rules
    ItemsRead, // the same after a read one item at a time, which leaves "Write Servo" disabled
    Written,   // every marked item is written: "Write Servo" ends disabled
    GivenUp,   // a failure given up, the link lost, the driver's refusal: what is unwritten stays marked
};

// The one way a transfer ends: it no longer runs, nothing of it is held, the busy dialog goes once
// no transfer runs, and a parameter file that waited for the driver's values is compared with
// nothing unless they came. Read and written, the table unlocks and the next poll goes out (the
// retry timer starting its interval afresh); given up, the caller decides what follows.
void EndTransfer(Context& context, TableTransferState& transfer, TransferEnd end);
// Every running transfer is given up; the caller has told the user (a box of the link's).
void EndTableTransfers(Context& context);
// Every running transfer is cut short before its last answer (another axis chosen, off-line, a
// search, its step dropped) and the user is told so once, with the failure box.
void CutTableTransfersShort(Context& context);

// Sends a chain's next item (a write, or a read one item at a time) once a window's command that
// waits has gone, or holds it while answers to extra sends of the item just answered are still
// due: an answer carries no item number, so one of them must not be taken for the next item's.
// The link lets it go once they came or the line stayed quiet; nothing goes before it.
void SendChainItem(Context& context, const QString& command);
// Sends the held item, if any (a transfer's end drops it).
void ReleaseHeldItem(Context& context);

} // namespace torvex106
