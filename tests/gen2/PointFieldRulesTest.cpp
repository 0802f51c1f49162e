/*
 * Runs single cell texts through ApplyPointFieldRule and compares the text that comes back. Each
 * case holds a column, what was typed and what the cell must then show; expectCases hands it to
 * applied, which fetches the range text that the column's own rule names, so the limits come from
 * the string table and not from the test code. The tests group the columns by behaviour: plain
 * clamping, branch columns with a special text for no point, and the loop-clear column, where 256
 * has a meaning of its own.
 */
#include "gen2/protocol/PointFieldRules.h"

#include "gen2/PointTestTexts.h"

#include <gtest/gtest.h>

namespace torvex2 {
namespace {

struct RuleCase {
    PointColumn column;
    const char* typed;
    const char* shown;
};

QString applied(PointColumn column, const QString& typed) {
    return ApplyPointFieldRule(column, typed, Torvex2Texts().Text(PointColumnRuleOf(column).rangeId));
}

// Uses the non-fatal EXPECT_EQ, so one wrong case is reported with its column and typed text and
// the rest of the list still runs.
void expectCases(std::initializer_list<RuleCase> cases) {
    for (const RuleCase& c : cases)
        EXPECT_EQ(applied(c.column, QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown))
            << "column " << int(c.column) << ", typed \"" << c.typed << "\"";
}

TEST(PointFieldRules, ClampColumnsTakeAnyTextIntoTheirRange) {
    using C = PointColumn;
    // A result that isn't negative starts with a blank where the minus sign would stand. Fractions
    // stay in the text, but the rounded value is what must fit: 300.4 rounds to 300 and is kept,
    // 300.6 rounds to 301 and becomes 300. Reading stops at the first character that is no number,
    // so "12abc" gives 12, while blanks between digits are skipped and "&H10" is read as
    // hexadecimal.
    expectCases({
        {C::Spd, "5000", " 4500"},
        {C::Spd, "0", " 1"},
        {C::Spd, "12abc", " 12"},
        {C::Spd, "", " 1"},
        {C::Spd, "3.6", " 3.6"},
        {C::Trq, "2.5", " 2.5"},
        {C::Trq, "300.4", " 300.4"},
        {C::Trq, "300.6", " 300"},
        {C::Locate, "-10000000", "-9999999"},
        {C::Locate, "99999999999999999999", " 9999999"},
        {C::Locate, "-1e30", "-9999999"},
        {C::KGJit, "&H10", " 16"},
        {C::Duel, " 1 2 ", " 12"},
        {C::Inc, "2", " 1"},
        {C::Renzoku, "-1", " 0"},
        {C::SLine, "1", " 1"},
        {C::Loop, "101", " 100"},
        {C::Sense, "3", " 2"},
        {C::Mcode, "16", " 15"},
    });
}

TEST(PointFieldRules, BranchColumnsGiveTheirSpecialTextForNoPoint) {
    using C = PointColumn;
    // The JumpEx columns answer "-- " to anything negative, unreadable or outside the 16-bit
    // range. Jump and JumpLp answer "0" without a leading blank to unreadable text, whereas a
    // number that was clamped keeps the blank, as with "-3" giving " 0". Too large a number that
    // still fits 16 bits is clamped, so 2000 gives 1255.
    expectCases({
        {C::JumpEx1, "-1", "-- "},
        {C::JumpEx1, "-5", "-- "},
        {C::JumpEx1, "12abc", "-- "},
        {C::JumpEx1, "40000", "-- "},
        {C::JumpEx1, "-32769", "-- "},
        {C::JumpEx1, "2000", " 1255"},
        {C::JumpEx1, "", "-- "},
        {C::JumpEx1, "-- ", "-- "},
        {C::JumpEx2, " 17 ", " 17"},
        {C::JumpEx3, "32767", " 1255"},
        {C::JumpEx3, "-0.4", "-- "}, // rounds to 0, but its integer part is -1
        {C::Jump, "abc", "0"},
        {C::Jump, "-3", " 0"},
        {C::Jump, "256", " 256"},
        {C::Jump, "-0.5", "0"},
        {C::Jump, "0", " 0"},
        {C::JumpLp, "1300", " 1255"},
        {C::JumpLp, "", "0"},
    });
}

TEST(PointFieldRules, LoopClearTakesTyped256AsUnused) {
    using C = PointColumn;
    // Rounding comes before the test for 256: 255.6 rounds to 256 and means unused, 255.4 rounds
    // to 255 and keeps its fraction. 300 is past that mark and is clamped to 255 instead.
    expectCases({
        {C::LPCLR, "256", "-- "},
        {C::LPCLR, "255.6", "-- "},
        {C::LPCLR, "255.4", " 255.4"},
        {C::LPCLR, "300", " 255"},
        {C::LPCLR, "-1", "-- "},
        {C::LPCLR, "-7", "-- "},
        {C::LPCLR, "32767.6", "-- "}, // its integer part fits, its rounded value does not
        {C::LPCLR, "x", "-- "},
        {C::LPCLR, "0", " 0"},
    });
}

} // namespace
} // namespace torvex2
