/*
 * Checks the clamping of typed values to "low/high" ranges, the selection of a box's text, and the
 * serial line's settings and timing. The clamps take text or numbers and return what the edit
 * field should show.
 */
#include "gen2/protocol/InputHelpers.h"

#include "gen2/protocol/LineTiming.h"
#include "gen2/windows/WindowHelpers.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace torvex2;

// In the reversed range "5/1" the lower bound wins, so both 3 and 7 give 5.
TEST(InputHelpersTest, ClampToRange) {
    const struct {
        double value;
        QString range;
        double result;
    } cases[] = {{20, "1/16", 16},    {0, "1/16", 1},     {5, "1/16", 5},
                 {70000, "1/16", 16}, {-1e30, "1/16", 1}, {0, "-99999999/99999999", 0},
                 {3, "5/1", 5},       {7, "5/1", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampToRange(c.value, c.range), c.result) << c.value;
}

// A result that isn't negative gets a leading space in the sign's place. Text that is no number
// counts as 0, so "abc" is raised to 1; inner spaces are dropped and "&H10" is read as 16.
TEST(InputHelpersTest, ClampDecimalText) {
    const struct {
        QString text, range, result;
    } cases[] = {{"17", "1/16", " 16"},   {"99999999999", "1/16", " 16"},
                 {"abc", "1/16", " 1"},   {"-3", "-99999999/99999999", "-3"},
                 {"2.5", "1/16", " 2.5"}, {" 1 2", "0/999", " 12"},
                 {"&H10", "0/999", " 16"}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampDecimalText(c.text, c.range), c.result) << c.text.toStdString();
}

// The range is decimal though the text is hexadecimal: 5 is raised to 16, shown as "10".
// "FFFFFFFF" is read as -1, which lies within -5/5 and stays.
TEST(InputHelpersTest, ClampHexText) {
    const struct {
        QString text, range, result;
    } cases[] = {{"FFFF", "0/255", "FF"},
                 {"10", "0/255", "10"},
                 {"-10", "0/255", "10"},
                 {"5", "16/255", "10"},
                 {"FFFFFFFF", "-5/5", "FFFFFFFF"}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampHexText(c.text, c.range), c.result) << c.text.toStdString();
}

TEST(InputHelpersTest, SelectAllTextSelectsTheWholeText) {
    QLineEdit box(QStringLiteral("12345"));
    SelectAllText(box);
    EXPECT_EQ(box.selectedText(), "12345");
    EXPECT_EQ(DlogFileFlags(), 0x280002u);
}

TEST(LineTimingTest, BaudRatesAndSettingsText) {
    EXPECT_EQ(LineSettingsText(4), "115200,e,8,1");
    EXPECT_EQ(LineSettingsText(0), "9600,e,8,1");
    // An index outside the list falls back to 9600.
    EXPECT_EQ(BaudRate(9), 9600);
    EXPECT_EQ(BaudRate(-1), 9600);
}

TEST(LineTimingTest, RtsWindowNeverCutsAFrame) {
    EXPECT_EQ(RtsWindowMs(20, 7, 9600), 20); // 7 characters take 8 ms
    EXPECT_EQ(RtsWindowMs(0, 7, 9600), 20);  // 0 stands for 20
    EXPECT_EQ(RtsWindowMs(-5, 7, 9600), 20);
    EXPECT_EQ(RtsWindowMs(20, 200, 9600), 230); // 200 × 11 bits at 9600 bit/s = 229.2 ms
    // The frame needs 200 × 11 / 38400 s, about 57 ms, so the longer setting of 150 stands.
    EXPECT_EQ(RtsWindowMs(150, 200, 38400), 150);
}
