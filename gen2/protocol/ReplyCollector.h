#pragma once

#include "gen2/protocol/ModuleRecords.h"

#include <QByteArray>

namespace torvex2 {

// The line reads a byte that failed its parity check as NUL, and no reply of the driver holds one:
// a reply holding a NUL came, damaged. Both collectors complete it like any other, so that the link
// refuses it and asks again at once rather than wait for an answer that has already come.
bool HoldsFailedByte(const QByteArray& reply);

// The "USB" connection raises one receive event per character and `received` is what that event
// read (one character, or none). A lone STX starts a reply afresh; from there on everything read
// is appended to RxText. A lone EOT or ETX completes the reply (true) whether or not an STX was
// seen, so a reply whose STX was missed completes with what was collected (nothing). The caller
// then takes RxText and empties it. An unterminated run longer than kMaxReplyLength is dropped,
// and what follows is not collected until the next STX.
bool CollectUsbCharacters(ReplyBuffer& reply, const QByteArray& received);
// The same for a read of the one character `c`.
bool CollectUsbCharacter(ReplyBuffer& reply, char c);

// The "RS232C" connection raises its event with whatever is waiting, `received`, which is appended
// to RxText. Collected bytes that do not begin with STX are dropped whole, a reply behind them
// included. The first EOT or ETX completes the reply (true), RxText cut just after it: whatever
// followed it in the read is dropped, and the caller discards what still waits in the port. An STX
// inside a reply is text. An unterminated run longer than kMaxReplyLength is dropped.
bool CollectRs232cBytes(ReplyBuffer& reply, const QByteArray& received);

} // namespace torvex2
