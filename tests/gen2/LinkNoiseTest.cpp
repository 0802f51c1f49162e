// Whatever arrives on the line, the link neither crashes nor stops: malformed replies of every
// name, random noise, and then a good identification that still works.
#include "Torvex2Fixture.h"
#include "gen2/protocol/Framing.h"
#include "gen2/windows/CommComm.h"

#include <random>

using namespace torvex2;

namespace {

// Replies whose names the dispatcher knows, and some it does not, with fields of every bad kind.
QList<QByteArray> MalformedReplies() {
    const QByteArray names[] = {"TBLR2", "TBLW2", "W",   "R",   "FLASH", "VV", "IO", "ALM",
                                "S",     "T",     "MON", "CND", "ERR",   "",   "XYZ"};
    QByteArray manyFields;
    for (int i = 0; i < 600; ++i)
        manyFields += ";FFFFFFFF";
    const QByteArray fieldPatterns[] = {"",
                                        ";",
                                        ";;;",
                                        ";zz;-1;+7",
                                        ";123456789AB",
                                        ";8000;80000000;7FFFFFFF",
                                        manyFields,
                                        QByteArray(";\xff\x80\x7f", 4)};
    QList<QByteArray> replies;
    for (const QByteArray& name : names)
        for (const QByteArray& fields : fieldPatterns)
            for (const char terminator : {'\x03', '\x04'})
                replies.append("\x02"
                               "00;" +
                               name + fields + terminator);
    return replies;
}

class LinkNoiseTest : public Torvex2Fixture, public ::testing::WithParamInterface<bool> {
protected:
    QByteArray cpDat() const override {
        return GetParam() ? " 1 \r\n 0 \r\n 0 \r\n 0 \r\nTrue\r\n 20 \r\n"
                          : " 1 \r\n 0 \r\n 0 \r\n 0 \r\nFalse\r\n 20 \r\n";
    }
    // After the noise a good identification still gets through and the link asks on.
    void expectTheLinkStillWorks() {
        reply("\x03"); // ends whatever partial reply the noise left
        transmit();
        ask("CND");
        reply("\x02"
              "00;CND;" +
              kWholeCnd + "\x03");
        EXPECT_TRUE(module().Drive.Identified);
        EXPECT_EQ(titleBar().LblROMV->text(), "2.24");
        ASSERT_TRUE(transmit()) << "a request is armed";
        EXPECT_NE(lastSent(), QByteArray());
    }
};

} // namespace

TEST_P(LinkNoiseTest, MalformedRepliesOfEveryNameAreSurvived) {
    identify();
    for (const QByteArray& bad : MalformedReplies()) {
        transmit();
        reply(bad);
    }
    expectTheLinkStillWorks();
}

TEST_P(LinkNoiseTest, RandomNoiseIsSurvived) {
    identify();
    std::mt19937 random(20261217); // fixed: the same bytes on every run
    std::uniform_int_distribution<int> byte(0, 255), length(1, 64);
    for (int burst = 0; burst < 400; ++burst) {
        QByteArray noise;
        for (int i = length(random); i > 0; --i) {
            // Frame characters and separators come often, so that the collectors see many
            // starts and ends.
            const int b = byte(random);
            noise += b < 48 ? "\x02\x03\x04;"[b % 4] : char(b);
        }
        transmit();
        reply(noise);
        if (burst % 50 == 0) tick(31); // silence in between: the time-out rule runs as well
    }
    expectTheLinkStillWorks();
}

INSTANTIATE_TEST_SUITE_P(BothConnections, LinkNoiseTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rs232c" : "Usb"; });

TEST_P(LinkNoiseTest, AnEndlessUnterminatedReplyIsDroppedNotKept) {
    identify();
    transmit();
    // One frame start and then noise without end, far longer than any reply.
    reply("\x02" + QByteArray(3 * ReplyBuffer::kMaxReplyLength, 'A'));
    EXPECT_LE(module().Reply.RxText.size(), ReplyBuffer::kMaxReplyLength + 1);
    expectTheLinkStillWorks();
}

TEST_P(LinkNoiseTest, AReplyWhoseTerminatorWasLostIsNotReadWithItsLastFieldCut) {
    // The drive's answer loses its last characters and its terminator; its next answer follows.
    // What comes is never read as the value cut short.
    identify(); // a poll is armed: the request goes in its place
    const QByteArray whole = "\x02"
                             "00;MON;10;FFFFFF38\x03";
    ask("MON;10");
    reply(whole.left(whole.size() - 5) + whole);
    EXPECT_NE(windows().commComm->LblMON->text(), "FFFFFFFF") << "the cut value FFFF";
    if (GetParam()) {
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("MON;10")) << "asked again";
        reply(whole);
    }
    EXPECT_EQ(windows().commComm->LblMON->text(), "FFFFFF38");
}
