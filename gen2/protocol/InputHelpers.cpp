/*
 * Brings typed numbers into a range given as text, "minimum/maximum". The decimal and hexadecimal
 * variants share the range parser and differ in how they read and write the value.
 */
#include "gen2/protocol/InputHelpers.h"

#include "gen2/protocol/ReplyParsing.h"
#include "platform/NumberText.h"

namespace torvex2 {

namespace {

// The minimum is applied last, so it wins if the ends are reversed.
double Clamp(double value, const RangeEnds& ends) {
    if (value > ends.maximum) value = ends.maximum;
    if (value < ends.minimum) value = ends.minimum;
    return value;
}

} // namespace

RangeEnds ParseRange(QStringView range) {
    const qsizetype slash = range.indexOf(u'/');
    const QStringView low = slash < 0 ? range : range.left(slash);
    // Without a slash both ends come from the same text, so "5" allows only 5.
    const QStringView high = slash < 0 ? range : range.mid(slash + 1);
    return {platform::RoundHalfEven(platform::ParseLeadingNumber(low)),
            platform::RoundHalfEven(platform::ParseLeadingNumber(high))};
}

double ClampToRange(double value, QStringView range) {
    return Clamp(value, ParseRange(range));
}

QString ClampDecimalText(QStringView text, QStringView range) {
    const RangeEnds ends = ParseRange(range);
    const double number = platform::ParseLeadingNumber(text);
    // Rounding serves the comparison only: with "0/100", 100.4 passes and keeps its fraction,
    // while 100.6 becomes 100.
    const double rounded = platform::RoundHalfEven(number);
    if (rounded > ends.maximum) return platform::DecimalText(ends.maximum);
    if (rounded < ends.minimum) return platform::DecimalText(ends.minimum);
    return platform::DecimalText(number);
}

QString ClampHexText(QStringView text, QStringView range) {
    const double clamped = Clamp(double(SignedHexToLong(text)), ParseRange(range));
    return platform::Hex32(platform::SaturateToInt32(clamped));
}

} // namespace torvex2
