/*
 * Checks, without a port or a window, the text rules for requests, the collectors that turn
 * received bytes into reply frames, and the table that classifies replies. The rule tests are
 * tables of inputs and expected results. The collector tests share one pattern: a ReplyAssembly
 * keeps an unfinished frame in RxBuffer between calls, so the calls must come in the order the
 * bytes arrive. On USB the caller empties that buffer after each complete frame, which the helper
 * UsbFrames does for the tests here.
 */
#include "gen1/protocol/CommandRules.h"

#include "gen1/link/ReplyTable.h"
#include "gen1/protocol/ReplyCollector.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace torvex106;

TEST(CommandRulesTest, LockAndReplyWaitByCodeAxisAndAlarm) {
    struct Case {
        const char* text;
        int axis;
        bool alarmPending;
        bool locks;
        bool awaits;
    };
    // Locking and waiting are separate: "1wm200080" waits for a reply without locking, and
    // "1PW5;A" still locks while an alarm is pending but no longer waits. A text addressed to "F"
    // or "f" does neither, even where the same code sent to axis 1 ("1SO") does both.
    const Case cases[] = {
        {"1ma", 1, false, false, false},      {"1pa", 1, false, true, true},
        {"1wm200080", 1, false, false, true}, {"1RT", 1, false, false, false},
        {"1SO", 1, false, true, true},        {"FSO", 15, false, false, false},
        {"Fma", 15, false, false, false},     {"fSO", 1, false, false, false},
        {"FSO", 1, false, false, false},      {"1PW5;A", 1, true, true, false},
        {"1PW5;A", 1, false, true, true},     {"1wq", 1, false, true, true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(LocksInterface(text, c.axis), c.locks) << c.text << " axis " << c.axis;
        // Only the wait depends on the pending alarm; the lock is decided from the text and the
        // axis alone.
        EXPECT_EQ(AwaitsReply(text, c.axis, c.alarmPending), c.awaits) << c.text << " axis " << c.axis;
    }
}

TEST(CommandRulesTest, CodeOfShortAndLongTexts) {
    // The code is at most two characters after the one-character address, so "0m" gives "m",
    // "0ma0012" gives "ma", and a text with no room for a code gives an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"0", ""}, {"0m", "m"}, {"0ma", "ma"}, {"0ma0012", "ma"},
    };
    for (const auto& [text, code] : cases) {
        const QString frame = QString::fromLatin1(text);
        EXPECT_EQ(CodeOf(frame), QString::fromLatin1(code)) << text;
    }
}

TEST(CommandRulesTest, QuietCodesLieStrictlyBetweenAAndZ) {
    // Quiet does not mean unlocked: "pa" is quiet here, yet "1pa" locks the interface in the first
    // table.
    for (const char* code : {"ma", "pa", "ta", "wt", "yx"})
        EXPECT_TRUE(IsQuietCode(QString::fromLatin1(code))) << code;
    // "ab" and "zz" are lower case but begin with the two end letters, which are outside the
    // range.
    for (const char* code : {"SO", "AD", "ab", "zz", "", "RT"})
        EXPECT_FALSE(IsQuietCode(QString::fromLatin1(code))) << code;
}

TEST(CommandRulesTest, FramesAndTransmitTime) {
    // The literal is split after \x02 because a hex escape takes in every hex digit that follows,
    // and would swallow the "0" of the address.
    EXPECT_EQ(FrameRequest(QStringLiteral("0ma")), QByteArray("\x02"
                                                              "0ma\x04"));
    const QString longCommand(40, u'A');
    EXPECT_EQ(FrameRequest(longCommand).size(), 42) << "a frame of any length goes out whole";
    EXPECT_EQ(FrameRequest(QStringLiteral(u"0T\u00E9\u20AC")), QByteArray("\x02"
                                                                            "0T\xE9?\x04"))
        << "a Latin-1 character goes out as its byte, any other as \"?\"";
    // Three characters at 9600 baud give 60000 / 9600 = 6.25, so 6 ms; at 115200 the 0.52 rounds
    // up to 1. A rate of zero or below gives 0 instead of being divided by.
    struct Case {
        int length, baud, ms;
    };
    // (length + 3) * 10000 / baud, halves to even.
    for (const Case c : {Case{3, 9600, 6}, Case{3, 38400, 2}, Case{3, 115200, 1}, Case{9, 19200, 6},
                         Case{2, 40000, 1}, Case{2, 8000, 6}, Case{3, 0, 0}, Case{3, -5, 0}})
        EXPECT_EQ(TransmitTimeMs(c.length, c.baud), c.ms) << c.length << " at " << c.baud;
}

