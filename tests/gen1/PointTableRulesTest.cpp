// The point and command tables' rules without windows: the mode word, the column and cell checks,
// file lines, write commands, key steps and the fields of the table replies.
#include "gen1/protocol/ComTableRules.h"
#include "gen1/protocol/PointRowRules.h"
#include "gen1/protocol/PointTableReplyFields.h"
#include "gen1/protocol/TableTextFile.h"
#include "shared/RowStep.h"

#include <gtest/gtest.h>

using namespace torvex106;

namespace {

// Checks the calculations behind the point and command tables as plain functions, with values in
// and values or text out, so no window, driver or start-up is needed. A point row's three small
// parts are packed into one mode word, which goes into the write command and comes back in the
// replies. Cell text takes two routes: typed text is checked against the stored value and the
// limits, while a file line is first converted by its width and then clamped. The reply tests
// build a full frame digit by digit and decode it again.
PointRow Row(int posTor, int absInc, int nextStart) {
    PointRow row;
    row.PosTor = std::uint8_t(posTor);
    row.AbsInc = std::uint8_t(absInc);
    row.NextStart = std::uint8_t(nextStart);
    return row;
}

} // namespace

TEST(PointModeTest, PacksAndUnpacks) {
    struct Case {
        int posTor, absInc, nextStart, mode;
    };
    // The position/torque part fills bits 0 to 2, the absolute/incremental part bit 3 and the
    // next-start part bits 4 and 5. So 5, 1, 2 gives 5 + 8 + 32 = 45, or 0x2D, and the largest
    // parts 7, 1, 3 give 7 + 8 + 48 = 63.
    for (const Case c : {Case{7, 1, 3, 63}, Case{0, 0, 0, 0}, Case{1, 1, 1, 25}, Case{5, 1, 2, 0x2D}}) {
        PointRow row = Row(c.posTor, c.absInc, c.nextStart);
        PackPointMode(row);
        EXPECT_EQ(row.Mode, c.mode);
    }
    struct Unpacked {
        int mode, posTor, absInc, nextStart;
    };
    // Bits above the sixth are ignored: 0x4D is 0x0D plus 64, and both unpack to 5, 1, 0. A word
    // of -1 has its bits all set and gives the largest parts.
    for (const Unpacked c : {Unpacked{0x2D, 5, 1, 2}, Unpacked{0x4D, 5, 1, 0}, Unpacked{0x0D, 5, 1, 0},
                             Unpacked{-1, 7, 1, 3}, Unpacked{0x3F, 7, 1, 3}}) {
        PointRow row;
        row.Mode = std::int16_t(c.mode);
        UnpackPointMode(row);
        EXPECT_EQ(row.PosTor, c.posTor) << c.mode;
        EXPECT_EQ(row.AbsInc, c.absInc) << c.mode;
        EXPECT_EQ(row.NextStart, c.nextStart) << c.mode;
        // Unpacking must not tidy the word: 0x4D keeps its extra bit in Mode even though the three
        // parts do not show it.
        EXPECT_EQ(row.Mode, c.mode) << "the word itself stays";
    }
}

