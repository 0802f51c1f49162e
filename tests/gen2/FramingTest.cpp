/*
 * Checks the exact bytes of the requests sent to the drive, from the axis address through to the
 * parameter block with its sum. Most tests compare the bare command text; just the status and
 * condition commands are built from a Module and come out framed with the selected axis. Numbers
 * go out in upper-case hexadecimal without leading zeros, apart from fixed-width fields.
 */
#include "gen2/state/Requests.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

using namespace torvex2;

// Addresses are hexadecimal while the list shows decimal, so item 14 reads "14" but is sent as
// "0E". Item 15 is "9A" in both. With addressing off, the index is ignored and "99" is sent.
TEST(FramingTest, AxisItemsBecomeTwoCharacterAddresses) {
    const struct {
        int index;
        QByteArray address;
    } cases[] = {{0, "00"}, {9, "09"}, {10, "0A"}, {12, "0C"}, {14, "0E"}, {15, "9A"}};
    for (const auto& c : cases)
        EXPECT_EQ(AxisAddress(c.index, true), c.address) << c.index;
    EXPECT_EQ(AxisAddress(3, false), "99");
    EXPECT_EQ(AxisItemText(15), "9A");
    EXPECT_EQ(AxisItemText(14), "14");
}

TEST(FramingTest, FrameCarriesTheSelectedAxis) {
    Module module;
    module.Port.AxisAddressing = 1;
    module.Port.AxisIndex = 11;
    EXPECT_EQ(BuildStatusCommand(module), QByteArray("\x02"
                                                     "0B;S\x04"));
    EXPECT_EQ(BuildConditionCommand(module), QByteArray("\x02"
                                                        "0B;CND\x04"));
}

// A block number outside 0 to 2 reads block 0. Monitor values are padded to four digits behind
// "FFFF", so an empty text becomes "0000"; a selection of -1 goes out as 16 bits, "FFFF".
TEST(FramingTest, FixedAndIndexedCommandTexts) {
    const struct {
        QByteArray actual, expected;
    } cases[] = {
        {ParamReadCommand(0), "R;00"},
        {ParamReadCommand(1), "R;01"},
        {ParamReadCommand(2), "R;02"},
        {ParamReadCommand(7), "R;00"},
        {TableReadCommand(255), "TBLR2;FF"},
        {MonitorValuesCommand("ABCD", ""), "VV;FFFFABCD;FFFF0000;"},
        {MonitorValuesCommand("12", "0"), "VV;FFFF0012;FFFF0000;"},
        {MonitorSelectCommand(-1), "MON;FFFF"},
        {MonitorSelectCommand(16), "MON;10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

// The point number comes first, 300 as 12C, then the words: 5000 as 1388, and -1 as a full 32-bit
// FFFFFFFF.
TEST(FramingTest, TableWriteSendsThirteenWordsEachFollowedBySeparator) {
    std::vector<std::int32_t> words(13, 0);
    EXPECT_EQ(TableWriteCommand(3, words), "TBLW2;3;0;0;0;0;0;0;0;0;0;0;0;0;0;");
    words[6] = -1;
    words[1] = 5000;
    EXPECT_EQ(TableWriteCommand(300, words), "TBLW2;12C;0;1388;0;0;0;0;FFFFFFFF;0;0;0;0;0;0;");
}

// 217 is D9 in hexadecimal. Status item 9 becomes 9 + 8 = 17, sent as 11, and the sources 0 and 3
// become the letters A and D. No status item (-1) is sent as FF.
TEST(FramingTest, TriggerRequestPacksTheCaptureSettings) {
    TriggerSettings s;
    s.timeScaleIndex = 2;
    s.captureRun = 1;
    s.edgeIndex = 3;
    s.triggerSourceIndex = 1;
    s.trgPosition = 15;
    s.statusIndex = 9; // items from 8 on select status bits 16 on
    s.source1Index = 0;
    s.source2Index = 3;
    // mode = 2*32 + 128 + 3*8 + 1 = 217
    EXPECT_EQ(TriggerCommand(s), "T;D9;F;11;A;D");
    s.statusIndex = -1;
    EXPECT_EQ(TriggerCommand(s).split(';')[3], "FF");
}

namespace {

// The flag marks a text as hexadecimal; false means decimal.
std::vector<ParamFieldText> Params(const QString& value = QStringLiteral("0")) {
    return std::vector<ParamFieldText>(110, ParamFieldText{value, false});
}

QByteArray Repeat(const QByteArray& item, int times) {
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += item;
    return out;
}

} // namespace

TEST(FramingTest, ParameterBlockOfZerosEndsWithTheSumAndNoSeparator) {
    const auto params = Params();
    EXPECT_EQ(ParamWriteCommand(1, params), "W;01;" + Repeat("0;", 40) + "0");
    EXPECT_EQ(ParamWriteCommand(2, params), "W;02;" + Repeat("0;", 30) + "0");
    EXPECT_EQ(ParamWriteCommand(5, params), "W;00;" + Repeat("0;", 40) + "0");
}

// The sum keeps 16 bits and is sent sign-extended: 65535 becomes FFFFFFFF, and 32767 + 1 becomes
// FFFF8000.
TEST(FramingTest, ParameterValuesAndCheckSum) {
    auto params = Params();
    params[0].text = QStringLiteral("-1"); // FFFFFFFF, adds 65535 to the sum
    EXPECT_EQ(ParamWriteCommand(0, params), "W;00;FFFFFFFF;" + Repeat("0;", 39) + "FFFFFFFF");

    params = Params();
    // Block 1 starts at parameter 40, so parameter 63 follows 63 - 40 = 23 zeros.
    params[63] = {QStringLiteral("3e031d"), true}; // sent as typed; 0x031D counts
    EXPECT_EQ(ParamWriteCommand(1, params),
              "W;01;" + Repeat("0;", 23) + "3e031d;" + Repeat("0;", 16) + "31D");

    params = Params();
    params[1].text = QStringLiteral("32767");
    EXPECT_TRUE(ParamWriteCommand(0, params).endsWith(";7FFF"));
    params[2].text = QStringLiteral("1");
    EXPECT_TRUE(ParamWriteCommand(0, params).endsWith(";FFFF8000"));
}

// The value fields start at index 2, after "W" and the block number, so parameter 43 is field 2 +
// 3. The hexadecimal "-10" is sent without its sign.
TEST(FramingTest, OutOfRangeParameterTextsAreNormalised) {
    auto params = Params();
    params[0].text = QStringLiteral("99999999999"); // saturates
    params[43] = {QStringLiteral("12345678Z"), true};
    const QList<QByteArray> block0 = ParamWriteCommand(0, params).split(';');
    EXPECT_EQ(block0[2], "7FFFFFFF");
    const QList<QByteArray> block1 = ParamWriteCommand(1, params).split(';');
    EXPECT_EQ(block1[2 + 3], "0") << "a hexadecimal text that is no number goes out as its value";
    params[43].text = QStringLiteral("-10");
    EXPECT_EQ(ParamWriteCommand(1, params).split(';')[2 + 3], "10");
}
