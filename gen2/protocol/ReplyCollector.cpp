#include "gen2/protocol/ReplyCollector.h"

#include "gen2/protocol/Framing.h"

#include <algorithm>

namespace torvex2 {

namespace {
bool IsTerminator(char c) {
    return c == Eot || c == Etx;
}

void DropOverlongRun(ReplyBuffer& reply) {
    if (reply.RxText.size() <= ReplyBuffer::kMaxReplyLength) return;
    reply.RxText.clear();
    reply.StxSeen = false;
}
} // namespace

bool HoldsFailedByte(const QByteArray& reply) {
    return reply.contains('\0');
}

bool CollectUsbCharacter(ReplyBuffer& reply, char c) {
    if (c == Stx) {
        reply.RxText.truncate(0); // keeps its room for the reply that starts here
        reply.StxSeen = true;
    }
    if (reply.StxSeen) reply.RxText += c;
    if (IsTerminator(c)) {
        reply.StxSeen = false;
        return true;
    }
    DropOverlongRun(reply);
    return false;
}

UsbCollected CollectUsbCharacters(ReplyBuffer& reply, QByteArrayView received) {
    const auto isControl = [](char c) { return c == Stx || IsTerminator(c); };
    qsizetype at = 0;
    while (at < received.size()) {
        if (isControl(received[at])) {
            if (CollectUsbCharacter(reply, received[at++])) return {at, true};
            continue;
        }
        // The run of ordinary characters up to the next control character goes in at once; a run
        // that outgrows the limit is dropped as it would be character by character.
        qsizetype end = at;
        while (end < received.size() && !isControl(received[end]))
            ++end;
        if (reply.StxSeen) {
            reply.RxText.append(received.sliced(at, end - at));
            DropOverlongRun(reply);
        }
        at = end;
    }
    return {at, false};
}

bool CollectRs232cBytes(ReplyBuffer& reply, const QByteArray& received) {
    reply.RxText += received;
    if (reply.RxText.isEmpty() || reply.RxText.front() != Stx) {
        reply.RxText.clear();
        return false;
    }
    const auto end = std::find_if(reply.RxText.cbegin(), reply.RxText.cend(), IsTerminator);
    if (end == reply.RxText.cend()) {
        // The rest of the reply comes with a later event, unless this is endless noise.
        if (reply.RxText.size() > ReplyBuffer::kMaxReplyLength) reply.RxText.clear();
        return false;
    }
    reply.RxText.truncate(end - reply.RxText.cbegin() + 1);
    return true;
}

} // namespace torvex2