TEST(CellCheckTest, TypedValues) {
    struct Case {
        const char* text;
        std::int32_t stored;
        CellLimits limits;
        std::int32_t value;
        bool changed;
        const char* shown; // nullptr: the box keeps its text
    };
    // The flag `changed` compares the clamped result with the stored value, not the typed text
    // with it. Typing -5 over 7 gives 0 and a change; typing -5 over 0 gives 0 and none, yet the
    // box is still rewritten because its text was out of range.
    const Case cases[] = {
        {"5", 0, {0, 3}, 3, true, "3"},                // above the maximum
        {"3", 3, {0, 3}, 3, false, nullptr},           // the value it holds
        {"-5", 7, {0, 4500}, 0, true, "0"},            // below the minimum
        {"-5", 0, {0, 4500}, 0, false, "0"},           // clamped to what it holds: not changed
        {"9999", 0, {0, 4500}, 4500, true, "4500"},    //
        {"abc", 12, {0, 4500}, 12, false, "12"},       // not a number: the stored value comes back
        {"", 12, {0, 4500}, 12, false, "12"},          //
        {"&H10", 12, {0, 4500}, 12, false, "12"},      // typed values are decimal
        {" 2.5 ", 0, {0, 9}, 2, true, nullptr},        // halves to even, the text as typed
        {"3.5", 0, {0, 9}, 4, true, nullptr},          //
        {"1e3", 0, {0, 4500}, 1000, true, nullptr},    //
        {"1e20", 0, {0, 65535}, 65535, true, "65535"}, // beyond 32 bits: clamped
        {"-1e20", 5, {-99999999, 99999999}, -99999999, true, "-99999999"},
        {"-123456789", 0, {-99999999, 99999999}, -99999999, true, "-99999999"},
        {"0", 5, {1, 999999}, 1, true, "1"},
        {"65536", 0, {0, 65535}, 65535, true, "65535"},
    };
    for (const Case& c : cases) {
        const CellCheck check = CheckTypedCell(QString::fromLatin1(c.text), c.stored, c.limits);
        EXPECT_EQ(check.value, c.value) << c.text;
        EXPECT_EQ(check.changed, c.changed) << c.text;
        // The optional text is a command to rewrite the box. An empty result differs from an empty
        // string: it means that the user's own text stays, as with " 2.5 ", which is stored as 2.
        EXPECT_EQ(check.text, c.shown ? std::optional<QString>(QString::fromLatin1(c.shown)) : std::nullopt)
            << c.text;
    }
}

