// What a typed text becomes when the user leaves a parameter field (with the ranges of the real
// string table), and where the keys move.

#include "gen2/protocol/PrmEditRules.h"

#include "PrmTestStrings.h"
#include "shared/RowStep.h"

#include <gtest/gtest.h>

namespace torvex2 {
namespace {

// Passes typed texts through the rule for leaving a field, where the parameter index selects
// decimal or hexadecimal reading and the range from the string table. Decimal results that are not
// negative start with a blank, hexadecimal ones are upper case without it, and the service
// parameters 80 and 109 come back as typed. The other tests cover the 16-bit value of a field and
// the moves between fields by key.
TEST(PrmEditRules, LeavingAFieldClampsUserParametersByKind) {
    const auto strings = Torvex2TestStrings();
    const struct {
        int n;
        const char* typed;
        const char* shown;
    } cases[] = {
        {0, "15", " 14"},
        {0, "", " 0"},
        {1, "5", " 2"},
        {2, "0", " 1"},
        {2, "abc", " 1"},
        {4, "12abc", " 12"},
        {6, "-3", "-3"},
        {6, "-99999999999", "-99999999"},
        {8, "2.5", " 2.5"}, // inside the range the fraction stays
        {8, "8000.4", " 8000.4"},
        {8, "8000.6", " 8000"},
        {9, " 1 2 ", " 12"}, // blanks anywhere are ignored
        {49, "3", " 24"},
        {53, "&H10", " 500"},
        {57, "-1", " 0"},
        {43, "ff", "1F"},
        {43, "-10", "10"},
        {45, "12345", "FFFF"},
        {45, "xyz", "0"},
        {60, "-1", "1"},
        {60, "FFFFFFFF", "FFFFFFFF"},
        {61, "123456789", "23456789"},
        {63, "3e031d", "3E031D"},
        {66, "0012", "7"},
        {68, "10", "F"},
        {80, "hello", "hello"},
        {109, "99999999999", "99999999999"},
    };
    // Reading comes before clamping: at index 43 "ff" is 255 and is cut to 1F, while "-10" loses
    // its sign and stays 10. At index 8, 8000.4 rounds to 8000 and keeps its fraction, but 8000.6
    // rounds to 8001 and is cut.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(LeftPrmFieldText(c.n, QString::fromUtf8(c.typed), strings), QString::fromUtf8(c.shown));
    }
}

TEST(PrmEditRules, FieldValueAs16Bits) {
    EXPECT_EQ(PrmFieldInt16(u" 2"), 2);
    EXPECT_EQ(PrmFieldInt16(u" 1.5"), 2);
    // Values outside 16 bits stop at the limit. Wrapping would turn 70000 into 4464.
    EXPECT_EQ(PrmFieldInt16(u" 70000"), 32767);
    EXPECT_EQ(PrmFieldInt16(u"-70000"), -32768);
}

TEST(PrmEditRules, KeyNavigationWraps) {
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
    // The service flag sets the length of the ring, 0 to 79 without it and 0 to 109 with it. Key
    // 37 is no move, so index 5 stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const int to = NextPrmFieldIndex(c.from, c.key, c.service);
        EXPECT_EQ(to, c.to);
    }
    EXPECT_EQ(PrmPageOf(79), 7);
    EXPECT_EQ(PrmPageOf(109), 10);
}

} // namespace
} // namespace torvex2
