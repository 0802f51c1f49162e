/*
 * Replies are turned from framed text into a command name and 32-bit numbers, and these tests fix
 * the rules for that. Parsed loads a text into a ReplyBuffer and runs ParseReply, which fills the
 * buffer in place and hands back the name. Damage does not stop the parse: it is counted in the
 * buffer, and WholeFields, called on the parsed buffer, decides whether the record can be used at
 * all. The single-text readers answer an unreadable text with 0, which looks the same as a real 0.
 */
#include "gen2/protocol/ReplyParsing.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace torvex2;

// Four digits are read as a signed 16-bit number and five to eight as 32 bits, so leading zeros
// change the value: FFFF is -1 but 0FFFF is 65535. No digits, nine digits or a character that is
// no digit give 0.
TEST(ReplyParsingTest, ParseHexFieldReadsByDigitCount) {
    const struct {
        QByteArray field;
        std::int32_t value;
    } cases[] = {{"", 0},
                 {"0", 0},
                 {"7FFF", 32767},
                 {"FFFF", -1},
                 {"8000", -32768},
                 {"ffff", -1},
                 {"10000", 65536},
                 {"0FFFF", 65535},
                 {"0000FFFF", 65535},
                 {"FFFFFFFF", -1},
                 {"00010000", 65536},
                 {"123456789", 0},
                 {"12G4", 0},
                 {"-1", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseHexField(c.field), c.value) << c.field.constData();
}

// Unlike ParseHexField, this does not widen the sign of four digits: FFFF is 65535 here. A minus
// or a space in front has no effect, so "-10" is 0x10 = 16, and of nine digits the low 32 bits
// count.
TEST(ReplyParsingTest, SignedHexToLongReadsParameterTexts) {
    const struct {
        QString text;
        std::int32_t value;
    } cases[] = {{"FFFF", 65535},      {"-10", 16}, {" 10", 16}, {"FFFFFFFF", -1},       {"1FFFFFFFF", -1},
                 {"3E031D", 0x3E031D}, {"", 0},     {"xyz", 0},  {"80000000", INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(SignedHexToLong(c.text), c.value) << c.text.toStdString();
}

namespace {

// The buffer is new on each call, so nothing of an earlier reply can show in it. A test about
// leftovers has to call ParseReply on a buffer it keeps.
ReplyBuffer Parsed(const QByteArray& text, QByteArray& name) {
    ReplyBuffer reply;
    reply.RxText = text;
    ParseReply(reply, name);
    return reply;
}

} // namespace

TEST(ReplyParsingTest, SplitsNameAndFields) {
    QByteArray name;
    // The literal is cut after \x02 because a hexadecimal escape takes in every hexadecimal digit
    // that follows; joined up, the axis digits would become part of the escape.
    ReplyBuffer reply = Parsed("\x02"
                               "00;S;1234;0;20\x03",
                               name);
    EXPECT_EQ(name, "S");
    EXPECT_EQ(reply.Fields[0], 0x1234);
    EXPECT_EQ(reply.Fields[2], 0x20);
    EXPECT_EQ(reply.FieldCount, 0) << "only point replies count their fields";

    reply = Parsed("\x02"
                   "00;CND\x03",
                   name);
    EXPECT_EQ(name, "CND");
    // name still holds "CND" at this point, so the check proves that a reply without a name clears
    // it.
    reply = Parsed("\x04", name);
    EXPECT_EQ(name, "");
}

TEST(ReplyParsingTest, PointReplyCountsItsFieldsAndATrailingSeparatorAddsAnEmptyOne) {
    QByteArray thirteen;
    for (int i = 1; i <= 13; ++i)
        thirteen += ';' + QByteArray::number(i, 16);
    QByteArray name;
    ReplyBuffer reply = Parsed("\x02"
                               "00;TBLR2" +
                                   thirteen + "\x03",
                               name);
    EXPECT_EQ(reply.FieldCount, 13);
    EXPECT_EQ(reply.Fields[12], 13);
    reply.RxText = "\x02"
                   "00;TBLR2" +
                   thirteen + ";\x03";
    // Fields[13] lies just past the 13 fields counted so far. The 99 would remain if the empty
    // fourteenth field were counted but not stored as 0.
    reply.Fields[13] = 99;
    ParseReply(reply, name);
    EXPECT_EQ(reply.FieldCount, 14);
    EXPECT_EQ(reply.Fields[13], 0);
}

TEST(ReplyParsingTest, CountsTheFieldsThatAreNoHexadecimalNumber) {
    const struct {
        QByteArray text;
        // Counts malformed fields too, and for any command, where FieldCount stays 0 for "S".
        int received;
        int malformed;
    } cases[] = {
        {"S;1234;0;20", 3, 0},
        {"S;12x4;0;20", 3, 1},     // a character that is no digit
        {"S;1234;;20", 3, 1},      // an empty field
        {"S;123456789;0", 2, 1},   // nine digits
        {"S;12345678;aBcD", 2, 0}, // eight digits, either case
        {"S;1;", 2, 1},            // the separator before the terminator adds an empty field
        {"CND", 0, 0},
    };
    for (const auto& c : cases) {
        QByteArray name;
        const ReplyBuffer reply = Parsed("\x02"
                                         "00;" +
                                             c.text + "\x03",
                                         name);
        EXPECT_EQ(reply.ReceivedFields, c.received) << c.text.constData();
        EXPECT_EQ(reply.MalformedFields, c.malformed) << c.text.constData();
    }
}

TEST(ReplyParsingTest, RepliesOfAnyLengthKeepAllTheirFields) {
    QByteArray text = "\x02"
                      "00;TBLR2";
    for (int i = 0; i < 400; ++i)
        text += ";" + QByteArray::number(i, 16);
    QByteArray name;
    ReplyBuffer reply = Parsed(text + "\x03", name);
    EXPECT_EQ(reply.FieldCount, 400);
    EXPECT_EQ(reply.Fields[399], 399);
}

TEST(ReplyParsingTest, CommandWordOfAFrame) {
    EXPECT_EQ(CommandWord("\x02"
                          "01;TBLW2;3;0\x04"),
              "TBLW2");
    EXPECT_EQ(CommandWord("\x02"
                          "01;S\x04"),
              "S");
    EXPECT_EQ(CommandWord(""), "");
}

TEST(ReplyParsingTest, WholeFieldsOnlyWhenEveryFieldIsOneToEightHexadecimalDigits) {
    const struct {
        QByteArray record; // between the axis field and the terminator
        // An empty vector is a sound record without fields, nullopt a refused one. One separator
        // before the terminator is forgiven, a second is not, so this is not the same as
        // MalformedFields being 0: "S;1;" above counts one malformed field.
        std::optional<std::vector<std::int32_t>> fields;
    } cases[] = {
        {"TBLR2;1;FFFF;0000FFFF", std::vector<std::int32_t>{1, -1, 65535}},
        {"TBLR2;1;2;", std::vector<std::int32_t>{1, 2}}, // a ";" before the terminator is no damage
        {"TBLW2", std::vector<std::int32_t>{}},
        {"TBLW2;", std::vector<std::int32_t>{}},
        {"TBLR2;1;;2", std::nullopt},
        {"TBLR2;1;2;;", std::nullopt},
        {"TBLR2;1G;2", std::nullopt},
        {"TBLR2;123456789;2", std::nullopt},
        {"TBLR2;-1;2", std::nullopt},
        // A control character before the terminator ends the record there, its last field cut.
        {QByteArray("TBLR2;1;2\0;3", 12), std::nullopt},
        {"TBLR2;1;2\x02" "00;TBLR2;1;23", std::nullopt},
        {"TBLR2;1;\x02" "00;TBLR2;1;2", std::nullopt},
    };
    for (const auto& c : cases) {
        QByteArray name;
        const ReplyBuffer reply = Parsed("\x02"
                                         "00;" +
                                             c.record + "\x03",
                                         name);
        const auto whole = WholeFields(reply);
        // ASSERT leaves the test on a mismatch, so *c.fields is not read when it holds nothing.
        ASSERT_EQ(whole.has_value(), c.fields.has_value()) << c.record.constData();
        if (whole) {
            EXPECT_EQ(std::vector<std::int32_t>(whole->begin(), whole->end()), *c.fields);
        }
    }
}
