#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace torvex2 {

// Input and conversion helpers for the editors' fields. A range is a text "minimum/maximum" with
// decimal ends, for example "0/14" or "-99999999/99999999".

struct RangeLimits {
    std::int64_t minimum;
    std::int64_t maximum;
};
// Both ends read as decimal numbers and rounded (halves to even). A text without "/" limits
// nothing: the callers always pass a slash, and a mistyped range must not destroy a value.
RangeLimits ParseRangeText(QStringView range);

// A hexadecimal parameter text as a 32-bit value: one leading "-" or blank is dropped without
// negating; the hexadecimal digits up to the first other character count, and of them the last
// eight; 1 to 4 digits read as 0 to 65535, 5 to 8 as a signed 32-bit number; no digit reads 0.
std::int32_t SignedHexToLong(QStringView text);

// A 16-bit value limited to the range (a value below the minimum gives the minimum even when the
// range is inverted).
std::int16_t ClampToRange(std::int16_t value, QStringView range);

// A typed decimal text limited to the range: read leniently (no number reads as 0), compared
// after rounding; outside the range the nearer limit, inside the number as read with its
// fraction. Written with a leading blank before a non-negative value.
QString ClampDecimalText(QStringView text, QStringView range);

// A typed hexadecimal text limited to the range; upper case, no leading zeros, a negative value
// as eight digits.
QString ClampHexText(QStringView text, QStringView range);

} // namespace torvex2
