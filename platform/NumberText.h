#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace platform {

// Reads the number at the start of a text the lenient way the old programs did: blanks, tabs and
// line feeds anywhere are ignored, an optional sign, digits, a decimal point and an exponent
// ("E" or "D") are taken; "&H" and "&O" introduce hexadecimal and octal digits (read as an
// unsigned magnitude); reading stops at the first character that cannot continue the number;
// a text without a number reads as 0. Values of any size (as a double).
double ParseLeadingNumber(QStringView text);

// The strict test for a typed value: a decimal number with optional blanks around it, an optional
// sign, an optional decimal point and an optional exponent; nothing else.
bool IsNumeric(QStringView text);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// Round half to even, then convert; an empty result when the value does not fit (no wrap, no trap).
std::optional<std::int16_t> ToInt16(double value);
std::optional<std::int32_t> ToInt32(double value);
// Round half to even, then limit to the 32-bit range.
std::int32_t SaturateToInt32(double value);

// Upper-case hexadecimal of natural length; negative values in 16-bit (4 digits) or 32-bit
// (8 digits) two's complement.
QString Hex16(std::int16_t value);
QString Hex32(std::int32_t value);

// Decimal text with a leading blank before a non-negative value and "-" before a negative one.
// Whole values show no fraction; others show up to 15 significant digits (" 2.5", "-0.25").
QString DecimalText(double value);
QString DecimalText(std::int64_t value);
inline QString DecimalText(int value) { return DecimalText(std::int64_t(value)); }

// Two decimals, rounded half away from zero, no leading blank ("0.00", "-1.25").
QString FormatFixed2(double value);

} // namespace platform
