#pragma once

#include "gen2/protocol/ModuleRecords.h"

#include <QByteArray>
#include <QByteArrayView>

namespace torvex2 {

// The line reads a byte that failed its parity check as NUL, and no reply of the driver holds one:
// a reply holding a NUL came, damaged. Both collectors complete it like any other, so that the link
// refuses it and asks again at once rather than wait for an answer that has already come.
bool HoldsFailedByte(const QByteArray& reply);

// The "USB" connection's characters are collected one at a time, in order, each as the control
// would hand it over on its own. A lone STX starts a reply afresh; from there on every character
// is appended to RxText. EOT or ETX completes the reply (true) whether or not an STX was seen, so
// a reply whose STX was missed completes with what was collected (nothing). The caller then takes
// RxText and empties it. An unterminated run longer than kMaxReplyLength is dropped, and what
// follows is not collected until the next STX.
bool CollectUsbCharacter(ReplyBuffer& reply, char c);
// The characters of `received` as CollectUsbCharacter takes them, up to the one that completes a
// reply: `taken` tells how many were collected, `complete` whether a reply is complete (the
// caller handles it and collects the rest).
struct UsbCollected {
    qsizetype taken = 0;
    bool complete = false;
};
UsbCollected CollectUsbCharacters(ReplyBuffer& reply, QByteArrayView received);

// The "RS232C" connection raises its event with whatever is waiting, `received`, which is appended
// to RxText. Collected bytes that do not begin with STX are dropped whole, a reply behind them
// included. The first EOT or ETX completes the reply (true), RxText cut just after it: whatever
// followed it in the read is dropped, and the caller discards what still waits in the port. An STX
// inside a reply is text. An unterminated run longer than kMaxReplyLength is dropped.
bool CollectRs232cBytes(ReplyBuffer& reply, const QByteArray& received);

} // namespace torvex2
