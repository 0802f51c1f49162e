/*
 * Turns the current capture and the monitor's selections into a fixed-size file image and back,
 * and writes the capture as CSV text. Encoding collects native words first and converts them to
 * little-endian at the end. Decoding checks the size, translates stored codes into list entries
 * and tests those against the list lengths before it returns anything. The directions are not
 * symmetric: scale and source go out as codes and come back as list entries. Both use the same
 * word positions, so moving one changes the file format.
 */
#include "gen2/protocol/WaveFile.h"

#include <QtEndian>

namespace torvex2 {

namespace {

constexpr int kWords = kWaveFileSize / 2;
constexpr int kSampleWords = 3 * WaveCapture::kUsedSamples;

enum SettingWord {
    // CH1 and CH2 must stay adjacent for scale and source, since decoding reaches them as the CH1
    // word plus the channel number.
    kTriggerWord = kSampleWords, // the settings follow the three traces
    kEdgeWord,
    kPositionWord,
    kTimeScaleWord,
    kCh1ScaleWord,
    kCh2ScaleWord,
    kCh1ZeroWord,
    kCh2ZeroWord,
    kStatusWord,
    kCh1SourceWord,
    kCh2SourceWord,
};

constexpr int kTriggerEntries = 4;
constexpr int kEdgeEntries = 4;
constexpr int kTimeScaleEntries = 4;
constexpr int kStatusEntries = 11;
constexpr int kSourceEntries = 5;
constexpr int kFirstCode = 10;

// A data kind code 10 to 14 selects its entry; anything else the channel's start entry.
int SourceEntry(int code, int channel) {
    if (code >= kFirstCode && code < kFirstCode + kSourceEntries) return code - kFirstCode;
    return channel == 0 ? 0 : 3;
}

// Scale codes 10 to 17 select their entry. Older files stored CH1 as 0-4 and CH2 as 0-3, counting
// from the coarsest scale; any other code selects the first entry.
int ScaleEntry(int code, int channel) {
    // The old codes 0 to 4 cannot be confused with 10 to 17, so no version mark is needed. For
    // example, old CH1 code 4 gives entry 2 and old CH2 code 0 gives entry 4.
    static constexpr std::array<int, 5> kOldCh1{7, 6, 5, 4, 2};
    static constexpr std::array<int, 4> kOldCh2{4, 3, 2, 1};
    if (code >= kFirstCode && code <= kFirstCode + 7) return code - kFirstCode;
    if (channel == 0 && code >= 0 && code < int(kOldCh1.size())) return kOldCh1[std::size_t(code)];
    if (channel == 1 && code >= 0 && code < int(kOldCh2.size())) return kOldCh2[std::size_t(code)];
    return 0;
}

bool InList(int index, int entries) {
    return index >= 0 && index < entries;
}

} // namespace

int ScaleEntryCount(int kind) {
    // The kind is the entry that SourceEntry returns, not the stored code 10 to 14.
    return kind == 2 || kind == 3 ? 5 : 8;
}

QByteArray EncodeWaveFile(const WaveCapture& wave, int triggerSource, int edge, int status) {
    // Zero-initialised, so the words after the last setting are written as zeros.
    std::array<std::int16_t, kWords> words{};
    for (int s = 0; s < WaveCapture::kUsedSamples; ++s) {
        const auto i = std::size_t(s);
        words[3 * i] = wave.StatusSamples[1][i];
        words[3 * i + 1] = wave.WaveSamples[1][i][1];
        words[3 * i + 2] = wave.WaveSamples[1][i][0];
    }
    // Keeps only the low 16 bits of a value.
    const auto set = [&words](int word, int value) { words[std::size_t(word)] = std::int16_t(value); };
    set(kTriggerWord, triggerSource);
    set(kEdgeWord, edge);
    set(kPositionWord, wave.TrgPosition);
    set(kTimeScaleWord, wave.ScaleCode[2]);
    set(kCh1ScaleWord, wave.ScaleCode[0]);
    set(kCh2ScaleWord, wave.ScaleCode[1]);
    set(kCh1ZeroWord, wave.ZeroPos[0]);
    set(kCh2ZeroWord, wave.ZeroPos[1]);
    set(kStatusWord, status);
    set(kCh1SourceWord, wave.SourceCode[0]);
    set(kCh2SourceWord, wave.SourceCode[1]);
    QByteArray bytes(kWaveFileSize, '\0');
    for (int w = 0; w < kWords; ++w)
        qToLittleEndian(words[std::size_t(w)], bytes.data() + 2 * w);
    return bytes;
}

std::optional<WaveFileContent> DecodeWaveFile(const QByteArray& bytes) {
    // The word reader below does no bounds check and relies on this exact size.
    if (bytes.size() != kWaveFileSize) return std::nullopt;
    const auto word = [&bytes](int w) -> int {
        return qFromLittleEndian<std::int16_t>(bytes.constData() + 2 * w);
    };
    WaveFileContent content;
    for (int s = 0; s < WaveCapture::kUsedSamples; ++s) {
        const auto i = std::size_t(s);
        content.status[i] = std::int16_t(word(3 * s));
        content.channel[1][i] = std::int16_t(word(3 * s + 1));
        content.channel[0][i] = std::int16_t(word(3 * s + 2));
    }
    WaveSelections& sel = content.selections;
    sel.triggerSource = word(kTriggerWord);
    sel.edge = word(kEdgeWord);
    sel.trgPosition = word(kPositionWord);
    sel.timeScale = word(kTimeScaleWord);
    sel.zeroPos = {word(kCh1ZeroWord), word(kCh2ZeroWord)};
    sel.status = word(kStatusWord);
    for (int ch = 0; ch < 2; ++ch) {
        const auto c = std::size_t(ch);
        sel.source[c] = SourceEntry(word(kCh1SourceWord + ch), ch);
        sel.scale[c] = ScaleEntry(word(kCh1ScaleWord + ch), ch);
        // The source must be decoded first because it sets the length of the scale list. Source
        // code 12 gives entry 2 with five scales, so scale code 15, entry 5, rejects the file.
        if (!InList(sel.scale[c], ScaleEntryCount(sel.source[c]))) return std::nullopt;
    }
    // The trigger and zero positions have no list and are passed on as read.
    if (!InList(sel.triggerSource, kTriggerEntries) || !InList(sel.edge, kEdgeEntries) ||
        !InList(sel.timeScale, kTimeScaleEntries) || !InList(sel.status, kStatusEntries))
        return std::nullopt;
    return content;
}

QByteArray WaveCsvContent(const WaveCapture& wave) {
    QByteArray csv = "time,ch1,ch2\r\n";
    // The numbers are the raw sample words, with no scale or zero position applied.
    for (int s = 0; s < WaveCapture::kUsedSamples; ++s) {
        const auto i = std::size_t(s);
        csv += QByteArray::number(wave.WaveSamples[1][i][0]) + ',' +
               QByteArray::number(wave.WaveSamples[1][i][1]) + ',' +
               QByteArray::number(wave.StatusSamples[1][i]) + "\r\n";
    }
    return csv;
}

} // namespace torvex2
