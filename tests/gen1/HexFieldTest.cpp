/*
 * Hex digits from the driver's replies are turned into 32-bit numbers by two readers that differ
 * in how they treat four digits and more than eight.
 */
#include "gen1/protocol/HexField.h"

#include <QString>
#include <gtest/gtest.h>

using torvex106::HexFieldToLong;
using torvex106::HexFieldToLongUnsigned;

namespace {
struct HexCase {
    const char* field;
    std::int32_t expected;
};
} // namespace

// Only a field of exactly four digits is sign-extended from 16 bits: FFFF gives -1, 0000FFFF gives
// 65535. Reading stops at the first non-hex character, and nine digits give 0.
TEST(HexFieldTest, SignedFieldsByTheirLength) {
    const HexCase cases[] = {
        {"FFFF", -1},
        {"8000", -32768},
        {"7FFF", 32767},
        {"FFF", 4095},
        {"F", 15},
        {"0000FFFF", 65535},
        {"0001FFFF", 131071},
        {"FFFFFFFF", -1},
        {"FFFFF", 1048575},
        {"FFFFFF9C", -100},
        {"000000000", 0},
        {"123456789", 0},
        {"", 0},
        {"ff9c", -100},
        {"12G4", 0x12},
        {"G", 0},
        {"0000G", 0},
        {"80000000", INT32_MIN},
        {"00012345", 0x12345},
        {"2710", 10000},
    };
    for (const HexCase& c : cases)
        EXPECT_EQ(HexFieldToLong(QString::fromLatin1(c.field)), c.expected) << c.field;
}

// Past eight digits the last eight count, so 123456789 gives 0x23456789.
TEST(HexFieldTest, UnsignedFieldsReadShortValuesAsZeroTo65535) {
    const HexCase cases[] = {
        {"FFFF", 65535},   {"8000", 32768},        {"0", 0},
        {"", 0},           {"1FFFF", 131071},      {"FFFFFFFF", -1},
        {"1FFFFFFFF", -1}, {"0000FFFF8", 0xFFFF8}, {"123456789", 0x23456789},
    };
    for (const HexCase& c : cases)
        EXPECT_EQ(HexFieldToLongUnsigned(QString::fromLatin1(c.field)), c.expected) << c.field;
}