TEST(CellCheckTest, FileLinesConvertByWidth) {
    using W = FileLineWidth;
    struct Case {
        const char* line;
        W width;
        std::optional<std::int32_t> value;
    };
    // The width sets the accepted range: Byte takes 0 to 255, the other two are signed.
    // Hexadecimal up to four digits is read as a signed 16-bit number whatever the width, so
    // &HFFFF is -1 even for Int32, while &H10000 is 65536. Octal &O17 is 8 + 7 = 15. A line that
    // does not fit gives no value at all; it is not clamped here.
    const Case cases[] = {
        {"12", W::Byte, 12},
        {" 12 ", W::Byte, 12},
        {"255", W::Byte, 255},
        {"256", W::Byte, std::nullopt},
        {"-1", W::Byte, std::nullopt},
        {"2.5", W::Byte, 2},
        {"1e2", W::Int16, 100},
        {"&H1388", W::Int16, 5000},
        {"&hFFFF", W::Int16, -1},
        {"&HFFFF", W::Int32, -1},
        {"&H10000", W::Int32, 65536},
        {"&H10000", W::Int16, std::nullopt},
        {"&HFFFFFFFF", W::Int32, -1},
        {"&H1FFFFFFFF", W::Int32, std::nullopt},
        {"&O17", W::Int32, 15},
        {"&H", W::Int32, std::nullopt},
        {"&HXYZ", W::Int32, std::nullopt},
        {"abc", W::Int32, std::nullopt},
        {"", W::Int32, std::nullopt},
        {"32768", W::Int16, std::nullopt},
        {"-32768", W::Int16, -32768},
        {"2147483647", W::Int32, 2147483647},
        {"2147483648", W::Int32, std::nullopt},
        {"1e20", W::Int32, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertFileLine(QString::fromLatin1(c.line), c.width), c.value) << c.line;
}

TEST(CellCheckTest, LoadedValuesAreClampedWhateverTheirForm) {
    const CellLimits velocity{0, 4500};
    // The second argument is the line already converted, and it is the one that gets judged:
    // &H1388 is 5000, above the limit of 4500.
    const CellCheck hex = CheckLoadedCell("&H1388", 5000, velocity);
    EXPECT_EQ(hex.value, 4500);
    EXPECT_TRUE(hex.changed);
    EXPECT_EQ(hex.text, "4500");
    const CellCheck hexInRange = CheckLoadedCell("&H10", 16, velocity);
    EXPECT_EQ(hexInRange.value, 16);
    // The text can be replaced without a change of value: &H10 and 16 are the same number, so only
    // the display differs and the cell must not count as changed.
    EXPECT_FALSE(hexInRange.changed);
    EXPECT_EQ(hexInRange.text, "16") << "shown in decimal";
    const CellCheck plain = CheckLoadedCell(" 12", 12, velocity);
    EXPECT_FALSE(plain.changed);
    EXPECT_FALSE(plain.text) << "the line as read";
    const CellCheck exponent = CheckLoadedCell("1e4", 10000, velocity);
    EXPECT_EQ(exponent.value, 4500);
    EXPECT_TRUE(exponent.changed);
}

TEST(PointWriteCommandTest, BuildsTheFrameText) {
    PointRow row = Row(1, 1, 1);
    row.Position = -1000;
    row.Velocity = 3;
    row.AccConst = 2;
    row.WaitTime = 500;
    // Fills Mode before the command is built: 1 + 8 + 16 = 25, the 19 in the frame. Position and
    // velocity do not enter the word, so the later change of position needs no new packing.
    PackPointMode(row);
    // The last argument chooses TW or TT; the rest of the text is the same. Position -1000 becomes
    // the 32-bit FFFFFC18 and the wait time 500 becomes 1F4.
    EXPECT_EQ(BuildPointRowWriteCommand(row, 5, 0, true), "0TW5;19;FFFFFC18;3;2;1F4");
    EXPECT_EQ(BuildPointRowWriteCommand(row, 5, 0, false), "0TT5;19;FFFFFC18;3;2;1F4");
    row.Position = -1;
    // The axis is one hex digit in front, so axis 14 is E, and point 63 is 3F.
    EXPECT_EQ(BuildPointRowWriteCommand(row, 63, 14, true), "ETW3F;19;FFFFFFFF;3;2;1F4");
    EXPECT_EQ(BuildPointRowWriteCommand(PointRow{}, 0, 1, true), "1TW0;0;0;0;0;0");
}

TEST(ComTableRulesTest, WriteCommandsByCell) {
    ComTable table;
    table.ComVelocity[3] = 1500;
    table.ComAtc[5] = 300;
    table.ComAtc[10] = 7;
    table.ComTorque[1] = 100;
    table.ComTorque[7] = 15000;
    EXPECT_EQ(BuildComCellWriteCommand(table, 3, 2, true), "2VW3;5DC");
    EXPECT_EQ(BuildComCellWriteCommand(table, 3, 2, false), "2VT3;5DC");
    // A cell number is turned into a column and an item: cell 15 is item 5 of the second column
    // (15 - 10), and its 300 goes out as 12C.
    EXPECT_EQ(BuildComCellWriteCommand(table, 15, 2, true), "2CW5;12C");
    // Torque cells start at 21 with item 1, so cell 27 is item 7, and 15000 is 3A98.
    EXPECT_EQ(BuildComCellWriteCommand(table, 27, 2, true), "2QW7;3A98");
    // Cell 20 is item 10, written as the digit A; the leading A is axis 10.
    EXPECT_EQ(BuildComCellWriteCommand(table, 20, 10, false), "ACTA;7") << "the hidden cell";
    EXPECT_EQ(BuildComCellWriteCommand(table, 21, 0, true), "0QW1;64");
    table.ComVelocity[0] = -1;
    EXPECT_EQ(BuildComCellWriteCommand(table, 0, 0, true), "0VW0;FFFF") << "16-bit two's complement";
}

TEST(ComTableRulesTest, CellsAndTheirLimits) {
    struct Case {
        int cell;
        ComColumn column;
        int item;
        std::int32_t min, max;
        int typing;
    };
    // The cases take the first and last cell of the columns, where a shifted boundary would show.
    // Cells 10 to 20 subtract 10 and cells 21 to 27 subtract 20, so no cell leads to torque item
    // 0. The typing limit is the digit count of the maximum: 4 for 4500, 6 for 999999, 5 for
    // 15000.
    for (const Case c :
         {Case{0, ComColumn::Velocity, 0, 0, 4500, 4}, Case{9, ComColumn::Velocity, 9, 0, 4500, 4},
          Case{10, ComColumn::Atc, 0, 1, 999999, 6}, Case{19, ComColumn::Atc, 9, 1, 999999, 6},
          Case{20, ComColumn::Atc, 10, 1, 999999, 6}, Case{21, ComColumn::Torque, 1, 0, 15000, 5},
          Case{27, ComColumn::Torque, 7, 0, 15000, 5}}) {
        const ComCellRule rule = ComCellRuleOf(c.cell);
        EXPECT_EQ(rule.column, c.column) << c.cell;
        EXPECT_EQ(rule.item, c.item) << c.cell;
        EXPECT_EQ(rule.limits.min, c.min) << c.cell;
        EXPECT_EQ(rule.limits.max, c.max) << c.cell;
        EXPECT_EQ(rule.typingLimit, c.typing) << c.cell;
    }
    ComTable table;
    // Writing goes through the same cell mapping as the commands: cell 20 reaches item 10, and
    // cell 23 torque item 3.
    SetComCellValue(table, 20, 9);
    EXPECT_EQ(table.ComAtc[10], 9);
    SetComCellValue(table, 23, 300);
    EXPECT_EQ(table.ComTorque[3], 300);
    EXPECT_EQ(ComFileCells().front(), 0);
    // Up to position 19 the file order equals the cell number; from position 20 it runs one ahead.
    // Code that takes a line's position for its cell would put the torques one cell too low.
    EXPECT_EQ(ComFileCells()[19], 19);
    EXPECT_EQ(ComFileCells()[20], 21) << "the hidden cell is not in the file";
    EXPECT_EQ(ComFileCells().back(), 27);
}

TEST(ComTableRulesTest, KeysStepOverTheHiddenCell) {
    using rowstep::kKeyDown;
    using rowstep::kKeyEnter;
    using rowstep::kKeyUp;
    struct Case {
        int cell, key, next;
    };
    // Down from 19 would reach 20 and goes on to 21, and up from 21 returns to 19. The ends join,
    // 27 to 0 and back, and a key that is no step key, such as 65, leaves the cell as it is.
    for (const Case c : {Case{9, kKeyEnter, 10}, Case{19, kKeyEnter, 21}, Case{19, kKeyDown, 21},
                         Case{21, kKeyUp, 19}, Case{27, kKeyDown, 0}, Case{0, kKeyUp, 27}, Case{5, 65, 5},
                         Case{22, kKeyUp, 21}, Case{10, kKeyUp, 9}})
        EXPECT_EQ(NextComCell(c.cell, c.key), c.next) << c.cell << " " << c.key;
}

TEST(TableFileTest, ValuesAreReadUntilOneFails) {
    // The width is asked for per value, so one file may mix widths; here it is Byte throughout,
    // which makes 300 fail below.
    const auto widthOf = [](int) { return FileLineWidth::Byte; };
    QList<std::int32_t> seen;
    const auto apply = [&](int, const QString&, std::int32_t value) { seen << value; };
    EXPECT_EQ(ReadTableFileValues({"H", "1", "2"}, "H", 2, widthOf, apply), TableFileRead::Complete);
    EXPECT_EQ(seen, (QList<std::int32_t>{1, 2}));
    seen.clear();
    // The header is compared with its case, and nothing is applied after a wrong one. An empty
    // file counts as failed, not as a wrong header.
    EXPECT_EQ(ReadTableFileValues({"h", "1", "2"}, "H", 2, widthOf, apply), TableFileRead::WrongHeader);
    EXPECT_EQ(ReadTableFileValues({}, "H", 2, widthOf, apply), TableFileRead::Failed);
    EXPECT_EQ(ReadTableFileValues({"H", "1"}, "H", 2, widthOf, apply), TableFileRead::Failed);
    // Values are applied as they are read and are not taken back. The short file applied its 1,
    // this one applies its 1, stops at 300 and never reaches 3. A caller must expect a partly
    // filled table after a failure.
    EXPECT_EQ(ReadTableFileValues({"H", "1", "300", "3"}, "H", 3, widthOf, apply), TableFileRead::Failed);
    EXPECT_EQ(seen, (QList<std::int32_t>{1, 1})) << "the values before the failure";
    const std::array<std::int32_t, 3> values{-5, 0, 65535};
    EXPECT_EQ(TableFileBytes("Head", values), QByteArray("Head\r\n-5\r\n0\r\n65535\r\n"));
}

TEST(TableReplyFieldsTest, PointRowsOfTheWholeTableReply) {
    QString frame = QStringLiteral("0ta");
    // A row is 4, 8, 1, 1 and 4 digits with five semicolons, 23 characters. Row 1 gets a negative
    // position and row 2 the largest wait time; the others follow from their number.
    for (int p = 0; p < kPointCount; ++p)
        frame += QStringLiteral("%1;%2;%3;%4;%5;")
                     .arg(p, 4, 16, QChar(u'0'))
                     .arg(p == 1 ? QStringLiteral("FFFFFF9C")
                                 : QStringLiteral("%1").arg(100 * p, 8, 16, QChar(u'0')))
                     .arg(p % 10)
                     .arg((p + 1) % 10)
                     .arg(p == 2 ? QStringLiteral("FFFF") : QStringLiteral("000A"));
    // Stops here if the frame was built with the wrong length, since a decoding failure below
    // would then say nothing about the decoder.
    ASSERT_EQ(frame.size(), kAllPointsReplyLength);
    const auto decoded = DecodeAllPoints(frame);
    ASSERT_TRUE(decoded);
    const auto& rows = *decoded;
    EXPECT_EQ(rows[1].Position, -100);
    EXPECT_EQ(rows[2].WaitTime, 65535) << "not -1";
    // Row 63 shows the fields together: mode 003f splits into 7, 1 and 3, the position is 100 x
    // 63, velocity is 63 mod 10 = 3 and acceleration 64 mod 10 = 4.
    EXPECT_EQ(rows[63].Mode, 63);
    EXPECT_EQ(rows[63].PosTor, 7);
    EXPECT_EQ(rows[63].NextStart, 3);
    EXPECT_EQ(rows[63].Position, 6300);
    EXPECT_EQ(rows[63].Velocity, 3);
    EXPECT_EQ(rows[63].AccConst, 4);
    EXPECT_EQ(rows[63].WaitTime, 10);
    const PointRow one = DecodePointRow(QStringLiteral("0TR002D;FFFFFC18;3;2;FFFF;"), 4);
    EXPECT_EQ(one.PosTor, 5);
    EXPECT_EQ(one.AbsInc, 1);
    EXPECT_EQ(one.NextStart, 2);
    EXPECT_EQ(one.Position, -1000);
    EXPECT_EQ(one.WaitTime, 65535);
    // A reply that ends after its head is no error for the single-row decoder; it yields an
    // all-zero row, so a caller cannot tell it from a real row of zeros.
    EXPECT_EQ(DecodePointRow(QStringLiteral("0TR"), 4), PointRow{}) << "missing fields read as 0";
}

TEST(TableReplyFieldsTest, CommandTableReply) {
    QString frame = QStringLiteral("0ca");
    for (int i = 0; i < 10; ++i)
        frame += QStringLiteral("%1;").arg(100 * i, 4, 16, QChar(u'0'));
    // These entries have eight digits where the velocities and torques have four: 999999 is F423F
    // and would not fit into four.
    for (int i = 0; i < 10; ++i)
        frame += QStringLiteral("%1;").arg(i == 9 ? 999999 : i + 1, 8, 16, QChar(u'0'));
    // The first torque entry takes up its place in the frame but is skipped. A nonzero filler
    // makes it visible if the decoder ever stores it, or starts the torques one entry early.
    for (int i = 0; i < 8; ++i)
        frame += QStringLiteral("%1;").arg(i == 0 ? 0xBEEF : 1000 * i, 4, 16, QChar(u'0'));
    ASSERT_EQ(frame.size(), kAllComTableReplyLength);
    const auto decoded = DecodeAllComTable(frame);
    ASSERT_TRUE(decoded);
    const ComTableReply& reply = *decoded;
    EXPECT_EQ(reply.velocity[9], 900);
    EXPECT_EQ(reply.atc[0], 1);
    EXPECT_EQ(reply.atc[9], 999999);
    EXPECT_EQ(reply.torque[0], 0) << "torque entry 0 is not read";
    EXPECT_EQ(reply.torque[7], 7000);
}
