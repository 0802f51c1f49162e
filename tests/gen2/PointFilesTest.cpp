/*
 * Checks the two forms in which points reach a file. The binary form goes from the words through
 * PointFileBytes and ReplaceFileContents to disk and comes back through ReadPointFile, which
 * accepts a file by its size alone. The CSV form is built from the texts shown on one page, not
 * from the words, and takes its file name from PointCsvFileName. The helpers read and write raw
 * bytes with QFile, so the expected contents don't depend on the functions being tested.
 */
#include "gen2/protocol/PointFiles.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numeric>

namespace torvex2 {
namespace {

// Word i holds i - 1000, so a value found in the file tells which index it came from. Words 5 and
// 6 are replaced by the extreme values to cover the sign bit and all four bytes.
PointTableWords countingData() {
    PointTableWords data{};
    std::iota(data.begin(), data.end(), -1000);
    data[5] = std::numeric_limits<std::int32_t>::min();
    data[6] = std::numeric_limits<std::int32_t>::max();
    return data;
}

// A file that can't be opened gives an empty array, which then fails the comparison with the
// table's bytes.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the QFile leaves scope, so the bytes are on disk before the caller reads
// the path. ASSERT_TRUE needs a void function and leaves only this helper.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(PointFile, IsTheWordsLittleEndianInIndexOrder) {
    const QByteArray bytes = PointFileBytes(countingData());
    // 256 points of 13 words of 4 bytes make 13312. The check is fatal because the slices below
    // rely on that length.
    ASSERT_EQ(bytes.size(), 13312);
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("18fcffff19fcffff")); // -1000, -999
    // Byte 20 is where word 5 starts: the smallest value, 0x80000000, then the largest,
    // 0x7FFFFFFF, each with its lowest byte first.
    EXPECT_EQ(bytes.mid(20, 8), QByteArray::fromHex("00000080ffffff7f"));
    EXPECT_EQ(bytes.mid(52 * 255 + 4 * 12, 4), QByteArray::fromHex("17090000")); // point 255 word 12: 2327
}

TEST(PointFile, RoundTripsByteForByteAndReplacesALongerFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("table.ptc");
    // The old file is longer than the table, so a tail left behind by the replacement would show
    // in the comparison and make the size wrong for reading.
    writeBytes(path, QByteArray(20000, 'x'));
    const PointTableWords data = countingData();
    ASSERT_TRUE(platform::ReplaceFileContents(path, PointFileBytes(data)));
    EXPECT_EQ(fileBytes(path), PointFileBytes(data));

    PointTableWords loaded{};
    ASSERT_TRUE(ReadPointFile(path, loaded));
    EXPECT_EQ(loaded, data);
}

TEST(PointFile, ReadsOnlyFilesOfExactlyTheTableSize) {
    QTemporaryDir dir;
    const PointTableWords untouched{};
    // Empty, one byte short and one byte long. The buffer must stay all zero after each refusal; a
    // partial read would leave 0x01010101 in it.
    for (qint64 size : {0, 13311, 13313}) {
        const QString path = dir.filePath(QStringLiteral("size%1").arg(size));
        writeBytes(path, QByteArray(size, '\1'));
        PointTableWords data{};
        EXPECT_FALSE(ReadPointFile(path, data)) << size;
        EXPECT_EQ(data, untouched);
    }
    PointTableWords data{};
    EXPECT_FALSE(ReadPointFile(dir.filePath("missing.ptc"), data));
    // Any content of the right size is point data, text included.
    const QString text = dir.filePath("text.tbl");
    writeBytes(text, QByteArray(13312, '0'));
    ASSERT_TRUE(ReadPointFile(text, data));
    EXPECT_EQ(data[0], 0x30303030);
}

TEST(PointCsv, WritesTheHeadingAndTheBoxTextsOfThePage) {
    PointPageTexts texts;
    for (auto& row : texts)
        row.fill(QStringLiteral(" 0"));
    // The two odd texts sit in the ninth box of the first row and the last box of the last row, so
    // a shifted column or row shows in the lines below.
    texts[0][8] = QStringLiteral("-- ");
    texts[31][16] = QStringLiteral(" 2.5");
    const QByteArray csv = PointCsvBytes(texts, 3);
    // Splitting at LF leaves the CR on each line, which is why the expected lines end in \r. Page
    // 3 starts at point 3 * 32 = 96 and ends at 127.
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 34); // 33 lines and the empty rest after the last CR LF
    EXPECT_EQ(lines[0],
              "number,abs/inc,move,speed,acc dec,wait,c,brnch,s,ex1 br,ex2 br,ex3 br,loop count,loop "
              "brnch,trq,sens,M code,loop clear\r");
    EXPECT_EQ(lines[1], "POINT96, 0, 0, 0, 0, 0, 0, 0, 0,-- , 0, 0, 0, 0, 0, 0, 0, 0\r");
    EXPECT_EQ(lines[32], "POINT127, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.5\r");
    EXPECT_TRUE(lines[33].isEmpty());
}

TEST(PointCsv, NameReplacesAFourCharacterExtensionOrAddsOne) {
    // An extension is replaced only when the dot is the fourth character from the end. ".x" is too
    // short, so ".csv" is added behind it, and a dot in a folder name doesn't count.
    EXPECT_EQ(PointCsvFileName("/data/table.ptc"), "/data/table.csv");
    EXPECT_EQ(PointCsvFileName("/data/table.csv"), "/data/table.csv");
    EXPECT_EQ(PointCsvFileName("/data/abc"), "/data/abc.csv");
    EXPECT_EQ(PointCsvFileName("/data/tables"), "/data/tables.csv");
    EXPECT_EQ(PointCsvFileName("/data/t.x"), "/data/t.x.csv");
    EXPECT_EQ(PointCsvFileName("/data.old/tables"), "/data.old/tables.csv");
}

} // namespace
} // namespace torvex2
