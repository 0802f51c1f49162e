#pragma once

#include <QString>
#include <cstdint>

namespace torvex2 {

// A range written as minimum, "/", maximum ("1/4500"); both ends read as decimal numbers and
// rounded to the nearest integer. A text without "/" is read as a range of one value.
struct ValueRange {
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
};
ValueRange ParseRangeText(const QString& rangeText);

// The clamp of a typed text into a range: the text's leading number is compared, rounded halves
// to even, with the range; above it gives the maximum, below it the minimum, otherwise the number
// as read (a fraction stays). The result carries a leading blank before a non-negative value.
QString ClampDecimalText(const QString& text, const QString& rangeText);

} // namespace torvex2
