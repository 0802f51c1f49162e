#include "gen1/protocol/ReplyCollector.h"

namespace torvex106 {

namespace {
bool IsTerminator(QChar c) {
    return c == QChar(ReplyAssembly::FrameEtx) || c == QChar(ReplyAssembly::FrameEot);
}

// A complete frame's text, unless a byte of it failed its parity check.
bool KeepWhole(ReplyAssembly& reply) {
    if (!reply.RxBuffer.contains(QChar(0))) return true;
    reply.RxBuffer.clear();
    return false;
}
} // namespace

bool CollectUsbCharacter(ReplyAssembly& reply, char c) {
    const QChar ch = QChar::fromLatin1(c);
    if (c == ReplyAssembly::FrameStx) {
        reply.RxBuffer.clear();
        return false;
    }
    if (IsTerminator(ch)) return KeepWhole(reply);
    if (reply.RxBuffer.size() >= kRxBufferLimit) reply.RxBuffer.clear();
    reply.RxBuffer += ch;
    return false;
}

bool CollectRs232cBytes(ReplyAssembly& reply, const QByteArray& bytes) {
    reply.RxBuffer += QString::fromLatin1(bytes);
    if (!reply.RxBuffer.startsWith(QChar(ReplyAssembly::FrameStx))) {
        reply.RxBuffer.clear();
        return false;
    }
    for (qsizetype i = 1; i < reply.RxBuffer.size(); ++i) {
        if (!IsTerminator(reply.RxBuffer[i])) continue;
        reply.RxBuffer = reply.RxBuffer.mid(1, i - 1);
        return KeepWhole(reply);
    }
    if (reply.RxBuffer.size() > kRxBufferLimit) reply.RxBuffer.clear();
    return false;
}

} // namespace torvex106
