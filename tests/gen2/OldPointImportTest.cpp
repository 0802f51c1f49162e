/*
 * Checks the import of an old point table, which needs two sources: the point lines, and the
 * command table whose velocity, acceleration and torque entries the points refer to by index. The
 * helpers build valid lines for both, a test changes single lines, and the result of parsing and
 * applying them is read back word by word. Parsing rejects bad text and indexes, while applying
 * resolves the indexes, rounds and clamps. The last test covers reading the lines from a file.
 */
#include "gen2/protocol/OldPointImport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace torvex2 {
namespace {

// The value lines of a command table: velocities 100 + 10i, acceleration times 20 + i, torques
// 1000 x entry (10 % x entry).
QStringList commandLines() {
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QString::number(100 + 10 * i);
    for (int i = 0; i < 10; ++i)
        lines << QString::number(20 + i);
    for (int entry = 1; entry <= 7; ++entry)
        lines << QString::number(1000 * entry);
    return lines;
}

// The value lines of 64 points: PosTor 0, AbsInc 1, position 100i, velocity i mod 10,
// acceleration (i + 1) mod 10, wait 10i, NextStart 1.
QStringList pointLines() {
    QStringList lines;
    for (int i = 0; i < kOldPointCount; ++i)
        lines << "0"
              << "1" << QString::number(100 * i) << QString::number(i % 10) << QString::number((i + 1) % 10)
              << QString::number(10 * i) << "1";
    return lines;
}

enum Field { PosTor, AbsInc, Position, Velocity, AccConst, WaitTime, NextStart };
void setField(QStringList& lines, int point, Field field, const QString& text) {
    lines[7 * point + field] = text;
}

PointTableWords imported(const QStringList& points, const QStringList& commands) {
    PointTableWords data{};
    // 42 marks untouched words, so a test can tell a word the import left alone from one it set to
    // zero.
    data.fill(42);
    const auto oldPoints = ParseOldPointTable(points);
    const auto oldCommands = ParseOldCommandTable(commands);
    EXPECT_TRUE(oldPoints && oldCommands);
    // An ASSERT cannot be used in a function that returns a value, so this check keeps a failed
    // parse from being dereferenced.
    if (oldPoints && oldCommands) ApplyOldPointTable(*oldPoints, *oldCommands, data);
    return data;
}

std::int32_t word(const PointTableWords& data, int point, int k) {
    return data[PointWordIndex(point, k)];
}

TEST(OldPointImport, MapsEveryWordOfTheFirst64Points) {
    QStringList points = pointLines();
    setField(points, 10, PosTor, "3");
    setField(points, 10, AbsInc, "1");
    const PointTableWords data = imported(points, commandLines());
    // Point 10 uses velocity entry 0 (100) and acceleration entry 1 (21), waits 10 x 10 = 100 and
    // goes on to point 11. Torque entry 3 is 3000, which becomes 30.
    const std::array<std::int32_t, kWordsPerPoint> expected{1000, 100, 21, 100, 11, 1, -1,
                                                            -1,   -1,  0,  0,   30, -1};
    for (int k = 0; k < kWordsPerPoint; ++k)
        EXPECT_EQ(word(data, 10, k), expected[std::size_t(k)]) << "word " << k;
    // PosTor 0 selects no torque entry; the seven entries are numbered from 1.
    EXPECT_EQ(word(data, 0, kWordTorque), 0);
    EXPECT_EQ(word(data, 64, kWordMove), 42); // points 64 on stay
    EXPECT_EQ(word(data, 255, kWordLoopClear), 42);
}

TEST(OldPointImport, NextStartCodesAndThePoint63Wrap) {
    struct Case {
        int point;
        const char* nextStart;
        std::int32_t next;
    };
    const Case cases[] = {
        {5, "1", 6}, {63, "1", 0},  {5, "2", 1006}, {63, "2", 1000},
        {5, "3", 0}, {5, "0", 256}, {5, "4", 256},  {63, "-1", 256},
    };
    for (const Case& c : cases) {
        QStringList points = pointLines();
        setField(points, c.point, NextStart, c.nextStart);
        EXPECT_EQ(word(imported(points, commandLines()), c.point, kWordNext), c.next)
            << "point " << c.point << " NextStart " << c.nextStart;
    }
}

TEST(OldPointImport, TorqueRoundsHalfEvenAndValuesAreClamped) {
    QStringList commands = commandLines();
    commands[20 + 2] = "15050"; // torque entry 3: 150.5 %
    commands[20 + 3] = "15150"; // entry 4: 151.5 %
    commands[10 + 4] = "12000"; // acceleration time 4
    commands[9] = "5000";       // velocity 9: no speed range applies
    QStringList points = pointLines();
    setField(points, 1, PosTor, "3");
    setField(points, 2, PosTor, "4");
    setField(points, 3, AccConst, "4");
    setField(points, 4, Position, "10000000");
    setField(points, 5, Position, "-10000000");
    setField(points, 6, WaitTime, "70000");
    setField(points, 7, WaitTime, "-5");
    setField(points, 8, Velocity, "9");
    setField(points, 9, Position, " 2.5 ");
    setField(points, 11, Position, "&H10");
    const PointTableWords data = imported(points, commands);
    EXPECT_EQ(word(data, 1, kWordTorque), 150);
    EXPECT_EQ(word(data, 2, kWordTorque), 152);
    EXPECT_EQ(word(data, 3, kWordAccel), 9999);
    EXPECT_EQ(word(data, 4, kWordMove), 9999999);
    EXPECT_EQ(word(data, 5, kWordMove), -9999999);
    EXPECT_EQ(word(data, 6, kWordWait), 9999);
    // A wait above 9999 is cut to 9999, but a small negative one passes unchanged.
    EXPECT_EQ(word(data, 7, kWordWait), -5);
    EXPECT_EQ(word(data, 8, kWordSpeed), 5000);
    EXPECT_EQ(word(data, 9, kWordMove), 2);
    EXPECT_EQ(word(data, 11, kWordMove), 16);
}

TEST(OldPointImport, RefusesBadPointFiles) {
    struct Case {
        int point;
        Field field;
        const char* text;
    };
    const Case cases[] = {
        {0, Velocity, "10"}, {0, Velocity, "-1"},   {63, AccConst, "10"},        {3, PosTor, "8"},
        {3, PosTor, "-1"},   {3, AbsInc, "40000"},  {3, Position, "abc"},        {3, Position, "12abc"},
        {3, WaitTime, ""},   {3, NextStart, "1e9"}, {3, Position, "3000000000"},
    };
    for (const Case& c : cases) {
        QStringList points = pointLines();
        setField(points, c.point, c.field, c.text);
        EXPECT_FALSE(ParseOldPointTable(points))
            << "point " << c.point << " field " << c.field << " \"" << c.text << "\"";
    }
    QStringList shortFile = pointLines();
    shortFile.removeLast();
    EXPECT_FALSE(ParseOldPointTable(shortFile));
}

TEST(OldPointImport, RefusesBadCommandTables) {
    // One bad line in each section: a velocity, an acceleration time and the last torque.
    for (int line : {0, 15, 26}) {
        QStringList commands = commandLines();
        commands[line] = "x";
        EXPECT_FALSE(ParseOldCommandTable(commands)) << line;
    }
    QStringList shortFile = commandLines();
    shortFile.removeLast();
    EXPECT_FALSE(ParseOldCommandTable(shortFile));
}

TEST(OldPointImport, ReadsLinesWithoutTheirEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.tbl");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Zanth-Servo point table data file\r\n1\r\n-2\r\n");
    file.close();
    // The count is an upper limit: a shorter file gives the lines it has, so it is the parsers
    // that refuse a file with too few lines. The final line end adds no empty entry.
    EXPECT_EQ(ReadTextFileLines(path, kOldPointTableLines), QStringList({kOldPointTableHeader, "1", "-2"}));
    EXPECT_EQ(ReadTextFileLines(path, 1), QStringList({kOldPointTableHeader}));
    EXPECT_FALSE(ReadTextFileLines(dir.filePath("missing.tbl"), 1));
}

} // namespace
} // namespace torvex2
