/*
 * Checks how number codes from a drive become display texts and lamp states. The text tests call
 * pure lookups with codes inside and outside their tables, and the terminal names also depend on
 * the ROM number passed beside the code. The lamp test decodes two status words into separate on
 * and off arrays.
 */
#include "gen2/protocol/DriveReplies.h"

#include <gtest/gtest.h>

using namespace torvex2;

TEST(DriveRepliesTest, MotorModelAndRomVersion) {
    EXPECT_EQ(MotorModelText(0), "RQ5801K114B07");
    EXPECT_EQ(MotorModelText(6), "RQ5825K93B05");
    EXPECT_EQ(MotorModelText(7), "RQ - -");
    EXPECT_EQ(MotorModelText(-1), "RQ - -");
    EXPECT_EQ(RomVersionText(224), "2.24");
    EXPECT_EQ(RomVersionText(200), "2.00");
}

// The same code names different functions for inputs and outputs, and each side gains names at its
// own ROM: output 36 exists from 222, input 49 from 224. One ROM earlier the result is "(NOFNC)",
// as it is for the negative code.
TEST(DriveRepliesTest, TerminalFunctionsAtTheRomBoundaries) {
    const struct {
        int code, rom;
        const char* input;
        const char* output;
    } cases[] = {
        {49, 223, "(NOFNC)", "(NOFNC)"}, {49, 224, "(RESTR)", "(NOFNC)"}, {36, 221, "(ZSTR )", "(NOFNC)"},
        {36, 222, "(ZSTR )", "(EPRW)"},  {4, 224, "(NOFNC)", "(P0OUT)"},  {29, 224, "(NOFNC)", "(POT  )"},
        {1, 224, "(EMC  )", "(RDY  )"},  {63, 224, "(P7IN )", "(NOFNC)"}, {-3, 224, "(NOFNC)", "(NOFNC)"},
        {0, 224, "(NOFNC)", "(NOFNC)"},  {48, 224, "(STP )", "(NOFNC)"},  {35, 224, "(STRP )", "(FIN+T)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InputFunctionText(c.code, c.rom), c.input) << c.code << " at " << c.rom;
        EXPECT_EQ(OutputFunctionText(c.code, c.rom), c.output) << c.code << " at " << c.rom;
    }
}

// Bits 2 and 3 of 0b1100 are both set, yet just lamp 1 lights.
TEST(DriveRepliesTest, SignalLampGroupsLightTheirFirstSetBit) {
    SignalLamps lamps = DecodeSignalLamps(0b1100, 0);
    EXPECT_TRUE(lamps.on[1]);
    EXPECT_FALSE(lamps.on[12]);
    EXPECT_FALSE(lamps.off[1]);

    lamps = DecodeSignalLamps(1 << 14 | 1 << 15, 0);
    EXPECT_TRUE(lamps.on[63]);
    EXPECT_FALSE(lamps.on[64]);
    EXPECT_FALSE(lamps.off[60]);

    // With no bit set, the groups show their off lamps instead.
    lamps = DecodeSignalLamps(0, 0);
    EXPECT_TRUE(lamps.off[1]);
    EXPECT_TRUE(lamps.off[50]);
    EXPECT_TRUE(lamps.off[60]);
    EXPECT_TRUE(lamps.off[0]);
    EXPECT_FALSE(lamps.on[0]);

    lamps = DecodeSignalLamps(1 << 5 | 1 << 10, 1 << 3 | 1 << 1 | 1 << 14);
    EXPECT_TRUE(lamps.on[0]);
    EXPECT_TRUE(lamps.on[13]);
    EXPECT_TRUE(lamps.on[2]);
    EXPECT_TRUE(lamps.on[51]);
    EXPECT_TRUE(lamps.on[14]);
    EXPECT_FALSE(lamps.on[3]);
    EXPECT_TRUE(lamps.off[3]);
}
