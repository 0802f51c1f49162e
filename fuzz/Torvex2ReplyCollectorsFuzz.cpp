// Arbitrary reads as the second-generation link meets them, collected on both connections: on
// "USB" one character per event (as the control delivers them) and as whole reads collected
// character by character, on "RS232C" as whole reads. Every reply taken must be a piece of what arrived, begin with STX and end with its
// end byte, and neither buffer may outgrow the reply length limit. A reply holding a NUL (a byte
// that failed its parity check) is taken like any other; the link refuses it.
//
// Input: a series of reads. A length byte other than 0xFF is followed by that many bytes, one
// read; 0xFF and the two bytes after it give a count, 1 to 65536, and the next byte is repeated
// that many times as one read, so that over-long replies are reached from short inputs.
#include "FuzzServices.h"
#include "gen2/protocol/Framing.h"
#include "gen2/protocol/ReplyCollector.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

using namespace torvex2;

namespace {

constexpr qsizetype kMax = ReplyBuffer::kMaxReplyLength;

void Require(bool condition) {
    if (!condition) std::abort();
}

bool IsEnd(char c) {
    return c == Eot || c == Etx;
}

// Room for an over-long reply and a reply after it; every character costs on the "USB" path.
constexpr qsizetype kMaxInputLength = kMax + 1024;
constexpr std::uint8_t kRepeat = 0xff;

QList<QByteArray> Reads(const std::uint8_t* data, std::size_t size) {
    fuzz::ByteSource source;
    source.reset(data, size);
    QList<QByteArray> reads;
    qsizetype total = 0;
    while (!source.empty() && total < kMaxInputLength) {
        const std::uint8_t length = source.next();
        if (length != kRepeat) {
            reads.append(source.take(length));
        } else {
            const int high = source.next(), low = source.next();
            const int count = (high << 8 | low) + 1;
            reads.append(QByteArray(count, char(source.next())));
        }
        total += reads.back().size();
    }
    if (total > kMaxInputLength) reads.back().chop(total - kMaxInputLength);
    return reads;
}

// "USB", one character per event. Each reply taken is the tail of what arrived: an STX, then
// neither STX nor an end byte up to the end byte that closes it. It is empty only when no STX
// since the last end byte lies within the length limit.
void CollectUsbPerCharacter(const QList<QByteArray>& reads) {
    ReplyBuffer buffer;
    const QByteArray stream = reads.join();
    qsizetype lastStx = -1, lastEnd = -1;
    const char* const characters = stream.constData();
    for (qsizetype at = 0; at < stream.size(); ++at) {
        const char c = characters[at];
        if (c == Stx) lastStx = at;
        QByteArray expected;
        if (IsEnd(c) && lastStx > lastEnd && at - lastStx <= kMax)
            expected = stream.sliced(lastStx, at - lastStx + 1);
        const bool complete = CollectUsbCharacter(buffer, c);
        Require(complete == IsEnd(c));
        Require(buffer.RxText.size() <= kMax + (complete ? 1 : 0));
        if (IsEnd(c)) lastEnd = at;
        if (!complete) {
            Require(buffer.StxSeen == !buffer.RxText.isEmpty());
            Require(buffer.RxText.isEmpty() || (buffer.RxText.front() == Stx && buffer.RxText.back() == c));
            continue;
        }
        Require(!buffer.StxSeen);
        Require(std::exchange(buffer.RxText, {}) == expected);
    }
}

// "USB" with each read handed over whole: the same replies, and the same text left, as one
// character per event.
void CollectUsbReads(const QList<QByteArray>& reads) {
    ReplyBuffer perCharacter, whole;
    for (const QByteArray& read : reads) {
        QList<QByteArray> expected, taken;
        for (char c : read)
            if (CollectUsbCharacter(perCharacter, c)) expected.append(std::exchange(perCharacter.RxText, {}));
        for (QByteArrayView rest(read); !rest.isEmpty();) {
            const UsbCollected run = CollectUsbCharacters(whole, rest);
            Require(run.taken > 0 && run.taken <= rest.size());
            rest = rest.sliced(run.taken);
            if (run.complete) taken.append(std::exchange(whole.RxText, {}));
        }
        Require(taken == expected && whole.RxText == perCharacter.RxText && whole.StxSeen == perCharacter.StxSeen);
    }
}

// "RS232C": the collected text always begins where a read began and holds no end byte. A reply
// is taken as soon as that text begins with STX and an end byte arrives, cut just after the first.
void CollectRs232cReads(const QList<QByteArray>& reads) {
    ReplyBuffer buffer;
    QByteArray stream;
    qsizetype start = 0; // where in the stream the collected text begins
    for (const QByteArray& read : reads) {
        const qsizetype before = buffer.RxText.size();
        if (before == 0) start = stream.size();
        stream += read;
        const bool beginsWithStx = (before > 0       ? buffer.RxText.front()
                                    : read.isEmpty() ? 0
                                                     : read.front()) == Stx;
        const qsizetype endInRead = std::find_if(read.cbegin(), read.cend(), IsEnd) - read.cbegin();
        const bool complete = CollectRs232cBytes(buffer, read);
        Require(complete == (beginsWithStx && endInRead < read.size()));
        const QByteArray& text = buffer.RxText;
        if (complete) {
            Require(text == stream.mid(start, before + endInRead + 1));
            buffer.RxText.clear();
            continue;
        }
        Require(text.size() <= kMax);
        if (text.isEmpty()) continue;
        Require(beginsWithStx && text.size() == before + read.size() && text.endsWith(read));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<QByteArray> reads = Reads(data, size);
    CollectUsbPerCharacter(reads);
    CollectUsbReads(reads);
    CollectRs232cReads(reads);
    return 0;
}
