// The decoders of the table and capture replies take a reply only when it is exactly whole: its
// length, hexadecimal digits in its hexadecimal fields and decimal ones in its decimal fields; a
// separator is any character. Whatever a line cuts, adds or damages is refused whole.
#include "gen1/link/ParameterReplies.h"
#include "gen1/protocol/HexField.h"
#include "gen1/protocol/PointTableReplyFields.h"
#include "gen1/protocol/WaveAlarmDecoders.h"

#include <gtest/gtest.h>

using namespace torvex106;

namespace {

QString Repeated(const QString& unit, int n) {
    return unit.repeated(n);
}

// One sample reply with its decoder. The decoders return different types, so each lambda reduces
// its result to whether there is one; the lambdas capture nothing and therefore fit a plain
// function pointer.
struct WholeReply {
    const char* name;
    QString text;
    bool (*decodes)(QStringView);
    // The default of -1 makes the two decimal damages pass over the reply.
    int decimalAt = -1; // a decimal field's 0-based position, if the reply has one
};

// Each text starts with the axis digit and a two-letter name, so the fields begin at index 3 and
// index 4 is a hexadecimal digit in every row. The length checks below pick the first four rows by
// index, so their order matters. The "wd" row has no separators: a sample is 12 digits in a row,
// and index 11 is the first digit of the sample's last four.
const WholeReply kReplies[]{
    {"pa", "0pa" + Repeated("FFFFFC18;", kParameterCount),
     [](QStringView t) { return DecodeAllParameters(t).has_value(); }},
    {"ta", "0ta" + Repeated("0019;FFFFFC18;3;2;01F4;", kPointCount),
     [](QStringView t) { return DecodeAllPoints(t).has_value(); }},
    {"ca", "0ca" + Repeated("05DC;", 10) + Repeated("0000012C;", 10) + Repeated("3A98;", 8),
     [](QStringView t) { return DecodeAllComTable(t).has_value(); }},
    {"wd", "0wd" + Repeated("FF9C00641000", WaveMonCapture::kSamples),
     [](QStringView t) { return DecodeWaveData(t).has_value(); }, 11},
    {"AD", "0AD05;3;0;1;0;9;0;0;0", [](QStringView t) { return DecodeAlarmData(t).has_value(); }, 8},
};

struct DecoderDamage {
    const char* name;
    QString (*apply)(const WholeReply& reply); // empty when it does not apply to the reply
};

const DecoderDamage kDecoderDamages[]{
    {"cut in the middle", [](const WholeReply& r) { return r.text.left(r.text.size() / 2); }},
    {"the last character lost", [](const WholeReply& r) { return r.text.chopped(1); }},
    {"a byte lost in the middle",
     [](const WholeReply& r) { return QString(r.text).remove(r.text.size() / 2, 1); }},
    {"a byte more in the middle",
     [](const WholeReply& r) { return QString(r.text).insert(r.text.size() / 2, u'0'); }},
    {"a byte more at the end", [](const WholeReply& r) { return r.text + u'0'; }},
    {"the axis digit damaged", [](const WholeReply& r) { return QString(r.text).replace(0, 1, u'x'); }},
    {"a hexadecimal digit damaged", [](const WholeReply& r) { return QString(r.text).replace(4, 1, u'x'); }},
    {"a hexadecimal digit that is no Latin digit",
     [](const WholeReply& r) { return QString(r.text).replace(4, 1, QChar(0x0663)); }},
    {"a digit shifted onto a separator's place",
     [](const WholeReply& r) {
         // The length stays right and only the places shift: "0AD05;3;0" becomes "0AD0;30;0". As
         // any character may separate, the refusal has to come from the ";" that now stands where
         // a digit is due.
         const qsizetype at = r.text.indexOf(u';');
         return at < 0 ? QString() : QString(r.text).remove(at - 1, 1).insert(at + 1, u'0');
     }},
    {"a decimal digit that is a hexadecimal one",
     [](const WholeReply& r) {
         // "A" would pass as a hexadecimal digit, so only a check for decimal digits refuses it.
         return r.decimalAt < 0 ? QString() : QString(r.text).replace(r.decimalAt, 1, u'A');
     }},
    {"a decimal digit that is no Latin digit",
     [](const WholeReply& r) {
         // U+0663 is a decimal digit in Unicode and QChar::isDigit() accepts it, so the decoder
         // has to compare with the Latin digits themselves.
         return r.decimalAt < 0 ? QString() : QString(r.text).replace(r.decimalAt, 1, QChar(0x0663));
     }},
};

} // namespace

