// The parameter blocks as they go to the driver and come back, with their sums.
#include "gen2/protocol/Framing.h"
#include "gen2/protocol/PrmValues.h"

#include <gtest/gtest.h>
#include <vector>

namespace torvex2 {
namespace {

// Turns arrays of parameter texts into write commands and compares them byte for byte, then feeds
// integer fields to the block decoder for the way back. Blocks 0 and 1 carry 40 parameters and
// block 2 carries 30, so parameter n sits in block n / 40 at position n % 40, and one more field
// holds the sum. The sum adds the low 16 bits of the values modulo 65536 and is then read as a
// signed 16-bit number, which both directions must agree on.
QByteArray repeated(const QByteArray& item, int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += item;
    return out;
}

QByteArray writeBlock(int block, const PrmTexts& texts) {
    return ParamWriteCommand(block, ParamFieldTexts(texts));
}

TEST(PrmBlockTransfer, AllZeroBlocksEndWithTheSumAndNoSeparator) {
    // Each "0;" is one parameter with its separator. The last "0" is the sum, the 41st value of
    // blocks 0 and 1 and the 31st of block 2.
    const PrmTexts texts = InitialPrmTexts();
    EXPECT_EQ(writeBlock(0, texts), "W;00;" + repeated("0;", 40) + "0");
    EXPECT_EQ(writeBlock(1, texts), "W;01;" + repeated("0;", 40) + "0");
    EXPECT_EQ(writeBlock(2, texts), "W;02;" + repeated("0;", 30) + "0");
}

TEST(PrmBlockTransfer, DecimalValuesAndSums) {
    PrmTexts texts = InitialPrmTexts();
    texts[0] = " 1";
    texts[5] = "-1";        // FFFFFFFF, adds 65535
    texts[6] = " 2.5";      // rounds to 2
    texts[7] = "-99999999"; // FA0A1F01, adds 0x1F01
    // 1 + 65535 wraps to 0, so the sum comes to 2 + 0x1F01 and is sent as 1F03.
    const QByteArray sum = QByteArray::number((1 + 65535 + 2 + 0x1F01) & 0xFFFF, 16).toUpper();
    EXPECT_EQ(writeBlock(0, texts), "W;00;1;0;0;0;0;FFFFFFFF;2;FA0A1F01;" + repeated("0;", 32) + sum);
}

TEST(PrmBlockTransfer, HexadecimalFieldsGoAsTyped) {
    PrmTexts texts = InitialPrmTexts();
    // Parameter 63 is field 23 of block 1. Its lower case must survive in the command, although
    // the sum is taken from the value it reads as.
    texts[63] = "3e031d"; // adds 0x031D
    texts[43] = "1F";
    texts[60] = "FFFFFFFF"; // adds 0xFFFF
    texts[61] = "xyz";      // no hexadecimal: goes out as the 0 it reads
    const QByteArray command = writeBlock(1, texts);
    EXPECT_TRUE(command.startsWith("W;01;0;0;0;1F;"));
    EXPECT_TRUE(command.contains(";FFFFFFFF;0;0;3e031d;"));
    EXPECT_TRUE(command.endsWith(";33B")); // 0x1F + 0x031D + 0xFFFF, modulo 65536
}

TEST(PrmBlockTransfer, SumsOfHalfRangeAndMore) {
    const struct {
        const char* value;
        const char* sum;
    } cases[] = {{" 32767", "7FFF"}, {" 32768", "FFFF8000"}, {" 65535", "FFFFFFFF"}, {" 65536", "0"}};
    // One nonzero parameter makes the sum equal its low 16 bits. 32768 is 8000, negative as 16
    // bits, so it is sent sign-extended as FFFF8000, while 65536 has no low bits left and gives 0.
    for (const auto& c : cases) {
        PrmTexts texts = InitialPrmTexts();
        texts[80] = QString::fromLatin1(c.value);
        EXPECT_TRUE(writeBlock(2, texts).endsWith(';' + QByteArray(c.sum))) << c.value;
    }
}

TEST(PrmBlockTransfer, ServiceTextsBeyondRangeNeverBreakAWrite) {
    PrmTexts texts = InitialPrmTexts();
    texts[80] = "99999999999";  // saturates to 7FFFFFFF
    texts[81] = "-99999999999"; // saturates to 80000000
    texts[82] = "not a number"; // reads as 0
    const QByteArray command = writeBlock(2, texts);
    EXPECT_TRUE(command.startsWith("W;02;7FFFFFFF;80000000;0;"));
    EXPECT_TRUE(command.endsWith(";FFFFFFFF")); // FFFF + 0000 = FFFF, read as -1
}

TEST(PrmBlockTransfer, ReadBlockAcceptsAMatchingSum) {
    std::vector<std::int32_t> fields(41, 0);
    fields[0] = 65535 - 100; // parameter 40
    fields[3] = 100;         // parameter 43, hexadecimal
    fields[23] = 0x3E031D;   // parameter 63
    fields[20] = -0x3E031D;  // parameter 60, negative hexadecimal as eight digits
    // 65435 + 100 gives 65535, and the two values of 0x3E031D with opposite signs cancel, 031D +
    // FCE3 being 0 modulo 65536.
    fields[40] = -1;         // "FFFF": 65535 read as signed 16 bits
    const auto texts = DecodeParamReadBlock(1, fields);
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->size(), 40u);
    EXPECT_EQ((*texts)[0], QStringLiteral(" 65435"));
    EXPECT_EQ((*texts)[3], QStringLiteral("64"));
    EXPECT_EQ((*texts)[23], QStringLiteral("3E031D"));
    EXPECT_EQ((*texts)[20], QStringLiteral("FFC1FCE3"));
    EXPECT_EQ((*texts)[1], QStringLiteral(" 0"));
}

TEST(PrmBlockTransfer, ReadBlockRejectsABadOrMissingSum) {
    std::vector<std::int32_t> fields(41, 0);
    fields[0] = 65535;
    fields[40] = 65535; // "0000FFFF" reads as 65535, the sum as -1
    EXPECT_FALSE(DecodeParamReadBlock(1, fields));
    fields[40] = -1;
    EXPECT_TRUE(DecodeParamReadBlock(1, fields));
    // Without its last element the block has 40 values and no sum, so it is refused even though
    // the parameters are the ones just accepted.
    EXPECT_FALSE(DecodeParamReadBlock(1, std::span(fields).first(40)));
}

TEST(PrmBlockTransfer, ReadBlockDecimalTexts) {
    std::vector<std::int32_t> fields(31, 0);
    fields[0] = -3;
    fields[1] = 3;
    // FFFD + 0003 wraps to 0, so a negative value and its opposite need a sum of 0.
    fields[30] = 0;
    const auto texts = DecodeParamReadBlock(2, fields);
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[0], QStringLiteral("-3"));
    EXPECT_EQ((*texts)[1], QStringLiteral(" 3"));
    EXPECT_EQ(texts->size(), 30u);
}

} // namespace
} // namespace torvex2
