#include "gen1/protocol/HexField.h"

#include <QString>
#include <algorithm>

namespace torvex106 {

bool AllHexDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return HexDigitValue(c) >= 0; });
}

namespace {

struct HexDigits {
    std::uint32_t value = 0;
    int count = 0;
};

// The leading hexadecimal digits of a text of at most 8 characters.
HexDigits LeadingHexDigits(QStringView text) {
    HexDigits digits;
    for (QChar c : text) {
        const int d = HexDigitValue(c);
        if (d < 0) break;
        digits.value = digits.value * 16 + std::uint32_t(d);
        ++digits.count;
    }
    return digits;
}

// A field of at most eight characters padded on the left with zeros to eight: "0000" first gives
// 0 to 65535, otherwise a 32-bit two's-complement number. Read in place: every field of every
// poll comes through here.
std::int32_t ReadEightDigits(QStringView field) {
    const qsizetype headInField = std::max<qsizetype>(0, field.size() - 4); // of the first four
    const QStringView head = field.first(headInField);
    if (std::all_of(head.begin(), head.end(), [](QChar c) { return c == u'0'; }))
        return std::int32_t(LeadingHexDigits(field.sliced(headInField)).value);
    return std::int32_t(LeadingHexDigits(field).value);
}

} // namespace

std::int32_t HexFieldToLong(QStringView field) {
    const qsizetype k = field.size();
    if (k >= 9) return 0;
    if (k >= 5) return ReadEightDigits(field);
    const HexDigits digits = LeadingHexDigits(field);
    return digits.count == 4 ? std::int32_t(std::int16_t(std::uint16_t(digits.value)))
                             : std::int32_t(digits.value);
}

std::int32_t HexFieldToLongUnsigned(QStringView field) {
    return ReadEightDigits(field.size() > 8 ? field.last(8) : field);
}

bool MatchesReplyLayout(QStringView text, QStringView layout) {
    if (text.size() != layout.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (layout[i].unicode()) {
        case u'h':
            if (HexDigitValue(c) < 0) return false;
            break;
        case u'd':
            if (c < u'0' || c > u'9') return false;
            break;
        default:
            // A byte that failed its parity check reads as NUL, which no reply holds.
            if (c == QChar(0)) return false;
            break;
        }
    }
    return true;
}

} // namespace torvex106
