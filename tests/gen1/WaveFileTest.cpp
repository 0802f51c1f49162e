// The wave file: its 505 lines as written, and what a read takes or refuses.
#include "gen1/protocol/WaveFile.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace torvex106;

namespace {

// Checks the wave file's writer and reader against each other and against fixed lines.
// WriteWaveFile turns settings and both captures into bytes, and ReadWaveFile gives back either
// the contents or a failure that tells a foreign file from a damaged one. The sample capture gives
// the two buffers different values, so a swapped column or buffer shows. The tests for bad files
// start from a good one and change one thing, so the failure can come from nothing else.
WaveMonCapture SampleCapture() {
    WaveMonCapture wave;
    for (int i = 0; i < WaveMonCapture::kSamples; ++i) {
        wave.WaveData[1][i] = {std::int16_t(i * 10 - 1000), std::int16_t(-i)};
        wave.LogicData[1][i] = std::int16_t(i % 2);
        wave.WaveData[2][i] = {std::int16_t(i), std::int16_t(2 * i)};
        wave.LogicData[2][i] = 1;
    }
    return wave;
}

// In file order: trigger, logic selection, edge and wave choice, then scale and zero for velocity
// and for torque, then time scale and trigger percentage. The wave choice is 1 so that its reset
// to 0 on reading can be seen.
const WaveFileSettings kSettings{1, 2, 3, 1, 4, 35, 2, 60, 5, 52};

// Splitting text that ends with CR LF leaves one empty piece at the end, so 505 lines give 506
// pieces. That last piece is checked and then removed.
QStringList Lines(const QByteArray& bytes) {
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.back(), "") << "every line ends with CR LF";
    lines.removeLast();
    return lines;
}

} // namespace

TEST(WaveFileTest, WritesTheIdentificationTheChoicesAndBothCaptures) {
    const QStringList lines = Lines(WriteWaveFile(kSettings, SampleCapture()));
    ASSERT_EQ(lines.size(), 505);
    EXPECT_EQ(lines[0], "Zanth-Servo Wave Data File");
    EXPECT_EQ(lines[1], "1,2,3,1");
    EXPECT_EQ(lines[2], "4,35");
    EXPECT_EQ(lines[3], "2,60");
    EXPECT_EQ(lines[4], "5,52");
    EXPECT_EQ(lines[5], "-1000,0,0");
    EXPECT_EQ(lines[6], "-990,-1,1");
    EXPECT_EQ(lines[254], "1490,-249,1");
    EXPECT_EQ(lines[255], "0,0,1");
    EXPECT_EQ(lines[504], "249,498,1");
}

TEST(WaveFileTest, ReadsBackWhatItWroteAndWritesItAgainByteForByte) {
    const WaveMonCapture wave = SampleCapture();
    const QByteArray bytes = WriteWaveFile(kSettings, wave);
    const auto read = ReadWaveFile(bytes);
    ASSERT_TRUE(std::holds_alternative<WaveFileContents>(read));
    const WaveFileContents& contents = std::get<WaveFileContents>(read);
    WaveFileSettings expected = kSettings;
    expected.Wave = 0; // the display choice is not taken from the file
    EXPECT_EQ(contents.settings, expected);
    EXPECT_EQ(contents.samples, wave.WaveData[1]);
    EXPECT_EQ(contents.logic, wave.LogicData[1]);
    // The previous capture comes from the original, since the reader gives back just the current
    // one.
    WaveMonCapture again = wave;
    again.WaveData[1] = contents.samples;
    again.LogicData[1] = contents.logic;
    EXPECT_EQ(WriteWaveFile(kSettings, again), bytes);
}

TEST(WaveFileTest, AcceptsLineFeedsAloneAndLevelsBeyondTheTypedLimits) {
    QByteArray bytes = WriteWaveFile(kSettings, SampleCapture());
    bytes.replace("\r\n", "\n");
    // Must come after the line ends are changed, because the search text has bare line feeds.
    // Typed levels stop at 100, but the reader leaves 150 as it stands.
    bytes.replace("\n4,35\n", "\n4,150\n");
    const auto read = ReadWaveFile(bytes);
    ASSERT_TRUE(std::holds_alternative<WaveFileContents>(read));
    EXPECT_EQ(std::get<WaveFileContents>(read).settings.VelZero, 150);
}

// The first line has to match exactly: other letter case or a trailing space is already refused.
// If a read succeeded, std::get would throw and the test would fail that way.
TEST(WaveFileTest, RefusesAFileThatIsNotAWaveFile) {
    for (const char* text :
         {"", "zanth-servo wave data file\r\n", "Zanth-Servo Wave Data File \r\n", "\xff\xfe"})
        EXPECT_EQ(std::get<WaveFileFailure>(ReadWaveFile(text)), WaveFileFailure::NotAWaveFile) << text;
}

TEST(WaveFileTest, RefusesAFileThatFailsPartWay) {
    const QByteArray good = WriteWaveFile(kSettings, SampleCapture());
    // The index counts from 0, so 100 falls among the current samples, which start at 5. Joining
    // puts no line end after the last line, so it is added again.
    const auto withLine = [&](int index, const QString& line) {
        QStringList lines = Lines(good);
        lines[index] = line;
        return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Covers files cut short, lines with too few fields, text that is no number and values out of
    // range. 40000 is above 32767, and edge 4 and time scale 6 lie just past the highest accepted
    // index.
    const Case cases[]{
        {"ends after the choices", good.left(good.indexOf("-1000,0,0"))},
        {"ends before the last current sample", good.left(good.indexOf("1490,-249,1"))},
        {"a data line without commas", withLine(100, "12")},
        {"a data line with one comma", withLine(100, "12,3")},
        {"a value that is not a number", withLine(100, "12,x,1")},
        {"a value beyond 16 bits", withLine(100, "40000,0,0")},
        {"an index outside its list", withLine(1, "4,0,0,0")},
        {"an edge outside its list", withLine(1, "0,0,4,0")},
        {"a velocity scale outside its list", withLine(2, "8,50")},
        {"a choices line cut short", withLine(1, "0,0")},
        {"a zero level that is not a number", withLine(3, "1,abc")},
        {"a time scale outside its list", withLine(4, "6,50")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::get<WaveFileFailure>(ReadWaveFile(c.bytes)), WaveFileFailure::Malformed) << c.what;
}

TEST(WaveFileTest, ThePreviousCaptureInTheFileIsNotRead) {
    const QByteArray good = WriteWaveFile(kSettings, SampleCapture());
    // The search starts at the last current sample, so the cut falls at the first line of the
    // previous capture. The 255 lines that remain are enough for a read.
    const QByteArray currentOnly = good.left(good.indexOf("0,0,1\r\n", good.indexOf("1490,-249,1")));
    EXPECT_TRUE(std::holds_alternative<WaveFileContents>(ReadWaveFile(currentOnly)));
}
