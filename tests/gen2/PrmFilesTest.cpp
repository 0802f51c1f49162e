// The parameter file, its CSV export and the file-writing rule.
#include "PrmTestStrings.h"
#include "gen2/protocol/PrmBinaryFile.h"
#include "gen2/protocol/PrmCsvExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace torvex2 {
namespace {

// Checks the binary parameter file, the choice of the CSV name and the CSV lines. This helper lays
// out the expected bytes itself, four per parameter with the lowest first, so that an error made
// alike in encoding and decoding cannot hide. The codec tests compare against such bytes in one
// direction each and then in a round trip.
QByteArray fileOfValues(const std::array<std::int32_t, kParamCount>& values) {
    QByteArray bytes(kPrmFileSize, '\0');
    for (int n = 0; n < kParamCount; ++n)
        qToLittleEndian<qint32>(values[n], bytes.data() + 4 * n);
    return bytes;
}

TEST(PrmBinaryFile, EncodesEachFieldAsLittleEndian32Bits) {
    PrmTexts texts = InitialPrmTexts();
    texts[0] = " 1";
    texts[1] = " 2.5"; // halves to even
    texts[2] = " 3.5";
    texts[6] = "-99999999";
    texts[43] = "1F";
    texts[45] = "9000"; // hexadecimal digits, not sign-extended
    texts[60] = "FFFFFFFF";
    texts[80] = "hello"; // a service text that is no number reads as 0
    texts[109] = " 123";
    // Starts at zero, so each field not set below is expected as 0, among them parameter 80 with
    // its unreadable text.
    std::array<std::int32_t, kParamCount> values{};
    values[0] = 1, values[1] = 2, values[2] = 4, values[6] = -99999999, values[43] = 0x1F;
    values[45] = 0x9000, values[60] = -1, values[109] = 123;
    EXPECT_EQ(EncodePrmFile(texts), fileOfValues(values));
}

TEST(PrmBinaryFile, DecodesToFieldTexts) {
    std::array<std::int32_t, kParamCount> values{};
    values[1] = 7, values[5] = -3, values[45] = 0x9000, values[60] = -1, values[63] = 0x3E031D,
    values[99] = 5;
    // Parameter 1 is cut to 2 when a user leaves its field, but a 7 from a file has to stay. The
    // index also decides the form of a zero: " 0" in a decimal field, "0" in a hexadecimal one.
    const PrmTexts texts = DecodePrmFile(fileOfValues(values));
    EXPECT_EQ(texts[0], QStringLiteral(" 0"));
    EXPECT_EQ(texts[1], QStringLiteral(" 7")); // no clamping on load
    EXPECT_EQ(texts[5], QStringLiteral("-3"));
    EXPECT_EQ(texts[43], QStringLiteral("0"));
    EXPECT_EQ(texts[45], QStringLiteral("9000"));
    EXPECT_EQ(texts[60], QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(texts[63], QStringLiteral("3E031D"));
    EXPECT_EQ(texts[99], QStringLiteral(" 5"));
}

TEST(PrmBinaryFile, RoundTripIsByteForByte) {
    std::array<std::int32_t, kParamCount> values{};
    // Every third value is negative, from -7 at index 0, and the largest is 11415468 at index 109,
    // well inside 32 bits. Hexadecimal fields such as 45 and 60 get negative values too, which
    // must survive as eight digits.
    for (int n = 0; n < kParamCount; ++n)
        values[n] = (n % 3 == 0 ? -1 : 1) * (n * 104729 + 7);
    const QByteArray file = fileOfValues(values);
    EXPECT_EQ(EncodePrmFile(DecodePrmFile(file)), file);
}

TEST(PrmCsvExport, NameRule) {
    const struct {
        const char* chosen;
        const char* used;
    } cases[] = {
        {"/home/u/params.csv", "/home/u/params.csv"},
        {"/home/u/params.prm", "/home/u/params.csv"},
        {"/home/u/params", "/home/u/params.csv"},
        {"/home/u.dir/ab", "/home/u.dir/ab.csv"},
        {"/home/u/a.b", "/home/u/a.b.csv"},
        {"/x/y.z/abc", "/x/y.z/abc.csv"},
        {"/x/yz.abcd", "/x/yz.abcd.csv"},
    };
    // An ending is replaced only when the dot is the fourth character from the end, as in ".prm".
    // Shorter and longer endings, as in "a.b" and "yz.abcd", are kept and get ".csv" added, and a
    // dot in a folder name does not count.
    for (const auto& c : cases)
        EXPECT_EQ(PrmCsvPath(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.used)) << c.chosen;
}

TEST(PrmCsvExport, Lines) {
    const auto strings = Torvex2TestStrings();
    PrmTexts texts = InitialPrmTexts();
    texts[0] = " 1";
    texts[6] = "-2.5";
    texts[7] = " 3.5";
    texts[43] = "1F";
    texts[80] = "999"; // service parameters are not exported
    const QStringList lines = QString::fromUtf8(PrmCsvContent(texts, strings)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 81); // 80 lines, each ended by CR LF
    EXPECT_EQ(lines[0], QStringLiteral("00：軸番号,1"));
    // A parameter without a name still gets its line, so the line index stays equal to the
    // parameter number.
    EXPECT_EQ(lines[5], QStringLiteral("05：,0"));
    // Halves go to the even neighbour here too: -2.5 becomes -2 and 3.5 becomes 4.
    EXPECT_EQ(lines[6], QStringLiteral("06：正転ソフトOT,-2"));
    EXPECT_EQ(lines[7], QStringLiteral("07：逆転ソフトOT,4"));
    // Hexadecimal values carry an "h" after the digits, even a zero, which tells them from decimal
    // ones.
    EXPECT_EQ(lines[43], QStringLiteral("43：通信フォーマット選択,1Fh"));
    EXPECT_EQ(lines[45], QStringLiteral("45：入力方式選択,0h"));
    EXPECT_EQ(lines[79], QStringLiteral("79：,0"));
    EXPECT_EQ(lines[80], QString());
}

} // namespace
} // namespace torvex2