TEST(WholeReplyDecodersTest, AWholeReplyDecodesInEitherLetterCase) {
    // toLower() changes the name too, so "0ad" has to be taken like "0AD".
    for (const WholeReply& reply : kReplies) {
        EXPECT_TRUE(reply.decodes(reply.text)) << reply.name;
        EXPECT_TRUE(reply.decodes(reply.text.toLower())) << reply.name;
    }
    // The constants are held against the texts built here, for example 3 + 10 * 5 + 10 * 9 + 8 * 5
    // = 183 characters for "ca".
    EXPECT_EQ(kReplies[0].text.size(), kAllParametersReplyLength);
    EXPECT_EQ(kReplies[1].text.size(), kAllPointsReplyLength);
    EXPECT_EQ(kReplies[2].text.size(), kAllComTableReplyLength);
    EXPECT_EQ(kReplies[3].text.size(), kWaveDataTextLength);
}

TEST(WholeReplyDecodersTest, AnyCharacterSeparatesTheFields) {
    // NUL is the one separator refused. The "wd" reply has no ";" to replace, so it stays whole
    // and decodes even in the NUL round.
    for (const WholeReply& reply : kReplies)
        for (const QChar separator : {QChar(u','), QChar(u' '), QChar(u'x'), QChar(0)})
            EXPECT_EQ(reply.decodes(QString(reply.text).replace(u';', separator)),
                      separator != QChar(0) || !reply.text.contains(u';'))
                << reply.name << ": " << QString(separator).toStdString() << " (NUL is a parity failure)";
}

TEST(WholeReplyDecodersTest, AReplyThatIsNotExactlyWholeIsRefused) {
    for (const WholeReply& reply : kReplies) {
        for (const DecoderDamage& damage : kDecoderDamages) {
            const QString damaged = damage.apply(reply);
            // An empty text means that this damage has no place in this reply, such as a shifted
            // separator in "wd".
            if (damaged.isEmpty()) continue;
            EXPECT_FALSE(reply.decodes(damaged)) << reply.name << ": " << damage.name;
        }
        EXPECT_FALSE(reply.decodes(reply.text.left(3))) << reply.name << ": no fields";
    }
}

TEST(WholeReplyDecodersTest, TheLayoutNamesWhatEachCharacterMustBe) {
    struct Case {
        const char* text;
        const char* layout;
        bool matches;
    };
    // "h" stands for a hexadecimal digit of either case, "d" for a decimal digit and "." for any
    // character but NUL. Text and layout must also be equally long, so a text that is too short or
    // too long fails even where its characters fit.
    const Case cases[]{
        {"0aF9;", "hhhh;", true}, {"0aG9;", "hhhh;", false}, {"09", "dd", true}, {"0A", "dd", false},
        {"x;", "..", true},       {"x,", "..", true},        {"", "", true},     {"0", "", false},
        {"", "h", false},         {"12", "h", false},        {"1", "hh", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesReplyLayout(QString::fromLatin1(c.text), QString::fromLatin1(c.layout)), c.matches)
            << c.text << " / " << c.layout;
    // The NUL is appended as a QChar because a C string, as used in the table above, would end at
    // it.
    EXPECT_FALSE(MatchesReplyLayout(QStringLiteral("x").append(QChar(0)), u".."))
        << "NUL fails its parity check";
}
