/*
 * Pins down how text is cut into lines, from a file through ReadTextFileLines and from bytes in
 * memory through TextLines. Each file case writes its bytes to a temporary folder, reads them back
 * with a line limit and compares the whole list.
 */
#include "platform/TextFileLines.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every call in a test reuses one path: WriteOnly truncates the previous content, and the QFile
// destructor flushes and closes before the caller reads.
QString fileWith(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath("lines.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

TEST(TextFileLinesTest, LinesWithoutTheirEnds) {
    QTemporaryDir dir;
    EXPECT_EQ(platform::ReadTextFileLines(fileWith(dir, "a\r\nb\nc"), 10), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(platform::ReadTextFileLines(fileWith(dir, "a\r\n\r\nb\r\n"), 10), (QStringList{"a", "", "b"}));
    EXPECT_EQ(platform::ReadTextFileLines(fileWith(dir, "a\r\nb\r\nc\r\n"), 2), (QStringList{"a", "b"}));
    EXPECT_EQ(platform::ReadTextFileLines(fileWith(dir, ""), 2), QStringList{});
    // A lone 0xb5 byte is not valid UTF-8, yet must come back as the character U+00B5.
    EXPECT_EQ(platform::ReadTextFileLines(fileWith(dir, "\xb5\r\n"), 2), QStringList{QString(QChar(0xb5))});
    // A missing file gives a false result, unlike the empty file above, which gives an empty list.
    EXPECT_FALSE(platform::ReadTextFileLines(dir.filePath("missing"), 2));
}

TEST(TextFileLinesTest, ALineLongerThan255CharactersEndsTheLines) {
    QTemporaryDir dir;
    const QByteArray longest(255, 'x');
    EXPECT_EQ(platform::ReadTextFileLines(fileWith(dir, "a\r\n" + longest + "\r\nb\r\n"), 10),
              (QStringList{"a", QString(longest), "b"}));
    // 256 characters are one too many, and the short "b" after them is lost too.
    EXPECT_EQ(platform::ReadTextFileLines(fileWith(dir, "a\r\n" + longest + "x\r\nb\r\n"), 10),
              QStringList{"a"})
        << "neither whole nor in pieces";
    EXPECT_EQ(platform::ReadTextFileLines(fileWith(dir, "a\n" + longest + "x"), 10), QStringList{"a"})
        << "also as the last line";
    EXPECT_EQ(platform::ReadTextFileLines(fileWith(dir, QByteArray(100000, 'x')), 10), QStringList{});
    EXPECT_EQ(platform::ReadTextFileLines(fileWith(dir, "a\r\nb\r\n" + longest + "x"), 2),
              (QStringList{"a", "b"}))
        << "lines after the last one read do not count";
    EXPECT_EQ(platform::TextLines("1\r\n\r\n2\n" + longest + "\r\r\n3", 10),
              (QList<QByteArray>{"1", "", "2"}))
        << "a CR before the line end belongs to the end, one more to the line";
}
