#pragma once

#include "gen1/protocol/ModuleRecords.h"

#include <QByteArray>
#include <QByteArrayView>

namespace torvex106 {

// No reply is longer than a few thousand characters; noise never grows the buffer beyond this.
constexpr int kRxBufferLimit = 16384;

// Both collectors drop a frame that holds a NUL: the line reads a byte that failed its parity
// check as NUL, and no reply of the driver holds one, so such a frame is damaged and answers
// nothing; the request it answered is asked again as if no reply had come.

// The "USB" connection's characters are collected one at a time, in order: an STX starts a frame
// afresh; ETX or EOT completes it, leaving its text in RxBuffer. Collecting stops behind the
// character that completed a frame: `taken` tells how many were collected, `complete` whether a
// frame is complete (the caller handles it and collects the rest).
struct UsbCollected {
    qsizetype taken = 0;
    bool complete = false;
};
UsbCollected CollectUsbCharacters(ReplyAssembly& reply, QByteArrayView received);

// The "RS232C" connection delivers what is waiting. The collected bytes must begin with STX or
// are dropped; the first ETX or EOT completes the frame (true), leaving its text in RxBuffer and
// dropping whatever followed it.
bool CollectRs232cBytes(ReplyAssembly& reply, const QByteArray& bytes);

} // namespace torvex106
