// Replies as both connections deliver them: on "USB" one character at a time, whether each comes
// in an event of its own or several in one read; whatever is waiting on "RS232C". Each completed
// reply is taken and the buffer emptied, as the dispatcher does.
#include "gen2/protocol/ReplyCollector.h"

#include "Torvex2Fixture.h"
#include "gen2/protocol/Framing.h"

#include <QList>
#include <gtest/gtest.h>

using namespace torvex2;

namespace {

enum class Connection { Usb, Rs232c };

struct Collected {
    // An empty entry counts as a reply: on USB an end byte with no STX before it completes one, so
    // "zz\x04" gives one empty string and not an empty list.
    QList<QByteArray> replies;
    QByteArray left; // RxText after the last read
};

// "USB", one character per event; `reads` are what arrives, in order.
Collected CollectPerCharacter(const QList<QByteArray>& reads) {
    // The buffer outlives the single reads, so a reply may begin in one and end in another. Where
    // the reads are cut makes no difference here, because the collector sees the same characters
    // in the same order.
    ReplyBuffer buffer;
    Collected collected;
    for (const QByteArray& read : reads)
        for (char c : read)
            if (CollectUsbCharacter(buffer, c)) collected.replies.append(std::exchange(buffer.RxText, {}));
    collected.left = buffer.RxText;
    return collected;
}

// "USB", each read handed over whole and collected up to every reply it completes.
Collected CollectUsbReads(const QList<QByteArray>& reads) {
    ReplyBuffer buffer;
    Collected collected;
    for (const QByteArray& read : reads) {
        // One call stops after the first end byte or takes all that is left, and run.taken tells
        // how far it came. With s + io the first pass takes s and the second io. A call that took
        // nothing from a non-empty rest would keep this loop running for ever.
        for (QByteArrayView rest(read); !rest.isEmpty();) {
            const UsbCollected run = CollectUsbCharacters(buffer, rest);
            rest = rest.sliced(run.taken);
            if (run.complete) collected.replies.append(std::exchange(buffer.RxText, {}));
        }
    }
    collected.left = buffer.RxText;
    return collected;
}

// The collector gets one call for each read, so a read yields at most one reply and what follows
// its end byte is lost. For the reads s + io and io the result is s and io, and that io comes from
// the second read.
Collected CollectRs232cReads(const QList<QByteArray>& reads) {
    ReplyBuffer buffer;
    Collected collected;
    for (const QByteArray& read : reads)
        if (CollectRs232cBytes(buffer, read)) collected.replies.append(std::exchange(buffer.RxText, {}));
    collected.left = buffer.RxText;
    return collected;
}


// The limit counts the STX but not the end byte: STX and kMax - 1 letters still make a reply, one
// letter more drops it. On RS232C it holds only for text still waiting for its end byte, so 2 *
// kMax letters that arrive together with their EOT are kept.
constexpr qsizetype kMax = ReplyBuffer::kMaxReplyLength;
const QByteArray kStx(1, Stx), kEtx(1, Etx), kEot(1, Eot);

} // namespace

