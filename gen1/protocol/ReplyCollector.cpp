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

UsbCollected CollectUsbCharacters(ReplyAssembly& reply, QByteArrayView received) {
    const auto isControl = [](char c) {
        return c == ReplyAssembly::FrameStx || IsTerminator(QChar::fromLatin1(c));
    };
    qsizetype at = 0;
    while (at < received.size()) {
        const char c = received[at++];
        if (c == ReplyAssembly::FrameStx) {
            reply.RxBuffer.truncate(0); // keeps its room for the frame that starts here
        } else if (IsTerminator(QChar::fromLatin1(c))) {
            if (KeepWhole(reply)) return {at, true};
        } else {
            // The run of ordinary characters up to the next control character goes in at once;
            // noise that would outgrow the buffer empties it first, character by character.
            qsizetype end = at;
            while (end < received.size() && !isControl(received[end]))
                ++end;
            const QByteArrayView run = received.sliced(at - 1, end - at + 1);
            if (reply.RxBuffer.size() + run.size() <= kRxBufferLimit) {
                reply.RxBuffer.append(QLatin1StringView(run));
            } else {
                for (char r : run) {
                    if (reply.RxBuffer.size() >= kRxBufferLimit) reply.RxBuffer.clear();
                    reply.RxBuffer += QChar::fromLatin1(r);
                }
            }
            at = end;
        }
    }
    return {at, false};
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