TEST(CommandRulesTest, RetryLimitOfWholeTableReads) {
    struct Case {
        const char* code;
        int interval, limit;
    };
    // For the whole-table reads the limits equal 2000 / interval, rounded with halves to even: 800
    // gives 2.5 and so 2, 300 gives 6.67 and so 7. Other codes keep a limit of 1 whatever the
    // interval, and an interval of 0 gives 1 too.
    for (const Case c : {Case{"pa", 2000, 1}, Case{"ta", 800, 2}, Case{"ca", 300, 7}, Case{"pa", 250, 8},
                         Case{"PW", 250, 1}, Case{"ma", 200, 1}, Case{"pa", 0, 1}})
        EXPECT_EQ(RetryTickLimit(QString::fromLatin1(c.code), c.interval), c.limit)
            << c.code << " " << c.interval;
}

namespace {

// The frames completed by collecting `received` on the "USB" connection, in one read or in reads
// of `readSize` characters, each taken out of the buffer as the link takes it.
std::vector<QString> UsbFrames(ReplyAssembly& reply, const QByteArray& received, qsizetype readSize = 0) {
    std::vector<QString> frames;
    // A readSize of 0 stands for one read of everything; the step is kept at 1 or more so that the
    // outer loop always advances.
    const qsizetype step = readSize > 0 ? readSize : qMax<qsizetype>(1, received.size());
    for (qsizetype read = 0; read < received.size(); read += step)
        for (QByteArrayView rest = QByteArrayView(received).sliced(read, qMin(step, received.size() - read));
             !rest.isEmpty();) {
            // The collector stops at the end of a frame and reports how many characters it took,
            // so the remainder must be passed in again or a second frame in the same read would be
            // lost.
            const UsbCollected collected = CollectUsbCharacters(reply, rest);
            rest = rest.sliced(collected.taken);
            // Taking the text out leaves the buffer empty for the next frame; characters of an
            // unfinished frame stay in `reply` for the test to look at.
            if (collected.complete) frames.push_back(std::exchange(reply.RxBuffer, QString()));
        }
    return frames;
}

} // namespace

TEST(ReplyCollectorTest, UsbCollectsPerCharacterFromTheLastStx) {
    ReplyAssembly reply;
    const QByteArray noiseThenFrame("xy\x02"
                                    "0ma12\x03");
    // Reads of one character, of three and of everything must give the same frames, so a frame may
    // be cut at any point between reads.
    for (const qsizetype readSize : {qsizetype(1), qsizetype(3), qsizetype(0)}) {
        ReplyAssembly each;
        const std::vector<QString> frames = UsbFrames(each,
                                                      noiseThenFrame + "\x02"
                                                                       "1SO\x03junk",
                                                      readSize);
        // The "xy" before the first STX is gone from the frame because an STX starts the
        // collection afresh.
        EXPECT_EQ(frames, (std::vector<QString>{"0ma12", "1SO"})) << readSize;
        EXPECT_EQ(each.RxBuffer, QStringLiteral("junk")) << readSize;
    }

    ReplyAssembly headless; // a frame whose STX was missed still completes with what was collected
    // The byte 0x04 ends a received frame just as 0x03 does.
    EXPECT_EQ(UsbFrames(headless, QByteArray("0SO\x04")), std::vector<QString>{"0SO"});
}

// The NUL is appended as a single char because a QByteArray made from a plain literal ends at the
// first NUL.
TEST(ReplyCollectorTest, AFrameWithAByteThatFailedParityIsDroppedOnBothConnections) {
    // A byte that failed its parity check reads as NUL: here a digit of parameter 53's value.
    const QByteArray damaged = QByteArray("\x02"
                                          "0PR") +
                               '\0' + "00001F4\x03";
    const QByteArray good("\x02"
                          "0PR000001F4\x03");
    ReplyAssembly usb;
    EXPECT_EQ(UsbFrames(usb, damaged + good), std::vector<QString>{QStringLiteral("0PR000001F4")});

    ReplyAssembly rs232c;
    // The terminator has arrived, but the damaged frame is not reported complete, and the buffer
    // must be empty so that the next chunk can start a new frame.
    EXPECT_FALSE(CollectRs232cBytes(rs232c, damaged));
    EXPECT_TRUE(rs232c.RxBuffer.isEmpty());
    EXPECT_TRUE(CollectRs232cBytes(rs232c, good));
    EXPECT_EQ(rs232c.RxBuffer, QStringLiteral("0PR000001F4"));
}

