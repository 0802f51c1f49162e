/*
 * Builds reply texts from a test's callbacks, asked once per index in ascending order; numbers go
 * out as fixed-width upper-case hexadecimal, with no STX or ETX around them.
 */
#include "Torvex106Replies.h"

#include "gen1/protocol/ModuleRecords.h"

#include <cstdint>

namespace testing_support {

namespace {
// The cast to 16 unsigned bits turns a negative value into its two's complement, so -2 gives FFFE.
QString Hex4(int value) {
    return QString::number(std::uint16_t(value), 16).toUpper().rightJustified(4, u'0');
}
} // namespace

QString ParametersReplyText(const std::function<std::int32_t(int)>& value) {
    QString text = QStringLiteral("0pa");
    for (int n = 0; n < torvex106::kParameterCount; ++n)
        text += QString::number(std::uint32_t(value(n)), 16).toUpper().rightJustified(8, u'0') + u';';
    return text;
}

QString WaveDataText(const std::function<WaveSample(int)>& sample) {
    QString text = QStringLiteral("0wd");
    for (int i = 0; i < torvex106::WaveMonCapture::kSamples; ++i) {
        const WaveSample s = sample(i);
        text += Hex4(s.velocity) + Hex4(s.torque) + QString::number(s.logic) + QStringLiteral("000");
    }
    return text;
}

} // namespace testing_support
