/*
 * Reads range texts and parameter texts as numbers and limits the values to the range. Each clamp
 * first gets two 64-bit ends from ParseRangeText, then reads its value in its own number base,
 * compares and writes the nearer limit or the value back. The wide ends let a 16-bit or 32-bit
 * value be compared without overflow; narrowing comes last.
 */
#include "gen2/tools/PrmFieldRules.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace torvex2 {

namespace {

std::int64_t roundedEnd(QStringView text) {
    const double value = platform::RoundHalfEven(platform::ParseLeadingNumber(text));
    // Far beyond anything a field holds; keeps the conversion defined for absurd range texts.
    constexpr double kLimit = 9.0e15;
    return std::int64_t(std::clamp(value, -kLimit, kLimit));
}

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

} // namespace

RangeLimits ParseRangeText(QStringView range) {
    const qsizetype slash = range.indexOf(u'/');
    if (slash < 0)
        return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    return {roundedEnd(range.left(slash)), roundedEnd(range.mid(slash + 1))};
}

std::int32_t SignedHexToLong(QStringView text) {
    // The sign is lost here: "-5" gives 5, while "FFFFFFFB" gives -5.
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u' ')) text = text.mid(1);
    qsizetype digits = 0;
    while (digits < text.size() && isHexDigit(text[digits]))
        ++digits;
    QStringView run = text.left(digits);
    if (run.size() > 8) run = run.right(8);
    if (run.isEmpty()) return 0;
    // Up to four digits read unsigned (FFFF is 65535); eight digits are a two's complement value.
    return std::int32_t(run.toUInt(nullptr, 16));
}

std::int16_t ClampToRange(std::int16_t value, QStringView range) {
    const RangeLimits limits = ParseRangeText(range);
    const auto toInt16 = [](std::int64_t v) {
        return std::int16_t(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
    };
    // The minimum is tested last and against the original value, so it wins: 5 with "10/0" first
    // becomes 0, then 10.
    std::int16_t result = value;
    if (value > limits.maximum) result = toInt16(limits.maximum);
    if (value < limits.minimum) result = toInt16(limits.minimum);
    return result;
}

QString ClampDecimalText(QStringView text, QStringView range) {
    const RangeLimits limits = ParseRangeText(range);
    const double value = platform::ParseLeadingNumber(text);
    // Rounding serves the comparison alone. With "0/14", 14.4 rounds to 14 and stays 14.4, while
    // 14.6 rounds to 15 and becomes 14.
    const double rounded = platform::RoundHalfEven(value);
    if (rounded > double(limits.maximum)) return platform::DecimalText(limits.maximum);
    if (rounded < double(limits.minimum)) return platform::DecimalText(limits.minimum);
    return platform::DecimalText(value);
}

QString ClampHexText(QStringView text, QStringView range) {
    const RangeLimits limits = ParseRangeText(range);
    // The ends are decimal although the text is hexadecimal: "1FF" is 511, so "0/255" turns it
    // into "FF".
    std::int64_t value = SignedHexToLong(text);
    if (value > limits.maximum)
        value = limits.maximum;
    else if (value < limits.minimum)
        value = limits.minimum;
    return platform::Hex32(std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)));
}

} // namespace torvex2