TEST(ReplyCollectorTest, CollectsRepliesOnBothConnections) {
    const QByteArray s = Reply("S;1234"), io = Reply("IO;1F");
    // The unfinished text has no end byte, so putting s after it brings an STX into the middle of
    // a reply. USB then throws away what it had and returns s alone, while RS232C returns both
    // parts as one reply.
    const QByteArray eotReply = kStx + "00;ALM;3" + kEot, unfinished = kStx + "00;T;1";
    // A byte that failed its parity check reads as NUL: here the "1" of "1234".
    const QByteArray damaged = kStx + "00;S;" + QByteArray(1, '\0') + "234" + kEtx;
    // Many rows come in pairs because the connections treat the same bytes differently. USB judges
    // character by character and skips noise up to the STX. RS232C judges a read by its start:
    // with nothing waiting, "zz" + s is dropped whole, though "zz" and s in separate reads give s.
    const struct {
        const char* what;
        Connection link;
        QList<QByteArray> reads;
        QList<QByteArray> replies;
        // Empty in the rows that end with a completed reply, since taking a reply empties the
        // buffer. It is also empty after an over-long text, which is dropped and does not wait.
        QByteArray left;
    } cases[] = {
        {"a whole reply", Connection::Usb, {s}, {s}, {}},
        {"a whole reply", Connection::Rs232c, {s}, {s}, {}},
        {"EOT ends a reply as ETX does", Connection::Usb, {eotReply}, {eotReply}, {}},
        {"EOT ends a reply as ETX does", Connection::Rs232c, {eotReply}, {eotReply}, {}},
        {"a reply split over reads", Connection::Usb, {s.left(3), s.mid(3, 4), s.mid(7)}, {s}, {}},
        {"a reply split over reads", Connection::Rs232c, {s.left(3), s.mid(3, 4), s.mid(7)}, {s}, {}},
        {"an unfinished reply waits", Connection::Usb, {s.chopped(1)}, {}, s.chopped(1)},
        {"an unfinished reply waits", Connection::Rs232c, {s.chopped(1)}, {}, s.chopped(1)},
        {"noise before STX is not collected", Connection::Usb, {"zz" + s}, {s}, {}},
        {"noise before STX drops the whole read", Connection::Rs232c, {"zz" + s}, {}, {}},
        {"noise in its own read is dropped alone", Connection::Rs232c, {"zz", s}, {s}, {}},
        {"a stray STX inside a reply starts it afresh", Connection::Usb, {unfinished + s}, {s}, {}},
        {"an STX inside a reply is text", Connection::Rs232c, {unfinished + s}, {unfinished + s}, {}},
        {"two replies in one read are both collected", Connection::Usb, {s + io}, {s, io}, {}},
        {"the first reply of a read is kept, the rest dropped", Connection::Rs232c, {s + io, io}, {s, io}, {}},
        {"the first end byte ends the reply", Connection::Rs232c, {eotReply + "1" + kEtx}, {eotReply}, {}},
        {"characters after the end byte wait for an STX", Connection::Usb, {s + "zz", "\x03"}, {s, ""}, {}},
        {"characters after the end byte are dropped", Connection::Rs232c, {s + "zz", "\x03"}, {s}, {}},
        {"an end byte without STX ends an empty reply", Connection::Usb, {"zz\x04"}, {""}, {}},
        {"an end byte without STX is noise", Connection::Rs232c, {"zz\x04"}, {}, {}},
        // The link refuses it and asks again at once: it must not wait for a reply that came.
        {"a reply with a byte that failed parity is completed", Connection::Usb, {damaged, s}, {damaged, s}, {}},
        {"a reply with a byte that failed parity is completed", Connection::Rs232c, {damaged, s}, {damaged, s}, {}},
        {"a reply of the longest length",
         Connection::Usb,
         {kStx + QByteArray(kMax - 1, 'A') + kEtx},
         {kStx + QByteArray(kMax - 1, 'A') + kEtx},
         {}},
        {"a reply of the longest length",
         Connection::Rs232c,
         {kStx + QByteArray(kMax - 1, 'A'), kEtx},
         {kStx + QByteArray(kMax - 1, 'A') + kEtx},
         {}},
        {"an over-long reply is dropped, its end byte ends an empty one",
         Connection::Usb,
         {kStx + QByteArray(kMax, 'A') + kEtx + s},
         {"", s},
         {}},
        {"an over-long reply is dropped, its end byte with it",
         Connection::Rs232c,
         {kStx + QByteArray(kMax, 'A'), kEtx, s},
         {s},
         {}},
        {"endless noise after STX is not kept", Connection::Usb, {kStx + QByteArray(3 * kMax, 'A')}, {}, {}},
        {"endless noise after STX is not kept",
         Connection::Rs232c,
         {kStx + QByteArray(kMax - 1, 'A'), "AA", s},
         {s},
         {}},
        {"a long reply read whole is kept whole",
         Connection::Rs232c,
         {kStx + QByteArray(2 * kMax, 'A') + kEot},
         {kStx + QByteArray(2 * kMax, 'A') + kEot},
         {}},
    };
    for (const auto& c : cases) {
        if (c.link == Connection::Rs232c) {
            const Collected collected = CollectRs232cReads(c.reads);
            EXPECT_EQ(collected.replies, c.replies) << "RS232C: " << c.what;
            EXPECT_EQ(collected.left, c.left) << "RS232C: " << c.what;
            continue;
        }
        // Each USB row runs through both ways of collecting, which must agree. A change to the
        // handling of whole reads that departs from the single-character rule fails here.
        for (const Collected& collected : {CollectPerCharacter(c.reads), CollectUsbReads(c.reads)}) {
            EXPECT_EQ(collected.replies, c.replies) << "USB: " << c.what;
            EXPECT_EQ(collected.left, c.left) << "USB: " << c.what;
        }
    }
}
