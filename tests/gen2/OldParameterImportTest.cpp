// Converting the first-generation parameter and command files into the second-generation fields.
#include "gen2/protocol/OldParameterImport.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace torvex2 {
namespace {

// Runs the conversion on small variations of one valid set of old values. The presets are filled
// in the constructor because each conversion reads them.
class OldParameterImportTest : public ::testing::Test {
protected:
    OldParameterImportTest() { InitPrmPresets(presets); }

    // Plausible old values: resolution 4000/1000, multiplier 1/1.
    static OldParameterValues sample() {
        // Everything starts at zero, but fields 2 to 5 are used as divisors, directly or through
        // their ratios, so a sample without them would fail to convert.
        OldParameterValues o{};
        o[2] = 4000, o[3] = 1000, o[4] = 1, o[5] = 1;
        return o;
    }

    // Entry 80 is marked beforehand so that a test can see it come through the conversion
    // unchanged.
    std::optional<PrmTexts> convert(const OldParameterValues& o,
                                    const TorqueSelection& t = kDefaultTorqueSelection) {
        PrmTexts current = InitialPrmTexts();
        current[80] = "keep";
        return ConvertOldParameters(o, t, presets, current);
    }

    PrmPresets presets;
};

TEST_F(OldParameterImportTest, PulseMultiplier) {
    const struct {
        int o2, o3, o4, o5;
        // The result is the resolution ratio divided by the multiplier ratio: 4 / (2/1) = 2 and 4
        // / (1/2) = 8. 4 / 9 would come to 0 but gives 1, and 9000/2000 = 4.5 gives 4.
        const char* p4;
    } cases[] = {{4000, 1000, 2, 1, " 2"},
                 {4000, 1000, 9, 1, " 1"},
                 {4000, 1000, 1, 2, " 8"},
                 {9000, 2000, 1, 1, " 4"}};
    for (const auto& c : cases) {
        auto o = sample();
        o[2] = c.o2, o[3] = c.o3, o[4] = c.o4, o[5] = c.o5;
        const auto texts = convert(o);
        ASSERT_TRUE(texts);
        EXPECT_EQ((*texts)[4], QString::fromLatin1(c.p4)) << c.o4 << "/" << c.o5;
    }
}

TEST_F(OldParameterImportTest, HomingMethodAndSign) {
    const struct {
        int o27, o28;
        const char* p27;
        // Methods 4 and 5 trade places and the others keep their number. The flag in o[28] decides
        // the sign of parameter 32, with opposite sense by method: for 2 and 3 a flag of 0 negates
        // the 500, for the other methods listed a flag of 1 does.
        const char* p32;
    } cases[] = {
        {4, 1, " 5", "-500"}, {5, 0, " 4", " 500"}, {2, 0, " 2", "-500"}, {2, 1, " 2", " 500"},
        {3, 0, " 3", "-500"}, {0, 0, " 0", " 500"}, {7, 1, " 7", "-500"},
    };
    for (const auto& c : cases) {
        auto o = sample();
        o[27] = c.o27, o[28] = c.o28, o[32] = 500;
        const auto texts = convert(o);
        ASSERT_TRUE(texts);
        EXPECT_EQ((*texts)[27], QString::fromLatin1(c.p27)) << c.o27 << "," << c.o28;
        EXPECT_EQ((*texts)[32], QString::fromLatin1(c.p32)) << c.o27 << "," << c.o28;
    }
}

// The six low bits spread out to the even bits 2 to 12: bit 0 goes to bit 10 (1024), bit 1 to bit
// 12 (4096), and all six together give 1554 hexadecimal. Bit 6 has no target, so 64 gives 0. The
// parameter text is the hexadecimal number without a prefix.
TEST_F(OldParameterImportTest, InputModeBits) {
    EXPECT_EQ(RemapInputModeBits(3), 0x1400);
    EXPECT_EQ(RemapInputModeBits(63), 0x1554);
    EXPECT_EQ(RemapInputModeBits(1), 1024);
    EXPECT_EQ(RemapInputModeBits(2), 4096);
    EXPECT_EQ(RemapInputModeBits(64), 0);
    auto o = sample();
    o[45] = 3;
    EXPECT_EQ((*convert(o))[45], QStringLiteral("1400"));
    o[45] = 63;
    EXPECT_EQ((*convert(o))[45], QStringLiteral("1554"));
}

TEST_F(OldParameterImportTest, ScaledAndFixedValues) {
    auto o = sample();
    o[0] = 3;
    o[17] = 10;  // 10 x 1600 / 4 = 4000
    o[18] = 3;   // 3 x 1600 / 4 = 1200
    o[33] = 250; // 2.5 -> 2
    o[43] = 31;
    o[46] = 4;  // bit 2 sets parameter 65 to C
    o[51] = 40; // 40 x 1600 / 25600 = 2.5 -> 2
    o[1] = 2;
    o[59] = -7;
    // The five torques are in hundredths and go to parameters 70 to 74, rounded half to even: 250
    // is 2.5 and gives 2, 350 is 3.5 and gives 4, -100 gives -1.
    const auto texts = convert(o, {250, 350, 0, 15000, -100});
    ASSERT_TRUE(texts);
    const auto& t = *texts;
    // Numbers taken from old fields keep a leading space for the sign, while hexadecimal texts and
    // the torques have none; the comparisons are exact, so this matters.
    EXPECT_EQ(t[0], QStringLiteral(" 3"));
    EXPECT_EQ(t[5], QStringLiteral(" 0"));
    EXPECT_EQ(t[17], QStringLiteral(" 4000"));
    EXPECT_EQ(t[18], QStringLiteral(" 1200"));
    EXPECT_EQ(t[33], QStringLiteral(" 2"));
    EXPECT_EQ(t[43], QStringLiteral("1F"));
    EXPECT_EQ(t[46], QStringLiteral(" 0"));
    EXPECT_EQ(t[51], QStringLiteral(" 2"));
    EXPECT_EQ(t[59], QStringLiteral("-7"));
    EXPECT_EQ(t[60], QStringLiteral("13120509"));
    EXPECT_EQ(t[61], QStringLiteral("4"));
    EXPECT_EQ(t[63], QStringLiteral("3E031D"));
    EXPECT_EQ(t[65], QStringLiteral("C"));
    const QStringList torques{t[70], t[71], t[72], t[73], t[74]};
    EXPECT_EQ(torques, (QStringList{"2", "4", "0", "150", "-1"}));
    for (int n : {62, 64, 66, 67, 68, 69, 75, 76, 77, 78, 79})
        EXPECT_EQ(t[n], QStringLiteral("0")) << n;
    EXPECT_EQ(t[80], QStringLiteral("keep"));
}

// With no torques passed, the default selection applies and all five come out as 300. Field 46 is
// 0 here, so parameter 65 is 0 instead of C.
TEST_F(OldParameterImportTest, DefaultsWithoutCommandFile) {
    auto o = sample();
    o[1] = 7;
    const auto t = *convert(o);
    EXPECT_EQ(t[60], QStringLiteral("3B3A3938"));
    EXPECT_EQ(t[61], QStringLiteral("27"));
    EXPECT_EQ(t[65], QStringLiteral("0"));
    for (int n = 70; n <= 74; ++n)
        EXPECT_EQ(t[n], QStringLiteral("300"));
}

TEST_F(OldParameterImportTest, AnyFailureConvertsNothing) {
    // Applies one change to an otherwise valid sample, so a refused conversion can only be due to
    // that change.
    const auto broken = [](auto change) {
        auto o = sample();
        change(o);
        return o;
    };
    // The limits are those of a signed 32-bit number: 2000000 x 1600 = 3200000000 is too large. In
    // the o[18] case the product 1600000000 still fits, but dividing it by the ratio 1/100000 does
    // not. -2147483648 has no positive counterpart.
    const OldParameterValues cases[] = {
        broken([](auto& o) { o[3] = 0; }),        // resolution ratio divides by zero
        broken([](auto& o) { o[2] = 0; }),        // encoder scaling divides by a zero ratio
        broken([](auto& o) { o[5] = 0; }),        // multiplier ratio divides by zero
        broken([](auto& o) { o[4] = 0; }),        // ... and by a zero ratio
        broken([](auto& o) { o[17] = 2000000; }), // 32-bit product overflows
        broken([](auto& o) { o[51] = -2000000; }),
        broken([](auto& o) { o[2] = 1, o[3] = 100000, o[18] = 1000000; }), // the quotient overflows
        broken([](auto& o) { o[32] = INT32_MIN, o[28] = 1; }),             // the negation overflows
    };
    for (const auto& o : cases)
        EXPECT_FALSE(convert(o));
}

// Headers must match exactly, including case and trailing spaces. Numbers may have spaces around
// them, and fractions round half to even, so 2.5 gives 2 and 3.5 gives 4. &H values are 32-bit
// patterns, so FFFFFFFF is -1; nine digits, or none, are refused.
TEST(OldParameterFiles, HeadersAndValueLines) {
    EXPECT_TRUE(IsOldParameterHeader("Zanth-Servo parameter file"));
    EXPECT_TRUE(IsOldParameterHeader("Zanth-Servo parameter file with system parameter"));
    EXPECT_FALSE(IsOldParameterHeader("zanth-servo parameter file"));
    EXPECT_FALSE(IsOldParameterHeader("Zanth-Servo parameter file "));

    const struct {
        const char* line;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"12", 12},
        {" -5 ", -5},
        {"2.5", 2},
        {"3.5", 4},
        {"&H10", 16},
        {"&hFF", 255},
        {"&HFFFFFFFF", -1},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12x", std::nullopt},
        {"2147483648", std::nullopt},
        {"&H123456789", std::nullopt},
        {"&H", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadOldFileInteger(c.line), c.value) << c.line;
}

TEST(OldParameterFiles, ParameterFileNeedsSixtyGoodLines) {
    QByteArray content = "Zanth-Servo parameter file with system parameter\r\n";
    // Twice as many values as needed: only the first sixty are taken and the extra lines do no
    // harm.
    for (int n = 0; n < 120; ++n)
        content += QByteArray::number(n) + "\r\n";
    const auto values = ReadOldParameterValues(TextFileLines(content));
    ASSERT_TRUE(values);
    EXPECT_EQ((*values)[0], 0);
    EXPECT_EQ((*values)[59], 59);

    QByteArray shortFile = "Zanth-Servo parameter file\r\n";
    for (int n = 0; n < 59; ++n)
        shortFile += "1\r\n";
    EXPECT_FALSE(ReadOldParameterValues(TextFileLines(shortFile)));
    // The sixtieth line is present here but is not a number, which is refused just like a missing
    // line.
    EXPECT_FALSE(ReadOldParameterValues(TextFileLines(shortFile + "x\r\n")));
    EXPECT_TRUE(ReadOldParameterValues(TextFileLines(shortFile + "1"))); // last line without its end
}

TEST(OldParameterFiles, CommandFileTorques) {
    QByteArray content = "Zanth-Servo v/a/t commands file\r\n";
    // Twenty filler values stand before the five torques. The 999 must not show up in the result,
    // and neither must the 7 and 8 that follow.
    for (int k = 0; k < 20; ++k)
        content += "999\r\n";
    content += "250\r\n350\r\n0\r\n15000\r\n100\r\n7\r\n8\r\n";
    const auto read = ReadCommandFileTorques(TextFileLines(content));
    EXPECT_EQ(read.status, CommandFileStatus::Ok);
    EXPECT_EQ(read.torques, (TorqueSelection{250, 350, 0, 15000, 100}));

    // Differs from the accepted header only in the case of V/A/T.
    EXPECT_EQ(ReadCommandFileTorques(TextFileLines("Zanth-Servo V/A/T commands file\r\n")).status,
              CommandFileStatus::WrongHeader);
    EXPECT_EQ(ReadCommandFileTorques({}).status, CommandFileStatus::WrongHeader);
    // The cut falls just before the fourth torque, so the header is good but two values are
    // missing: the file counts as unreadable, not as wrongly headed.
    EXPECT_EQ(ReadCommandFileTorques(TextFileLines(content.left(content.indexOf("15000")))).status,
              CommandFileStatus::Unreadable);
}

} // namespace
} // namespace torvex2
