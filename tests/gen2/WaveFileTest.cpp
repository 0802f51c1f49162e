// The wave file's layout, byte for byte, its reading with the older scale codes, the checks that
// refuse a file whole, and the CSV export's content.
#include "gen2/protocol/WaveFile.h"

#include <QList>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using namespace torvex2;

// Words are signed, 16 bits wide and little-endian, and word w starts at byte 2 * w. Nothing
// checks the bounds, so a test must be sure of the size before it reads a word.
std::int16_t Word(const QByteArray& bytes, int w) {
    return qFromLittleEndian<std::int16_t>(bytes.constData() + 2 * w);
}

void SetWord(QByteArray& bytes, int w, std::int16_t value) {
    qToLittleEndian(value, bytes.data() + 2 * w);
}

// Trace 1 is the one a file holds. CH1 falls while CH2 rises from 1000, so swapped channels or
// shifted samples show at once: sample 7 has status 7, CH1 -7 and CH2 1007.
WaveCapture SampleCapture() {
    WaveCapture wave;
    for (int s = 0; s < 256; ++s) {
        wave.StatusSamples[1][std::size_t(s)] = std::int16_t(s);
        wave.WaveSamples[1][std::size_t(s)] = {std::int16_t(-s), std::int16_t(1000 + s)};
    }
    wave.WaveSamples[0][0] = {111, 222}; // the capture being received is not saved
    wave.StatusSamples[1][255] = -1;
    wave.TrgPosition = 21;
    // A channel's scale is kept as 10 plus its list entry, so 17 and 14 stand for entries 7 and 4;
    // the time scale, 3, is the bare entry.
    wave.ScaleCode = {17, 14, 3};
    wave.ZeroPos = {-15, 6};
    wave.SourceCode = {14, 12};
    return wave;
}

// The 1576 bytes are 788 words: 256 samples of three words (0 to 767), eleven settings (768 to
// 778) and nine zero words (779 to 787).
TEST(WaveFileTest, LayoutWordByWord) {
    const QByteArray bytes = EncodeWaveFile(SampleCapture(), 2, 3, 10);
    ASSERT_EQ(bytes.size(), 1576);
    EXPECT_EQ(bytes.left(6), QByteArray("\x00\x00\xE8\x03\x00\x00", 6)) << "status, CH2, CH1 of sample 0";
    EXPECT_EQ(Word(bytes, 3 * 7), 7);
    EXPECT_EQ(Word(bytes, 3 * 7 + 1), 1007);
    EXPECT_EQ(Word(bytes, 3 * 7 + 2), -7);
    // Sample 255 starts at word 3 * 255 = 765 and holds status -1, CH2 1255 (0x04E7) and CH1 -255
    // (0xFF01).
    EXPECT_EQ(bytes.mid(2 * 765, 6), QByteArray("\xFF\xFF\xE7\x04\x01\xFF", 6));
    const std::int16_t settings[] = {2, 3, 21, 3, 17, 14, -15, 6, 10, 14, 12};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Word(bytes, 768 + i), settings[i]) << "word " << 768 + i;
    EXPECT_EQ(bytes.mid(2 * 779), QByteArray(18, '\0'));
}

TEST(WaveFileTest, ReadsBackWhatItWrote) {
    const auto content = DecodeWaveFile(EncodeWaveFile(SampleCapture(), 2, 3, 10));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->status[255], -1);
    EXPECT_EQ(content->channel[0][9], -9);
    EXPECT_EQ(content->channel[1][9], 1009);
    const WaveSelections& sel = content->selections;
    EXPECT_EQ(sel.triggerSource, 2);
    EXPECT_EQ(sel.edge, 3);
    EXPECT_EQ(sel.trgPosition, 21);
    EXPECT_EQ(sel.timeScale, 3);
    EXPECT_EQ(sel.scale, (std::array<int, 2>{7, 4}));
    EXPECT_EQ(sel.zeroPos, (std::array<int, 2>{-15, 6}));
    EXPECT_EQ(sel.status, 10);
    EXPECT_EQ(sel.source, (std::array<int, 2>{4, 2}));
}

