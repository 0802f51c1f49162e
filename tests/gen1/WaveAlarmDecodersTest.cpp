// The waveform data, alarm data and driver-error replies decoded on their own.
#include "gen1/protocol/WaveAlarmDecoders.h"

#include "gen1/protocol/DriverErrors.h"
#include "support/Torvex106Replies.h"

#include <gtest/gtest.h>

using namespace torvex106;

namespace {

// A "wd" frame text: sample i has velocity i - 100, torque -i and logic i % 2.
QString RampWaveData() {
    // Velocity runs through zero and torque falls, so signs and mixed-up fields show: sample 0 is
    // -100, 0, 0 and sample 249 is 149, -249, 1.
    return testing_support::WaveDataText([](int i) {
        return testing_support::WaveSample{i - 100, -i, i % 2};
    });
}

// The English texts by number, with the number in front so that tests see which was used.
QString EnglishText(int n) {
    return QStringLiteral("[%1]").arg(n);
}

} // namespace

TEST(WaveAlarmDecodersTest, AFullWaveDataReplyGivesEverySample) {
    const QString text = RampWaveData();
    ASSERT_EQ(text.size(), kWaveDataTextLength);
    const auto data = DecodeWaveData(text);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->samples[0], (std::array<std::int16_t, 2>{-100, 0}));
    EXPECT_EQ(data->samples[249], (std::array<std::int16_t, 2>{149, -249}));
    EXPECT_EQ(data->logic[0], 0);
    EXPECT_EQ(data->logic[249], 1);
    QString unread = text;
    // After the three leading characters each sample takes 12, and the unread three start at
    // offset 9. For sample 5 that is index 3 + 60 + 9 = 72.
    unread.replace(3 + 12 * 5 + 9, 3, QStringLiteral("x;-"));
    EXPECT_TRUE(DecodeWaveData(unread)) << "the three characters after each logic state are not read";
}

// The alarm bits are hexadecimal, so 05 sets bits 0 and 2 and ff gives 255, while the history
// fields are decimal digits. The decoder lets a 9 through. Whether a number names an alarm is a
// separate question for IsAlarmNumber, which takes 8 but not 0 or 9.
TEST(WaveAlarmDecodersTest, AlarmDataGiveThePresentAlarmsAndTheHistory) {
    const auto reply = DecodeAlarmData(QStringLiteral("0AD05;3;0;1;0;0;0;0;0"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->presentBits, 5);
    EXPECT_EQ(reply->history, (std::array<int, 8>{3, 0, 1, 0, 0, 0, 0, 0}));
    const auto any = DecodeAlarmData(QStringLiteral("0ADff;9;8;7;6;5;4;3;2"));
    ASSERT_TRUE(any) << "any decimal digit, lower-case hexadecimal";
    EXPECT_EQ(any->presentBits, 255);
    EXPECT_EQ(any->history[0], 9);
    EXPECT_TRUE(IsAlarmNumber(8));
    EXPECT_FALSE(IsAlarmNumber(9));
    EXPECT_FALSE(IsAlarmNumber(0));
}

// The kind is repeated in the heading even when it is unknown or empty, and then no explanation
// follows. Kind 3 gets no reason here because the circumstances are left at their defaults.
TEST(WaveAlarmDecodersTest, DriverErrorTextsByKind) {
    const RefusalCircumstances none;
    struct Case {
        const char* kind;
        const char* text;
    };
    for (const Case& c : {Case{"0", "[1799] 0:\r\n[1800]"}, Case{"1", "[1799] 1:\r\n[1801]"},
                          Case{"2", "[1799] 2:\r\n[1802]\r\n\r\n[1811]"}, Case{"3", "[1799] 3:\r\n[1803]"},
                          Case{"4", "[1799] 4:\r\n"}, Case{"9", "[1799] 9:\r\n"}, Case{"", "[1799] :\r\n"}}) {
        EXPECT_EQ(DriverErrorText(QString::fromLatin1(c.kind), none, EnglishText), c.text) << c.kind;
    }
}

TEST(WaveAlarmDecodersTest, TheExecutionFailureReasonComesFromTheRefusedCommandAndTheStatus) {
    struct Case {
        const char* command;
        std::uint32_t status;
        int reason; // 0: none
    };
    // The same command can give different reasons by status. For SO bit 0x0002 goes before 0x0004,
    // so 0x0006 gives 1816 and 0x0004 alone gives 1812. The axis digit may be other than 0, as in
    // 3S2, and a command without a rule, such as PW, gives no reason.
    const Case cases[]{
        {"0SO", 0x0002, 1816}, {"0SO", 0x0006, 1816}, {"0SO", 0x0004, 1812}, {"0SO", 0x0001, 0},
        {"0ON", 0x0000, 1813}, {"3S2", 0x2000, 1813}, {"0JF", 0x2001, 1814}, {"0PJ", 0x0001, 0},
        {"0TP", 0x0000, 1815}, {"0TP", 0x8000, 0},    {"0RT", 0x0001, 1817}, {"0RT", 0x0000, 0},
        {"0PW1;5", 0x0000, 0},
    };
    for (const Case& c : cases) {
        const RefusalCircumstances at{true, true, QString::fromLatin1(c.command), c.status};
        const QString expected = c.reason ? QStringLiteral("\r\n\r\n[%1]").arg(c.reason) : QString();
        EXPECT_EQ(ExecutionFailureReason(at, EnglishText), expected) << c.command << " " << c.status;
    }
    // The two flags are link and monitor, in that order. The same command and status give 1816
    // when both are set, so without either of them the status is not used.
    EXPECT_EQ(ExecutionFailureReason({true, false, "0SO", 0x0002}, EnglishText), "") << "monitor off";
    EXPECT_EQ(ExecutionFailureReason({false, true, "0SO", 0x0002}, EnglishText), "") << "link down";
    // Kind 3 joins both parts: its own text first, then a blank line and the reason.
    EXPECT_EQ(DriverErrorText("3", {true, true, "0SO", 0x0002}, EnglishText),
              "[1799] 3:\r\n[1803]\r\n\r\n[1816]");
}
