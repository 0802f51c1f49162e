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
        reply.RxText.clear();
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

bool CollectUsbCharacters(ReplyBuffer& reply, const QByteArray& received) {
    if (received.size() == 1) return CollectUsbCharacter(reply, received.front());
    // Only a read that is exactly one control character starts or ends a reply.
    if (reply.StxSeen) reply.RxText += received;
    DropOverlongRun(reply);
    return false;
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