// The older codes depend on the channel and run backwards: 0, 1, 2, 3 become entries 7, 6, 5, 4 on
// CH1 but 4, 3, 2, 1 on CH2. CH2 keeps this order on an eight-entry list too, so code 0 there is
// entry 4.
TEST(WaveFileTest, OlderScaleCodesAndUnknownSourcesMapToEntries) {
    const struct {
        std::int16_t ch1Scale, ch2Scale, ch1Source, ch2Source;
        int ch1Entry, ch2Entry, ch1Kind, ch2Kind;
    } cases[] = {
        {3, 0, 10, 13, 4, 4, 0, 3}, // "250" on CH1; "200" on a five-entry CH2
        {3, 0, 10, 10, 4, 4, 0, 0}, // "250" on an eight-entry CH2
        {0, 3, 10, 13, 7, 1, 0, 3},
        {4, 2, 0, 0, 2, 2, 0, 3}, // unknown data kinds: CH1 speed, CH2 effective torque
        {2, 1, 99, 9, 5, 3, 0, 3},
        {1, 99, 11, 14, 6, 0, 1, 4}, // an unknown scale code selects the first entry
        {-1, 18, 10, 13, 0, 0, 0, 3},
    };
    for (const auto& c : cases) {
        QByteArray bytes = EncodeWaveFile(WaveCapture{}, 0, 0, 0);
        SetWord(bytes, 772, c.ch1Scale);
        SetWord(bytes, 773, c.ch2Scale);
        SetWord(bytes, 777, c.ch1Source);
        SetWord(bytes, 778, c.ch2Source);
        const auto content = DecodeWaveFile(bytes);
        ASSERT_TRUE(content) << c.ch1Scale << " " << c.ch2Scale;
        EXPECT_EQ(content->selections.scale, (std::array<int, 2>{c.ch1Entry, c.ch2Entry})) << c.ch1Scale;
        EXPECT_EQ(content->selections.source, (std::array<int, 2>{c.ch1Kind, c.ch2Kind})) << c.ch1Scale;
    }
}

// A code of the form 10 plus entry is refused when the entry lies past the list of the recorded
// kind. A code outside both forms, such as 99, selects the first entry instead.
TEST(WaveFileTest, AFileIsRefusedWholeForItsSizeOrAnySettingItsListCannotTake) {
    const QByteArray good = EncodeWaveFile(WaveCapture{}, 0, 0, 0);
    EXPECT_FALSE(DecodeWaveFile(good.left(1575)));
    EXPECT_FALSE(DecodeWaveFile(good + '\0'));
    EXPECT_FALSE(DecodeWaveFile({}));
    const struct {
        int word;
        std::int16_t value;
    } refused[] = {
        {768, 4},  {768, -1}, {769, 4},  {771, 4},
        {771, -1}, {776, 11}, {776, -1}, {772, 15}, // "1000" on CH1 while it records a torque (five entries)
        {773, 17},                                  // CH2 records the effective torque
    };
    for (const auto& r : refused) {
        QByteArray bytes = good;
        // The source decides how long the scale list is. With 13 CH1 has five entries, so scale
        // code 15, entry 5, no longer fits.
        SetWord(bytes, 777, 13); // CH1 on a torque too
        SetWord(bytes, r.word, r.value);
        EXPECT_FALSE(DecodeWaveFile(bytes)) << "word " << r.word << " = " << r.value;
    }
    // Positions have no list: the monitor clamps them when it shows them.
    QByteArray farOut = good;
    SetWord(farOut, 770, 99);
    SetWord(farOut, 774, -40);
    ASSERT_TRUE(DecodeWaveFile(farOut));
    EXPECT_EQ(DecodeWaveFile(farOut)->selections.trgPosition, 99);
}

// Lines end in CR LF, so splitting at the line feed leaves the "\r" on each line and an empty
// piece at the end: header, 256 samples and that piece make 258. Sample s is on line s + 1.
TEST(WaveFileTest, CsvHasAHeaderAndOneLinePerSample) {
    const QByteArray csv = WaveCsvContent(SampleCapture());
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 258);
    EXPECT_EQ(lines[0], "time,ch1,ch2\r");
    EXPECT_EQ(lines[1], "0,1000,0\r");
    EXPECT_EQ(lines[3], "-2,1002,2\r");
    EXPECT_EQ(lines[256], "-255,1255,-1\r");
    EXPECT_EQ(lines[257], "");
}

} // namespace
