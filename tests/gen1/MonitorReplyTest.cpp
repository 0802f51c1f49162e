/*
 * A monitor reply is cut into fields at fixed character positions, and its content then decides
 * what is sent next. The tests start from a whole reply text and overwrite single fields or
 * characters in it. Decoding gives display texts, raw words and an alarm code, or nothing if the
 * text is damaged. The alarm code is also one of the inputs that choose the next request.
 */
#include "gen1/protocol/MonitorReply.h"

#include "Torvex106Fixture.h"

#include <gtest/gtest.h>
#include <limits>

using namespace torvex106;

TEST(MonitorReplyTest, DecodesEveryField) {
    QString text = MonitorText(0);
    SetField(text, 4, "FFFFFF9C");  // now position -100
    SetField(text, 12, "0000FFFF"); // position command 65535
    SetField(text, 20, "00010000"); // deviation 65536
    SetField(text, 28, "00000005");
    SetField(text, 36, "FC18"); // now velocity -1000
    SetField(text, 40, "03E8"); // command velocity 1000
    // FF9C is -100 as a signed 16-bit number, and the torque is held in hundredths, so the text is
    // -1.
    SetField(text, 44, "FF9C"); // torque command -1
    SetField(text, 48, "01");
    SetField(text, 50, "3F");
    SetField(text, 52, "FF");   // two digits are never negative
    SetField(text, 54, "2710"); // torque limit 100
    SetField(text, 58, "00000010");
    SetField(text, 66, "8F0F");
    SetField(text, 70, "8001");
    SetField(text, 74, "03");
    SetField(text, 95, "04E2"); // torque peak 12.5
    const MonitorReply reply = DecodeMonitorReply(text).value();
    const std::array<QString, 12> expected{"-100", "65535", "65536", "5",   "-1000", "1000",
                                           "-1",   "1",     "63",    "255", "100",   "16"};
    EXPECT_EQ(reply.values, expected);
    EXPECT_EQ(reply.ioWord, std::int16_t(0x8F0F));
    // The status word stays unsigned: sign extension of 8001 would set the upper 16 bits and fail
    // here.
    EXPECT_EQ(reply.statusWord, 0x8001u);
    EXPECT_EQ(reply.alarmCode, 3);
    EXPECT_EQ(reply.torquePeak, "12.5");
}

TEST(MonitorReplyTest, IsDecodedOnlyWhenWhole) {
    const QString whole = MonitorText(0);
    const auto older = DecodeMonitorReply(whole.chopped(4));
    ASSERT_TRUE(older) << "a driver before version 1.10 may end before the torque peak";
    EXPECT_TRUE(older->torquePeak.isEmpty());
    EXPECT_TRUE(DecodeMonitorReply(QString(whole).replace(80, 1, u'x'))) << "characters not read";
    EXPECT_TRUE(DecodeMonitorReply(QString(whole).replace(4, 1, u'f'))) << "a lower-case digit";
    // The x at position 80 was accepted above, but a null character there is refused, so even the
    // unread stretch is checked for nulls.
    for (const QString& damaged : {whole.chopped(1), whole + u'0', whole.chopped(5), whole.left(3),
                                   QString(whole).replace(10, 1, u'G'), QString(whole).replace(95, 1, u';'),
                                   QString(whole).replace(80, 1, QChar(0)), QString(whole).replace(0, 1, u'x'),
                                   QString(whole).replace(2, 1, QChar(0)), QString(whole).replace(74, 1, u' '),
                                   QString(whole).replace(93, 1, QChar(0)), QString(whole).chopped(4).replace(93, 1, QChar(0))})
        EXPECT_FALSE(DecodeMonitorReply(damaged)) << damaged.toStdString();
}

// Trailing zeros go, but a zero between the point and a digit stays, as in 0.05. For -25 the whole
// part is 0 and carries no sign, so the minus must be written separately. The lowest 32-bit value
// has no positive counterpart in 32 bits.
TEST(MonitorReplyTest, HundredthsInTheirShortestForm) {
    EXPECT_EQ(HundredthsText(1250), "12.5");
    EXPECT_EQ(HundredthsText(10000), "100");
    EXPECT_EQ(HundredthsText(-25), "-0.25");
    EXPECT_EQ(HundredthsText(0), "0");
    EXPECT_EQ(HundredthsText(-32768), "-327.68");
    EXPECT_EQ(HundredthsText(5), "0.05");
    EXPECT_EQ(HundredthsText(-100), "-1");
    EXPECT_EQ(HundredthsText(99999999), "999999.99");
    EXPECT_EQ(HundredthsText(std::numeric_limits<std::int32_t>::min()), "-21474836.48");
}

// 0x8001 sets bits 0 and 15 only; 0x0400 is bit 10 alone.
TEST(MonitorReplyTest, StatusCaptionsWithBitTenAsDigit) {
    const auto captions = StatusCaptions(0x8001);
    EXPECT_EQ(captions[0], ": ON");
    EXPECT_EQ(captions[15], ": ON");
    EXPECT_EQ(captions[1], ": OFF");
    EXPECT_EQ(captions[10], ": 0");
    EXPECT_EQ(StatusCaptions(0x0400)[10], ": 1");
}

// The first rule that fits wins: version, alarm data, queued command, poll. The version request
// needs the monitor on, which is why the last case, unlinked with the monitor off, goes straight
// to the alarm data.
TEST(MonitorReplyTest, NextRequestOrder) {
    struct Case {
        bool rtMon, linked;
        int alarm;
        const char* pending;
        const char* command;
        std::optional<bool> alarmPending;
        bool taken;
    };
    const Case cases[] = {
        {true, false, 3, "2SO", "2PR77", std::nullopt, false}, // the link comes up: driver version first
        {true, true, 3, "2SO", "2AD", true, false},            // an alarm shows: alarm data, queue kept
        {true, true, 0, "2SO", "2SO", false, true},            // the queued command in place of a poll
        {true, true, 0, "", "2ma", false, false},              // the next poll
        {false, true, 0, "", "", false, false},                // monitor off: nothing follows
        {false, false, 0, "2QP", "2QP", false, true},          // ... but a queued command does
        {false, false, 5, "", "2AD", true, false},
    };
    for (const Case& c : cases) {
        const NextRequest next =
            ChooseNextRequest(2, c.rtMon, c.linked, c.alarm, QString::fromLatin1(c.pending));
        EXPECT_EQ(next.command, QString::fromLatin1(c.command))
            << c.rtMon << c.linked << c.alarm << c.pending;
        EXPECT_EQ(next.alarmPending, c.alarmPending) << c.command;
        // A queued command that was passed over must be reported as not taken, or the caller would
        // drop it unsent.
        EXPECT_EQ(next.pendingTaken, c.taken) << c.command;
    }
}
