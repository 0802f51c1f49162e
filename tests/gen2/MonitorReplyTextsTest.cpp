// The monitor, alarm and I/O replies decoded into what their labels show.
#include "gen2/protocol/MonitorReplyTexts.h"

#include <gtest/gtest.h>
#include <vector>

using namespace torvex2;

// Feeds numbers from replies to the decoding functions and compares the texts and flags they
// return. The functions are called directly, with no window, link or fixture, so the cases do not
// depend on each other. The tables concentrate on the edges: zero, negative words, bits outside
// the known range and missing fields.
TEST(MonitorReplyTextsTest, AlarmBitsAndHistoryEntries) {
    // 5 is binary 101, so the alarms with index 0 and 2 are present.
    const auto present = PresentAlarms(5);
    for (int i = 0; i < kAlarmCount; ++i)
        EXPECT_EQ(present[std::size_t(i)], i == 0 || i == 2) << i;
    EXPECT_EQ(PresentAlarms(-1)[14], true);

    const struct {
        std::int32_t mask;
        HistoryEntry::Kind kind;
        int alarm;
    } cases[] = {
        {0, HistoryEntry::Empty, 0},         {12, HistoryEntry::Alarm, 2},
        {1, HistoryEntry::Alarm, 0},         {0x4000, HistoryEntry::Alarm, 14},
        {0x10000, HistoryEntry::Unknown, 0}, {0x8000, HistoryEntry::Unknown, 0},
        {-1, HistoryEntry::Alarm, 0},        {std::int32_t(0x80000000), HistoryEntry::Unknown, 0},
    };
    // The lowest set bit names the alarm: 12 has bits 2 and 3 and gives 2, and -1 has all bits and
    // gives 0. Bit 14 is the highest that counts; a mask with just bit 15, 16 or 31 is Unknown,
    // not Empty.
    for (const auto& c : cases) {
        const HistoryEntry entry = DecodeHistoryEntry(c.mask);
        EXPECT_EQ(entry.kind, c.kind) << c.mask;
        if (c.kind == HistoryEntry::Alarm) {
            EXPECT_EQ(entry.alarm, c.alarm) << c.mask;
        }
    }
}

TEST(MonitorReplyTextsTest, IoWordInputsInTheHighHalfOutputsInTheLow) {
    // The high half 0x0011 has bits 0 and 4, the low half 0x0005 bits 0 and 2; bit 0 comes first
    // in the arrays.
    const IoStates states = DecodeIoWord(0x00110005);
    EXPECT_EQ(states.inputs, (std::array<bool, 5>{true, false, false, false, true}));
    EXPECT_EQ(states.outputs, (std::array<bool, 5>{true, false, true, false, false}));
    EXPECT_EQ(IoStateText(true), ": OPEN");
    EXPECT_EQ(IoStateText(false), ": CLOSE");
    EXPECT_TRUE(IoStateShownOpen(": OPEN"));
    EXPECT_FALSE(IoStateShownOpen(""));
    // The comparison is exact, case included, and a label still empty does not count as open.
    EXPECT_FALSE(IoStateShownOpen(": open"));
}

TEST(MonitorReplyTextsTest, MonitorValuesGoDecimalOrHexadecimalByLabel) {
    // Fields 8 to 13 become values 0 to 5 and fields 16 to 19 become values 6 to 9; field 15
    // between them is the I/O word.
    std::vector<std::int32_t> fields(20, 0);
    fields[0] = 0x1234;
    fields[3] = -1;
    fields[4] = 0xABCDEF;
    fields[8] = 1500;
    fields[9] = -35;
    fields[13] = 0;
    fields[15] = 0x10000;
    fields[16] = 0x230;
    fields[18] = -2;
    fields[19] = 17;
    const MonitorValuesTexts texts = DecodeMonitorValues(fields);
    EXPECT_EQ(texts.dump1, (std::array<QString, 4>{"1234", "0", "0", "FFFFFFFF"}));
    EXPECT_EQ(texts.dump2[0], "ABCDEF");
    // Decimal values keep a leading blank where a minus sign would stand. Hexadecimal ones have
    // none, so a zero is " 0" in value 5 but "0" in value 7.
    EXPECT_EQ(texts.values[0], " 1500");
    EXPECT_EQ(texts.values[1], "-35");
    EXPECT_EQ(texts.values[5], " 0");
    EXPECT_EQ(texts.values[6], "230");
    EXPECT_EQ(texts.values[7], "0");
    EXPECT_EQ(texts.values[8], "FFFFFFFE");
    EXPECT_EQ(texts.values[9], " 17");
    EXPECT_EQ(texts.ioWord, 0x10000);
    EXPECT_EQ(DecodeMonitorValues({}).values[0], " 0") << "a short field list reads as zeros";
}

TEST(MonitorReplyTextsTest, MonitorItemValueAndRemainder) {
    const struct {
        std::int32_t item;
        std::int32_t value;
        const char* shown;
        const char* remainder;
    } cases[] = {
        {16, -1, "FFFFFFFF", "7999"},
        {3, -1, "-1", "7999"},
        {14, 255, "FF", "255"},
        {17, 0, "0", "0"},
        {18, 16, "10", "16"},
        {0, 8000, "8000", "0"},
        {0, -8000, "-8000", "0"},
        {0, 123456, "123456", "3456"},
        {0, -2147483647 - 1, "-2147483648", "4352"},
        {0, 2147483647, "2147483647", "3647"},
        {15, -16001, "-16001", "7999"},
    };
    // Items 14, 16 and 18 show hexadecimal, items 0, 3 and 15 signed decimal.
    for (const auto& c : cases) {
        EXPECT_EQ(MonitorItemValueText(c.item, c.value), c.shown) << c.item << " " << c.value;
        // The remainder is taken by 8000 and is never negative, whatever the item: 123456 - 15 *
        // 8000 = 3456, and -16001 + 3 * 8000 = 7999. The two extreme values check that this does
        // not overflow.
        EXPECT_EQ(MonitorRemainderText(c.value), c.remainder) << c.value;
    }
}
