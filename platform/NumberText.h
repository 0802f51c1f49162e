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
// Details: an exponent letter without a digit after it is not part of the number ("1e+" reads 1);
// the prefixes must come first, so a sign before one means no number ("-&H10" reads 0); a
// magnitude beyond a double's range reads as the largest finite double (with its sign), one too
// small to tell from zero as 0; the result is never negative zero. Carriage returns, no-break
// spaces and any other non-ASCII character stop the reading.
double ParseLeadingNumber(QStringView text);

// The strict test for a typed value: a decimal number with optional blanks around it, an optional
// sign, an optional decimal point and an optional exponent; nothing else.
// Details: blanks are spaces and tabs, allowed only before the sign and after the number; at
// least one digit before or after the point (".5" and "5." pass, "." does not); the exponent is
// "E" or "D" in either case with an optional sign and at least one digit. "&H"/"&O" texts, which
// ParseLeadingNumber accepts, are not numeric: a typed value is decimal. Every numeric text is
// read in full by ParseLeadingNumber. Empty or blank-only text is not numeric.
bool IsNumeric(QStringView text);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Independent of the floating-point rounding mode; never returns negative zero; NaN and the
// infinities come back unchanged.
double RoundHalfEven(double value);

// Round half to even, then convert; an empty result when the value does not fit (no wrap, no trap).
std::optional<std::int16_t> ToInt16(double value);
std::optional<std::int32_t> ToInt32(double value);
// Round half to even, then limit to the 32-bit range (the infinities to the ends, NaN to 0).
std::int32_t SaturateToInt32(double value);

// Upper-case hexadecimal of natural length; negative values in 16-bit (4 digits) or 32-bit
// (8 digits) two's complement.
QString Hex16(std::int16_t value);
QString Hex32(std::int32_t value);

// Decimal text with a leading blank before a non-negative value and "-" before a negative one.
// Whole values show no fraction; others show up to 15 significant digits (" 2.5", "-0.25").
// Doubles: rounded to 15 significant digits, trailing zeros dropped, negative zero shown as " 0".
// When the rounded value is 10^15 or more, or below 10^-4, it is written with an exponent of at
// least two digits (" 1E+15", " 1E+20", "-1.5E-05"). Not-a-number and the infinities are written
// " NaN", " Inf" and "-Inf". The integer overload writes every digit (" 1000000000000000").
QString DecimalText(double value);
QString DecimalText(std::int64_t value);
inline QString DecimalText(int value) {
    return DecimalText(std::int64_t(value));
}

// Two decimals, rounded half away from zero, no leading blank ("0.00", "-1.25").
// Rounds the shortest decimal text that reads back as the value, so 1.005 (stored a hair below)
// gives "1.01" as written. A value that shows as zero has no sign ("-0.001" gives "0.00"); no
// exponent form (1e20 gives 21 digits and ".00"); NaN and the infinities give "NaN", "Inf", "-Inf".
QString FormatFixed2(double value);

} // namespace platform
