#include "platform/TextFileLines.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(platform::ReadTextFileLines(fileWith(dir, "\xb5\r\n"), 2), QStringList{QString(QChar(0xb5))});
    const auto pieces = platform::ReadTextFileLines(fileWith(dir, QByteArray(600, 'x')), 100);
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->size(), 3) << "a long line comes in pieces";
    EXPECT_FALSE(platform::ReadTextFileLines(dir.filePath("missing"), 2));
}
