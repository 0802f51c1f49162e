// The console's commands and argument checks, the checks of typed numbers, and the steps of the
// automatic search, without windows.
#include "gen1/link/ComSearch.h"
#include "gen1/protocol/ConsoleCommands.h"
#include "gen1/protocol/FieldCheck.h"

#include <gtest/gtest.h>

using namespace torvex106;

TEST(ConsoleCommandsTest, EveryButtonGivesItsCommand) {
    // The argument boxes all hold "0" except where a case says otherwise.
    struct Case {
        int button;
        int axis;
        const char* argument;
        const char* command;
    };
    // A command is the axis as one hex digit, the code, then the argument in hex, so axis 10 with
    // 99999999 gives "ANW5F5E0FF". Negative numbers go out as eight-digit two's complement, -1 as
    // FFFFFFFF. Fractions round with halves to even (12.5 to C, 13.5 to E), 70 is held to 63 and
    // so gives 3F, and text that is no number counts as 0.
    const Case cases[] = {
        {0, 0, "", "0AD"},
        {1, 1, "", "1ES"},
        {2, 2, "", "2SO"},
        {3, 3, "", "3SF"},
        {4, 3, "12", "3SPC"},
        {4, 0, "63", "0SP3F"},
        {5, 4, "", "4ON"},
        {6, 5, "", "5OF"},
        {7, 6, "", "6ZO"},
        {8, 7, "", "7ZF"},
        {9, 8, "", "8DO"},
        {10, 9, "", "9DF"},
        {11, 0, "-1", "0NWFFFFFFFF"},
        {11, 0, "100", "0NW64"},
        {11, 10, "99999999", "ANW5F5E0FF"},
        {11, 1, "-99999999", "1NWFA0A1F01"},
        {12, 11, "", "BTP"},
        {13, 12, "", "CAR"},
        {14, 13, "", "DHC"},
        {15, 14, "", "ER0"},
        {16, 0, "", "0R1"},
        {17, 1, "7", "1TS7"},
        {18, 2, "", "2VO"},
        {19, 2, "", "2VF"},
        {20, 2, "9", "2VS9"},
        {21, 2, "", "2VP"},
        {22, 2, "", "2VN"},
        {23, 3, "", "3PJ"},
        {24, 3, "", "3NJ"},
        {25, 3, "", "3JF"},
        {26, 3, "", "3S0"},
        {27, 3, "", "3S1"},
        {28, 3, "", "3S2"},
        {29, 3, "", "3S3"},
        {30, 0, "", "0RT"},
        {31, 0, "", "0QP"},
        {32, 0, "", "0EW"},
        {33, 0, "", "0ED"},
        {34, 0, "", "0EP"},
        {2, 15, "", "FSO"},
        {4, 15, "5", "FSP5"},
        {4, 0, "12.5", "0SPC"},
        {4, 0, "13.5", "0SPE"},
        {11, 0, "abc", "0NW0"},
        {4, 0, "70", "0SP3F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConsoleButtonCommand(c.button, c.axis, QString::fromUtf8(c.argument)), c.command)
            << "button " << c.button << " axis " << c.axis << " argument " << c.argument;
    // Covers each index below the count, so a button without a command fails here, as an empty
    // text does not start with the axis digit.
    for (int button = 0; button < kConsoleButtonCount; ++button)
        EXPECT_TRUE(ConsoleButtonCommand(button, 0, "0").startsWith("0")) << button;
}

TEST(ConsoleCommandsTest, ArgumentChecks) {
    struct Case {
        int box;
        const char* typed;
        const char* checked;
    };
    // A number within its box's range keeps its text exactly, spaces and exponent included; one
    // outside becomes the nearest limit, and unreadable text becomes "0". "3.5" also stays, since
    // rounding is left to the building of the command.
    const Case cases[] = {
        {0, "abc", "0"}, {0, "70", "63"},   {0, "-1", "0"},    {0, "12", "12"},
        {0, "", "0"},    {0, " 7 ", " 7 "}, {0, "1e1", "1e1"}, {1, "-100000000", "-99999999"},
        {1, "-5", "-5"}, {2, "8", "7"},     {3, "-5", "0"},    {3, "9", "9"},
        {3, "x", "0"},   {2, "3.5", "3.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckedArgumentText(c.box, QString::fromUtf8(c.typed)), c.checked)
            << "box " << c.box << " typed \"" << c.typed << "\"";
    // The lengths leave room for the longest limit of a box: two characters for "63", nine for
    // "-99999999".
    const int lengths[] = {2, 9, 1, 1};
    for (int box = 0; box < kConsoleArgumentCount; ++box)
        EXPECT_EQ(kConsoleArguments[box].maxLength, lengths[box]);
}

TEST(ConsoleCommandsTest, FreeTextMustBePrintableAscii) {
    // " ~" holds both ends of the accepted range, the space and the tilde.
    for (const char* text : {"0SO", "1PW2C;1F4", " ~", "0NW;-1"})
        EXPECT_TRUE(IsSendableFreeText(QString::fromUtf8(text))) << text;
    // \x7f is the first code past the tilde; an empty text is refused as well.
    for (const char* text : {"", "0SO\t", "0SO\r", "0ｻｰﾎﾞ", "0é", "\x7f"})
        EXPECT_FALSE(IsSendableFreeText(QString::fromUtf8(text))) << text;
}

TEST(FieldCheckTest, NumbersInTheirRangeStayAsTyped) {
    // The arguments are the typed text, the fallback, and the lowest and highest values. A number
    // out of range moves to the nearer limit, and only text that cannot be read as a number takes
    // the fallback.
    EXPECT_EQ(CheckedNumberText("20", "3", 0, 16), "16");
    EXPECT_EQ(CheckedNumberText("-1", "3", 0, 16), "0");
    EXPECT_EQ(CheckedNumberText("x", "3", 0, 16), "3");
    EXPECT_EQ(CheckedNumberText("&H10", "3", 0, 16), "3") << "typed numbers are decimal";
    EXPECT_EQ(CheckedNumberText("1500", "500", 0, 999), "999");
    EXPECT_EQ(CheckedNumberText("16", "0", 0, 15), "15");
    EXPECT_EQ(CheckedNumberText("5", "0", 0, 15), "5");
    EXPECT_EQ(TextToInt16("2.5"), 2);
    // 40000 is above 32767, so the 16-bit conversion gives no value instead of wrapping round,
    // while the 32-bit one below accepts it.
    EXPECT_EQ(TextToInt16("40000"), std::nullopt);
    EXPECT_EQ(TextToInt32("40000"), 40000);
    EXPECT_EQ(TextToInt32("abc"), std::nullopt);
}

TEST(ComSearchRulesTest, RatesByConnection) {
    EXPECT_EQ(BaudRatesFor(true), QStringList({"9600", "19200", "38400"}));
    EXPECT_EQ(BaudRatesFor(false), QStringList({"9600", "19200", "38400", "57600", "115200"}));
    // A rate that is not in the list, or an empty text, selects index 0, the same as "9600".
    const std::pair<const char*, int> indexes[] = {{"9600", 0},   {"19200", 1}, {"38400", 2}, {"57600", 3},
                                                   {"115200", 4}, {"4800", 0},  {"", 0}};
    for (const auto& [baud, index] : indexes)
        EXPECT_EQ(BaudListIndex(QString::fromLatin1(baud)), index) << baud;
}

TEST(ComSearchRulesTest, CandidatesRunThroughEveryAxisAtEachRate) {
    for (const bool rs232c : {true, false}) {
        ComSearchState state{true, 0, "9600"};
        // The starting candidate is entered by hand because AdvanceSearch moves the state on
        // before it can be recorded.
        QStringList candidates{"0@9600"};
        QStringList rateChanges;
        for (;;) {
            // Each call changes `state` in place to the next axis or rate; the loop must leave on
            // Exhausted before recording, or the last candidate would be listed twice.
            const SearchStep step = AdvanceSearch(state, rs232c);
            if (step == SearchStep::Exhausted) break;
            if (step == SearchStep::NewRate) rateChanges << state.SearchBaud;
            candidates << QStringLiteral("%1@%2").arg(state.SearchAxis).arg(state.SearchBaud);
        }
        // Fifteen axes, 0 to 14, at three rates make 45 candidates, and at five rates 75.
        EXPECT_EQ(candidates.size(), rs232c ? 45 : 75);
        EXPECT_EQ(candidates[14], "14@9600");
        EXPECT_EQ(candidates[15], "0@19200");
        // The first rate is skipped because the search starts on it and so reports no NewRate for
        // it.
        EXPECT_EQ(rateChanges, BaudRatesFor(rs232c).mid(1));
    }
    // Axis 14 is the last one, so the next step has to look for a following rate, and "4800" has
    // none. The search does not fall back to the first rate as BaudListIndex does.
    ComSearchState odd{true, 14, "4800"};
    EXPECT_EQ(AdvanceSearch(odd, false), SearchStep::Exhausted) << "an unknown rate ends the search";
}
