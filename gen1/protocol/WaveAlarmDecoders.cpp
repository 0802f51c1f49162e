#include "gen1/protocol/WaveAlarmDecoders.h"

#include "gen1/protocol/HexField.h"

namespace torvex106 {

namespace {
constexpr int kSampleWidth = 12;
// 0-based offsets in the frame text.
constexpr int kFirstSample = 3;
constexpr int kPresentBits = 3;
constexpr int kFirstHistoryDigit = 6;

std::optional<int> DecimalDigitAt(const QString& frame, qsizetype at) {
    if (at >= frame.size() || !frame[at].isDigit() || frame[at].unicode() > u'9') return std::nullopt;
    return frame[at].unicode() - u'0';
}
} // namespace

std::optional<WaveDataReply> DecodeWaveData(const QString& frame) {
    if (frame.size() < kWaveDataTextLength - 3) return std::nullopt;
    WaveDataReply reply;
    const QStringView text(frame);
    for (int i = 0; i < WaveMonCapture::kSamples; ++i) {
        const int s = kFirstSample + kSampleWidth * i;
        const auto logic = DecimalDigitAt(frame, s + 8);
        if (!logic) return std::nullopt;
        // Four hexadecimal digits read as a signed 16-bit value.
        reply.samples[i][0] = std::int16_t(HexFieldToLong(text.mid(s, 4)));
        reply.samples[i][1] = std::int16_t(HexFieldToLong(text.mid(s + 4, 4)));
        reply.logic[i] = std::int16_t(*logic);
    }
    return reply;
}

AlarmDataReply DecodeAlarmData(const QString& frame) {
    AlarmDataReply reply;
    reply.presentBits = HexFieldToLong(QStringView(frame).mid(kPresentBits, 2));
    for (int i = 0; i < 8; ++i) {
        const auto digit = DecimalDigitAt(frame, kFirstHistoryDigit + 2 * i);
        if (!digit) break;
        reply.history[i] = *digit;
        reply.historyRead = i + 1;
    }
    return reply;
}

} // namespace torvex106
