/*
 * Reads range texts and clamps typed numbers into them. The comparison uses a rounded copy of the
 * number, while a number inside the range is returned unrounded.
 */
#include "gen2/tools/ClampHelpers.h"

#include "platform/NumberText.h"

#include <cmath>

namespace torvex2 {

namespace {
std::int64_t roundedEnd(QStringView text) {
    // Range ends are short decimal texts from the string table; any size they could hold fits.
    return std::int64_t(platform::RoundHalfEven(platform::ParseLeadingNumber(text)));
}
} // namespace

ValueRange ParseRangeText(const QString& rangeText) {
    const qsizetype slash = rangeText.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        const std::int64_t only = roundedEnd(rangeText);
        return {only, only};
    }
    return {roundedEnd(QStringView(rangeText).left(slash)),
            roundedEnd(QStringView(rangeText).mid(slash + 1))};
}

QString ClampDecimalText(const QString& text, const QString& rangeText) {
    const ValueRange range = ParseRangeText(rangeText);
    const double value = platform::ParseLeadingNumber(text);
    // With the range 1/4500, a typed 4500.5 rounds to 4500 and stays 4500.5, 4501 becomes 4500,
    // and 0.5 rounds to 0 and becomes 1.
    const double rounded = platform::RoundHalfEven(value);
    if (rounded > double(range.maximum)) return platform::DecimalText(range.maximum);
    if (rounded < double(range.minimum)) return platform::DecimalText(range.minimum);
    return platform::DecimalText(value);
}

} // namespace torvex2
