/*
 * Checks how the port settings travel between PortSettings and a text file of six lines: port,
 * off-line flag, baud index, axis index, RS-232C mode and RTS time. Loading fills the caller's
 * settings line by line and returns whether all six lines could be used; after a bad line the
 * remaining fields have their start values. Saving returns whether the file was written. Each test
 * works on its own temporary folder, so no test sees another's file.
 */
#include "gen2/protocol/CommSettingsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torvex2;

namespace {

class CommSettingsFileTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("cp.dat")); }
    // ASSERT_TRUE returns from this helper only, not from the calling test. The file is flushed
    // and closed when `file` goes out of scope, so it can be loaded right afterwards.
    void write(const QByteArray& bytes) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(CommSettingsFileTest, WritesSixLinesWithBlanksAroundNumbers) {
    PortSettings settings;
    settings.PortNumber = 3;
    settings.OffLine = 1;
    settings.BaudIndex = 4;
    settings.AxisIndex = 15;
    settings.Rs232cMode = true;
    settings.RtsTime = 150;
    ASSERT_TRUE(SaveCommSettings(path(), settings));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Numbers have a blank on both sides, the mode is a bare word, and the last line is ended too.
    EXPECT_EQ(file.readAll(), QByteArray(" 3 \r\n 1 \r\n 4 \r\n 15 \r\nTrue\r\n 150 \r\n"));

    PortSettings read;
    EXPECT_TRUE(LoadCommSettings(path(), read));
    EXPECT_EQ(read.PortNumber, 3);
    EXPECT_EQ(read.OffLine, 1);
    EXPECT_EQ(read.BaudIndex, 4);
    EXPECT_EQ(read.AxisIndex, 15);
    EXPECT_TRUE(read.Rs232cMode);
    EXPECT_EQ(read.RtsTime, 150);
    EXPECT_EQ(read.SavedComPort, 1) << "the last good pair is the start pair until a port opens";
}

// An axis index of 16 ends the reading, so the mode behind it stays false although the file says
// True. An RTS time of 0 or -7 does not make the file incomplete: it becomes 20, whereas a time
// that was never reached stays 0.
TEST_F(CommSettingsFileTest, ReaderTolerance) {
    const struct {
        QByteArray file;
        bool complete;
        int port, offLine, baud, axis;
        bool rs232c;
        int rts;
    } cases[] = {
        {"2\r\n0\r\n1\r\n3\r\nFalse\r\n0\r\n", true, 2, 0, 1, 3, false, 20},
        {" 2 \n 0 \n 1 \n 3 \nTrue\n 150 \n", true, 2, 0, 1, 3, true, 150},
        {" 5 \r\n 1 \r\n 2 \r\n 4 \r\n", false, 5, 1, 2, 4, false, 0},
        {" 5 \r\n x \r\n 2 \r\n", false, 5, 0, 0, 0, false, 0},
        {" 5 \r\n 0 \r\n 2 \r\n 16 \r\nTrue\r\n 20 \r\n", false, 5, 0, 2, 0, false, 0},
        {" 5 \r\n 0 \r\n 2 \r\n 1 \r\nMaybe\r\n 20 \r\n", false, 5, 0, 2, 1, false, 0},
        {" 5 \r\n 0 \r\n 2 \r\n 1 \r\nTrue\r\n -7 \r\n", true, 5, 0, 2, 1, true, 20},
        {"", false, 1, 0, 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        write(c.file);
        // Fresh settings for each case, so nothing is carried over from the file before.
        PortSettings s;
        EXPECT_EQ(LoadCommSettings(path(), s), c.complete) << c.file.constData();
        EXPECT_EQ(s.PortNumber, c.port) << c.file.constData();
        EXPECT_EQ(s.OffLine, c.offLine) << c.file.constData();
        EXPECT_EQ(s.BaudIndex, c.baud) << c.file.constData();
        EXPECT_EQ(s.AxisIndex, c.axis) << c.file.constData();
        EXPECT_EQ(s.Rs232cMode, c.rs232c) << c.file.constData();
        EXPECT_EQ(s.RtsTime, c.rts) << c.file.constData();
    }
}

TEST_F(CommSettingsFileTest, MissingFileGivesTheStartValues) {
    PortSettings s;
    // Values other than the start values, to show that a failed load resets them instead of
    // leaving them.
    s.PortNumber = 7;
    s.OffLine = 1;
    EXPECT_FALSE(LoadCommSettings(path(), s));
    EXPECT_EQ(s.PortNumber, 1);
    EXPECT_EQ(s.OffLine, 0);
    EXPECT_FALSE(s.Rs232cMode);
}

TEST_F(CommSettingsFileTest, AFailedSaveKeepsTheOldFile) {
    write("old");
    PortSettings s;
    // A folder that does not exist cannot take the new file; nothing is touched.
    EXPECT_FALSE(SaveCommSettings(dir.filePath(QStringLiteral("missing/cp.dat")), s));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old");
}

TEST_F(CommSettingsFileTest, AnEndlessFileIsReadOnlyAsFarAsSixLinesCanReach) {
    // A settings file that never ends (here a link to an endless device) must not hold up the
    // start; what it holds cannot be settings.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path()));
    PortSettings s;
    EXPECT_FALSE(LoadCommSettings(path(), s));
    EXPECT_EQ(s.PortNumber, 1);

    // This removes the link, not the device; otherwise write() would open the device through it.
    QFile::remove(path());
    // A megabyte behind the sixth line. The same settings object is used again, since loading sets
    // its fields anew.
    write(" 2 \r\n 0 \r\n 1 \r\n 3 \r\nTrue\r\n 150 \r\n" + QByteArray(1 << 20, 'x'));
    EXPECT_TRUE(LoadCommSettings(path(), s)) << "what follows the six lines does not matter";
    EXPECT_EQ(s.RtsTime, 150);
}
