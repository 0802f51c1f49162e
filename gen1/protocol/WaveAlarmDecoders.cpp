/*
 * Turns the text of a wave data or alarm reply into numbers. Each decoder first matches the whole
 * frame against a layout string that is built once, and only then reads fields at fixed offsets,
 * so the reads themselves need no length checks.
 */
#include "gen1/protocol/WaveAlarmDecoders.h"

#include "gen1/protocol/HexField.h"

namespace torvex106 {

namespace {
constexpr int kSampleWidth = 12;
// 0-based offsets in the frame text.
constexpr int kFirstSample = 3;
constexpr int kPresentBits = 3;
constexpr int kFirstHistoryDigit = 6;

// The caller must have matched the layout first, as nothing here checks that the character is a
// digit.
int DecimalDigitAt(QStringView frame, qsizetype at) {
    return frame[at].unicode() - u'0';
}
} // namespace

std::optional<WaveDataReply> DecodeWaveData(QStringView frame) {
    static const QString layout =
        kReplyHeadLayout.toString() + QStringLiteral("hhhhhhhhd...").repeated(WaveMonCapture::kSamples);
    if (!MatchesReplyLayout(frame, layout)) return std::nullopt;
    WaveDataReply reply;
    for (int i = 0; i < WaveMonCapture::kSamples; ++i) {
        // Sample 1 starts at 3 + 12 = 15: velocity at 15, torque at 19, the logic digit at 23.
        const int s = kFirstSample + kSampleWidth * i;
        // Four hexadecimal digits read as a signed 16-bit value.
        reply.samples[i][0] = std::int16_t(HexFieldToLong(frame.mid(s, 4)));
        reply.samples[i][1] = std::int16_t(HexFieldToLong(frame.mid(s + 4, 4)));
        reply.logic[i] = std::int16_t(DecimalDigitAt(frame, s + 8));
    }
    return reply;
}

std::optional<AlarmDataReply> DecodeAlarmData(QStringView frame) {
    static const QString layout =
        kReplyHeadLayout.toString() + QStringLiteral("hh") + QStringLiteral(".d").repeated(8);
    if (!MatchesReplyLayout(frame, layout)) return std::nullopt;
    AlarmDataReply reply;
    reply.presentBits = HexFieldToLong(frame.mid(kPresentBits, 2));
    // A separator precedes each digit, so the digits lie two apart, at offsets 6, 8 and so on up
    // to 20.
    for (int i = 0; i < 8; ++i)
        reply.history[std::size_t(i)] = DecimalDigitAt(frame, kFirstHistoryDigit + 2 * i);
    return reply;
}

} // namespace torvex106
