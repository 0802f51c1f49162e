// The check of a parameter field as the user leaves it, apart from the window.
#include "gen1/protocol/ParameterFieldCheck.h"

#include "gen1/protocol/ParameterLimits.h"

#include <gtest/gtest.h>

using namespace torvex106;

namespace {
// Real limits are used, so the expected values below depend on the program's own table, such as 0
// to 3000 for parameter 8.
ParameterTable Limits() {
    ParameterTable table;
    InitParameterLimits(table);
    return table;
}
} // namespace

// Text that is no number brings back the held value, while a number outside the limits becomes the
// nearest limit. Text inside the limits stays exactly as typed even where the stored value is
// rounded: " 12.5 " remains in the field while the value becomes 12.
TEST(ParameterFieldCheckTest, UserFieldRevertsClampsOrKeepsTheTypedText) {
    struct Case {
        int n;
        std::int32_t held;
        const char* typed;
        const char* shown;
        std::int32_t value;
        bool changed;
    };
    ParameterTable table = Limits();
    for (const Case c : {
             Case{8, 100, "abc", "100", 100, false}, // not a number: the held value again
             Case{8, 100, "", "100", 100, false},
             Case{8, 100, "12 3", "100", 100, false},
             Case{8, 100, "&H10", "100", 100, false}, // typed values are decimal
             Case{8, 100, "250", "250", 250, true},
             Case{8, 250, "250", "250", 250, false},   // the held value: nothing changes
             Case{8, 0, " 12.5 ", " 12.5 ", 12, true}, // halves to even, the text as typed
             Case{8, 0, "13.5", "13.5", 14, true},
             Case{8, 0, "1E3", "1E3", 1000, true},
             Case{8, 0, "3001", "3000", 3000, true},                 // above the maximum
             Case{8, 3000, "5000", "3000", 3000, false},             // the maximum already held
             Case{8, 10, "-1", "0", 0, true},                        // below the minimum
             Case{9, 5, "1e20", "999999", 999999, true},             // beyond 32 bits: clamped
             Case{6, 0, "-123456789", "-99999999", -99999999, true}, // judged whole, sign kept
             Case{7, 0, "123456789012", "99999999", 99999999, true},
             Case{49, 30, "0", "24", 24, true},
             Case{3, 1, "65536", "65536", 65536, true},
         }) {
        // The held value decides both the text shown after bad input and whether anything changed:
        // 5000 typed over a held 3000 is clamped to 3000 and counts as no change.
        table.ParamValue[c.n] = c.held;
        const FieldCheck check = CheckUserField(table, c.n, QString::fromLatin1(c.typed));
        EXPECT_EQ(check.fieldText, QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(check.value, c.value) << c.typed;
        EXPECT_EQ(check.changed, c.changed) << c.typed;
    }
}

// Here an empty result means the entry is refused, for text and for out-of-range numbers alike.
// Rounding is to even as in the user fields, so 199.5 gives 200, which is still inside the maximum
// of parameter 93.
TEST(ParameterFieldCheckTest, SystemFieldTakesOnlyValuesInsideTheLimits) {
    const ParameterTable table = Limits();
    EXPECT_EQ(CheckSystemField(table, 93, "-201"), std::nullopt) << "rejected, not clamped";
    EXPECT_EQ(CheckSystemField(table, 93, "-200"), -200);
    EXPECT_EQ(CheckSystemField(table, 93, " 199.5"), 200);
    EXPECT_EQ(CheckSystemField(table, 93, "x"), std::nullopt);
    EXPECT_EQ(CheckSystemField(table, 104, "1e20"), std::nullopt);
    EXPECT_EQ(CheckSystemField(table, 69, "5000"), 5000) << "parameter 69 takes more than its minimum";
}

TEST(ParameterFieldCheckTest, BaudRatesTheSerialConnectionCannotUse) {
    struct Case {
        std::int32_t format;
        std::optional<int> caution;
        std::int32_t at38400;
    };
    for (const Case c : {Case{3, 1727, 2}, Case{11, 1727, 10}, Case{12, 1728, 10}, Case{4, 1728, 2},
                         Case{2, std::nullopt, 2}, Case{0, std::nullopt, 2}, Case{255, std::nullopt, 250}}) {
        // Only the low three bits of the format choose the caution: 3 and 11 (8 + 3) share one
        // text, 4 and 12 (8 + 4) the other.
        EXPECT_EQ(BaudCautionTextId(c.format), c.caution) << c.format;
        // The low three bits are replaced by 2 and the higher bits are kept: 12 is 8 + 4 and
        // becomes 10, 255 is 248 + 7 and becomes 250.
        EXPECT_EQ(FormatAt38400(c.format), c.at38400) << c.format;
    }
}