TEST(ReplyCollectorTest, UsbNoiseNeverGrowsTheBufferWithoutEnd) {
    for (const qsizetype readSize : {qsizetype(1), qsizetype(1000), qsizetype(0)}) {
        ReplyAssembly reply;
        UsbFrames(reply, QByteArray(3 * kRxBufferLimit + 5, 'n'), readSize);
        EXPECT_LE(reply.RxBuffer.size(), kRxBufferLimit) << readSize;
        // The limit bounds the buffer but does not stop the collection, so some of the noise is
        // still held at the end.
        EXPECT_FALSE(reply.RxBuffer.isEmpty()) << readSize;
    }
}

TEST(ReplyCollectorTest, Rs232cCollectsChunksThatBeginWithStx) {
    ReplyAssembly reply;
    EXPECT_FALSE(CollectRs232cBytes(reply, "\x02"
                                           "0ma"));
    // A chunk without an STX is accepted here only because the chunk before it began a frame.
    EXPECT_FALSE(CollectRs232cBytes(reply, "0000"));
    EXPECT_TRUE(CollectRs232cBytes(reply, "12\x03"
                                          "junk\x02"
                                          "0ma\x03"));
    EXPECT_EQ(reply.RxBuffer, QStringLiteral("0ma000012")) << "whatever follows the terminator is dropped";

    ReplyAssembly noise;
    EXPECT_FALSE(CollectRs232cBytes(noise, "abc\x02"
                                           "0ma\x03"));
    EXPECT_TRUE(noise.RxBuffer.isEmpty()) << "bytes without a leading STX are dropped, the frame with them";
    EXPECT_FALSE(CollectRs232cBytes(noise, QByteArray(1, '\x02') + QByteArray(2 * kRxBufferLimit, 'n')));
    EXPECT_TRUE(noise.RxBuffer.isEmpty()) << "an endless frame is dropped";
}

TEST(ReplyTableTest, EveryCodeHasOneKindByExactCode) {
    // Kept as a reference because the loop over unknown codes compares addresses: they must all
    // yield this one shared entry.
    const ReplyKind& other = ReplyKindOf(u"SO", u"");
    EXPECT_TRUE(other.code.isEmpty());
    for (const char* code :
         {"ma", "wm", "wr", "wd", "wq", "pa", "ta", "ca", "AD", "AR", "HC", "PR", "PW", "PT",
          "TR", "TW", "TT", "VR", "CR", "QR", "VW", "VT", "CW", "CT", "QW", "QT", "ER"}) {
        const ReplyKind& kind = ReplyKindOf(QString::fromLatin1(code), u"");
        EXPECT_EQ(kind.code, QString::fromLatin1(code)) << code;
        // The write acknowledgements leave the lock to their chain.
        EXPECT_EQ(kind.unlocks, !(code[1] == 'W' || (code[1] == 'T' && code[0] != 'w'))) << code;
    }
    // The lookup is case-sensitive: "MA" and "pr" land on the shared entry although "ma" and "PR"
    // have their own.
    for (const char* code : {"SO", "QP", "wt", "RT", "MA", "pr", "", "x"})
        EXPECT_EQ(&ReplyKindOf(QString::fromLatin1(code), u""), &other) << code;
    // The second argument is the whole frame, which tells two replies with the same code apart;
    // "0PR7" is not enough to match the version's entry.
    EXPECT_EQ(ReplyKindOf(u"PR", u"0PR77").request, u"PR77") << "the version has its own";
    EXPECT_TRUE(ReplyKindOf(u"PR", u"0PR7").request.isEmpty());
    // The entry holds a pointer to a member, so it names which transfer of a Module the reply
    // belongs to without needing a Module; it is null where there is none.
    EXPECT_EQ(ReplyKindOf(u"PR", u"0PR7").transfer, &Module::PrmXfer);
    EXPECT_EQ(ReplyKindOf(u"TW", u"").transfer, &Module::PtblXfer);
    EXPECT_EQ(ReplyKindOf(u"QR", u"").transfer, &Module::ComXfer);
    EXPECT_EQ(ReplyKindOf(u"AD", u"").transfer, nullptr);
}
