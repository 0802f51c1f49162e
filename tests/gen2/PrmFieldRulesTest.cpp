// What a typed text becomes when the user leaves a parameter field, and where the keys move.
#include "gen2/tools/PrmFieldRules.h"

#include "PrmTestStrings.h"
#include "gen2/tools/PrmEditRules.h"
#include "shared/RowStep.h"

#include <gtest/gtest.h>

namespace torvex2 {
namespace {

// Checks the clamping rules one by one with ranges given as "minimum/maximum" texts, then together
// through the rule for leaving a field, which takes its ranges from the string table. The text
// cases pair a typed text and a range with the text the field must show. Bounds are written in
// decimal even where the typed text is hexadecimal. The last tests cover the 16-bit field value
// and the key moves.
struct TextCase {
    const char* typed;
    const char* range;
    const char* shown;
};

TEST(PrmFieldRules, DecimalClamp) {
    const TextCase cases[] = {
        {"17", "1/16", " 16"},
        {"99999999999", "1/16", " 16"},
        {"abc", "1/16", " 1"},
        {"", "0/14", " 0"},
        {"-3", "-99999999/99999999", "-3"},
        {"2.5", "1/16", " 2.5"},
        {"16.4", "1/16", " 16.4"}, // compared rounded, shown as read
        {"16.6", "1/16", " 16"},
        {" 1 2 ", "0/999", " 12"}, // blanks anywhere are ignored
        {"12abc", "0/999", " 12"},
        {"&H10", "0/999", " 16"},
        {"-99999999999", "-99999999/99999999", "-99999999"},
        {"3", "24/36", " 24"},
        {"7", "0/2", " 2"},
    };
    // A text without a number reads as 0 and is then clamped, so "abc" in 1/16 shows 1. Reading
    // stops at the first character that does not fit, which leaves 12 from "12abc", and "&H10" is
    // taken as hexadecimal 16.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ClampDecimalText(QString::fromUtf8(c.typed), QString::fromUtf8(c.range)),
                  QString::fromUtf8(c.shown));
    }
}

TEST(PrmFieldRules, HexadecimalClamp) {
    const TextCase cases[] = {
        {"FFFF", "0/255", "FF"},
        {"10", "0/255", "10"},
        {"-10", "0/255", "10"},
        {"1f", "0/31", "1F"},
        {"20", "0/31", "1F"},
        {"FFFFFFFF", "-2147483648/2147483647", "FFFFFFFF"},
        {"3e031d", "-2147483648/2147483647", "3E031D"},
        {"123456789", "-2147483648/2147483647", "23456789"},
        {"", "0/31", "0"},
        {"xyz", "0/15", "0"},
        {"0012", "0/65535", "12"},
    };
    // The bound 255 appears as FF, and "20" is 32, above 31, so it becomes 1F. Only the last eight
    // digits count, hence 23456789 from nine digits. FFFFFFFF is -1 and needs the full signed
    // range to pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ClampHexText(QString::fromUtf8(c.typed), QString::fromUtf8(c.range)),
                  QString::fromUtf8(c.shown));
    }
}

TEST(PrmFieldRules, SignedHexToLong) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"FFFF", 65535},
        {"-10", 16},
        {" 10", 16},
        {"FFFFFFFF", -1},
        {"0000FFFF", 65535},
        {"80000000", INT32_MIN},
        {"123456789", 0x23456789},
        {"", 0},
        {"12G4", 0x12},
        {"7fffffff", INT32_MAX},
    };
    // Only a full eight-digit pattern can turn negative: FFFF stays 65535, while FFFFFFFF is -1. A
    // minus sign is skipped, so "-10" is 16, and an invalid digit ends the number, so "12G4" is
    // 0x12.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SignedHexToLong(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(PrmFieldRules, ClampToRange) {
    EXPECT_EQ(ClampToRange(20, u"1/16"), 16);
    EXPECT_EQ(ClampToRange(0, u"1/16"), 1);
    EXPECT_EQ(ClampToRange(5, u"1/16"), 5);
    // Once raised to 5 the value must not be compared with the maximum 1 again, or it would end as
    // 1. std::clamp is no replacement, as it is undefined when the lower bound is above the upper
    // one.
    EXPECT_EQ(ClampToRange(0, u"5/1"), 5); // inverted range: below the minimum gives the minimum
}

TEST(PrmFieldRules, LeavingAFieldClampsUserParametersByKind) {
    const auto strings = Torvex2TestStrings();
    const struct {
        int n;
        const char* typed;
        const char* shown;
    } cases[] = {
        {0, "15", " 14"},         {1, "5", " 2"},
        {2, "0", " 1"},           {43, "ff", "1F"},
        {45, "12345", "FFFF"},    {60, "-1", "1"},
        {63, "3e031d", "3E031D"}, {68, "10", "F"},
        {80, "hello", "hello"},   {109, "99999999999", "99999999999"},
        {57, "-1", " 0"},
    };
    // Indices 80 and 109 show that service texts skip reading and clamping altogether, so even
    // "hello" and an oversized number stay in the field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(LeftPrmFieldText(c.n, QString::fromUtf8(c.typed), strings), QString::fromUtf8(c.shown));
    }
}

TEST(PrmFieldRules, FieldValueAs16Bits) {
    EXPECT_EQ(PrmFieldInt16(u" 2"), 2);
    // The fraction is rounded and not cut off, which would give 1.
    EXPECT_EQ(PrmFieldInt16(u" 1.5"), 2);
    EXPECT_EQ(PrmFieldInt16(u" 70000"), 32767);
    EXPECT_EQ(PrmFieldInt16(u"-70000"), -32768);
}

TEST(PrmFieldRules, KeyNavigationWraps) {
    const struct {
        int from;
        int key;
        bool service;
        int to;
    } cases[] = {
        {0, rowstep::kKeyUp, false, 79},    {79, rowstep::kKeyEnter, false, 0},
        {79, rowstep::kKeyDown, true, 80},  {0, rowstep::kKeyUp, true, 109},
        {109, rowstep::kKeyEnter, true, 0}, {5, 37, false, 5},
        {41, rowstep::kKeyDown, false, 42},
    };
    // From 79, Enter wraps to 0 without the service fields, but Down goes on to 80 with them, so
    // the end of the ring depends on the flag.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const int to = NextPrmFieldIndex(c.from, c.key, c.service);
        EXPECT_EQ(to, c.to);
    }
    // Both results fit ten fields to a page, counted from page 0: 79 / 10 is 7 and 109 / 10 is 10.
    EXPECT_EQ(PrmPageOf(79), 7);
    EXPECT_EQ(PrmPageOf(109), 10);
}

} // namespace
} // namespace torvex2
