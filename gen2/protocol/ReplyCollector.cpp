#include "gen2/protocol/ReplyCollector.h"

#include "gen2/protocol/Framing.h"

#include <algorithm>

namespace torvex2 {

namespace {
bool IsTerminator(char c) {
    return c == Eot || c == Etx;
}
} // namespace

bool HoldsFailedByte(const QByteArray& reply) {
    return reply.contains('\0');
}

bool CollectUsbCharacters(ReplyBuffer& reply, const QByteArray& received) {
    // Only a read that is exactly one control character starts or ends a reply.
    const bool single = received.size() == 1;
    if (single && received.front() == Stx) {
        reply.RxText.clear();
        reply.StxSeen = true;
    }
    if (reply.StxSeen) reply.RxText += received;
    if (single && IsTerminator(received.front())) {
        reply.StxSeen = false;
        return true;
    }
    if (reply.RxText.size() > ReplyBuffer::kMaxReplyLength) {
        reply.RxText.clear();
        reply.StxSeen = false;
    }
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
