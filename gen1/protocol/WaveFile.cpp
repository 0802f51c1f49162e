/*
 * Writes a waveform capture and its monitor settings as comma-separated text lines, and reads such
 * text back. The parse helpers throw a private exception at the first bad field; ReadWaveFile
 * catches it and returns a failure value, so a half-filled result never gets out. Both directions
 * rely on the same line order and field positions, so a change to one needs the matching change in
 * the other.
 */
#include "gen1/protocol/WaveFile.h"

#include "platform/NumberText.h"

#include <QStringList>

namespace torvex106 {

namespace {

constexpr int kHeaderLines = 5;
// The number of entries of each list that the file names by index.
constexpr int kTrigCount = 4, kLgcSelCount = 3, kEdgeCount = 4, kVelScaleCount = 8, kTqScaleCount = 5,
              kTimeScaleCount = 6;

class Malformed {};

QByteArray Line(const QString& text) {
    return text.toLatin1() + "\r\n";
}

QString Joined(std::initializer_list<int> values) {
    QStringList parts;
    for (int value : values)
        parts << QString::number(value);
    return parts.join(QLatin1Char(','));
}

// A whole number as the file holds it: a decimal number with optional blanks, rounded; a value
// beyond 16 bits does not convert.
std::int16_t Integer16(const QString& text) {
    if (!platform::IsNumeric(text)) throw Malformed();
    const auto value = platform::ToInt16(platform::ParseLeadingNumber(text));
    if (!value) throw Malformed();
    return *value;
}

// The one-digit list index at a 1-based position of a line.
int IndexAt(const QString& line, int position, int count) {
    const QString digit = line.mid(position - 1, 1);
    const int index = Integer16(digit);
    if (index < 0 || index >= count) throw Malformed();
    return index;
}

// "index,number": the list index at position 1, the number from position 3 on.
std::pair<int, int> IndexAndNumber(const QString& line, int count) {
    // The index is a single digit, so the number starts at 0-based offset 2: "3,50" gives 3 and
    // 50.
    return {IndexAt(line, 1, count), Integer16(line.mid(2))};
}

// "velocity,torque,logic".
void ParseWaveLine(const QString& line, std::array<std::int16_t, 2>& sample, std::int16_t& logic) {
    const qsizetype p1 = line.indexOf(QLatin1Char(','));
    // Without a first comma the second search is skipped, so the one test of p2 covers either
    // comma missing.
    const qsizetype p2 = p1 < 0 ? -1 : line.indexOf(QLatin1Char(','), p1 + 1);
    if (p2 < 0) throw Malformed();
    sample[0] = Integer16(line.left(p1));
    sample[1] = Integer16(line.mid(p1 + 1, p2 - p1 - 1));
    logic = Integer16(line.mid(p2 + 1));
}

} // namespace

QByteArray WriteWaveFile(const WaveFileSettings& s, const WaveMonCapture& wave) {
    QByteArray bytes;
    bytes += Line(kWaveFileIdentification);
    bytes += Line(Joined({s.Trig, s.LgcSel, s.Edge, s.Wave}));
    bytes += Line(Joined({s.VelScale, s.VelZero}));
    bytes += Line(Joined({s.TqScale, s.TqZero}));
    bytes += Line(Joined({s.TimeScale, s.TrigPercent}));
    // Buffer 1 must come first: ReadWaveFile takes the samples that directly follow the five
    // header lines.
    for (int buffer : {1, 2})
        for (int i = 0; i < WaveMonCapture::kSamples; ++i)
            bytes += Line(Joined(
                {wave.WaveData[buffer][i][0], wave.WaveData[buffer][i][1], wave.LogicData[buffer][i]}));
    return bytes;
}

std::variant<WaveFileContents, WaveFileFailure> ReadWaveFile(const QByteArray& bytes) {
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // Splitting gives at least one entry even for empty input, so front() is valid. This test
    // precedes the size check so that a short foreign file is reported as NotAWaveFile.
    if (lines.front() != kWaveFileIdentification) return WaveFileFailure::NotAWaveFile;
    // Only 5 + 250 = 255 lines are required, so a file without the second buffer still reads.
    if (lines.size() < kHeaderLines + WaveMonCapture::kSamples) return WaveFileFailure::Malformed;
    try {
        WaveFileContents contents;
        WaveFileSettings& s = contents.settings;
        // Positions 1, 3 and 5 skip the commas: "2,1,0,1" gives 2, 1 and 0, while Wave keeps its
        // default.
        s.Trig = IndexAt(lines[1], 1, kTrigCount);
        s.LgcSel = IndexAt(lines[1], 3, kLgcSelCount);
        s.Edge = IndexAt(lines[1], 5, kEdgeCount);
        std::tie(s.VelScale, s.VelZero) = IndexAndNumber(lines[2], kVelScaleCount);
        std::tie(s.TqScale, s.TqZero) = IndexAndNumber(lines[3], kTqScaleCount);
        std::tie(s.TimeScale, s.TrigPercent) = IndexAndNumber(lines[4], kTimeScaleCount);
        for (int i = 0; i < WaveMonCapture::kSamples; ++i)
            ParseWaveLine(lines[kHeaderLines + i], contents.samples[i], contents.logic[i]);
        return contents;
    } catch (const Malformed&) {
        return WaveFileFailure::Malformed;
    }
}

} // namespace torvex106
