#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace platform {

namespace {

// Every conversion below goes through <charconv>: it is correctly rounded and, unlike strtod and
// printf, ignores the process locale (which Qt sets from the environment, so a German desktop would
// otherwise expect a decimal comma).

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool isOctDigit(char c) {
    return c >= '0' && c <= '7';
}
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// The text with the ignored characters removed, as ASCII. Reading ends at the first character
// outside ASCII, since no such character can continue a number.
std::string compactAscii(QStringView text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n') continue;
        if (u > 0x7F) break;
        out.push_back(char(u));
    }
    return out;
}

constexpr double kLargest = std::numeric_limits<double>::max();

// A run of hexadecimal digits (no prefix) as a correctly rounded double; beyond the range of a
// double the largest finite value, so the reader's result is always finite.
double hexMagnitude(std::string digits) {
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0.0;
    digits.erase(0, first);
    double value = 0.0;
    const auto [ptr, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::hex);
    (void)ptr;
    return ec == std::errc::result_out_of_range ? kLargest : value;
}

// Octal digits regrouped as hexadecimal digits (3 bits each to 4 bits each) so that the one
// correctly rounded conversion above serves both prefixes.
std::string octalToHex(const std::string& octal) {
    std::string bits;
    bits.reserve(octal.size() * 3 + 3);
    for (char c : octal) {
        const int d = c - '0';
        bits.push_back(char('0' + ((d >> 2) & 1)));
        bits.push_back(char('0' + ((d >> 1) & 1)));
        bits.push_back(char('0' + (d & 1)));
    }
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    std::string hex;
    hex.reserve(bits.size() / 4);
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        const int nibble =
            (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 + (bits[i + 3] - '0');
        hex.push_back("0123456789ABCDEF"[nibble]);
    }
    return hex;
}

// Reads "&H..." or "&O..." at the start of s; the digits run up to the first character that is
// not one of them.
double readPrefixed(const std::string& s) {
    const bool hex = upper(s[1]) == 'H';
    std::size_t end = 2;
    while (end < s.size() && (hex ? isHexDigit(s[end]) : isOctDigit(s[end])))
        ++end;
    const std::string digits = s.substr(2, end - 2);
    return hexMagnitude(hex ? digits : octalToHex(digits));
}

// Reads sign, digits, point and exponent at the start of s. The significant digits and a decimal
// exponent are gathered first so that texts of any length and exponents of any size are handled
// without overflow before the one conversion.
double readDecimal(const std::string& s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    std::string digits;     // integer and fraction digits together
    std::int64_t scale = 0; // decimal exponent that applies to `digits` read as an integer
    while (i < s.size() && isDigit(s[i]))
        digits.push_back(s[i++]);
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            digits.push_back(s[i++]);
            --scale;
        }
    }
    if (digits.empty()) return 0.0;

    // An exponent letter counts only when at least one digit follows it (and its sign).
    if (i < s.size() && (upper(s[i]) == 'E' || upper(s[i]) == 'D')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        if (j < s.size() && isDigit(s[j])) {
            // Far past any double's range; keeps the arithmetic below free of overflow.
            constexpr std::int64_t kExponentCap = 100000000;
            std::int64_t exponent = 0;
            for (; j < s.size() && isDigit(s[j]); ++j)
                exponent = std::min(exponent * 10 + (s[j] - '0'), kExponentCap);
            scale += expNegative ? -exponent : exponent;
        }
    }

    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0.0; // also keeps "-0" from reading as negative zero
    digits.erase(0, first);
    const auto last = digits.find_last_not_of('0');
    scale += std::int64_t(digits.size() - 1 - last);
    digits.erase(last + 1);

    double magnitude = 0.0;
    const std::string text = digits + 'e' + std::to_string(scale);
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // The value lies in [10^(order-1), 10^order): too large, or too small to be told from zero.
        const std::int64_t order = std::int64_t(digits.size()) + scale;
        magnitude = order > 0 ? kLargest : 0.0;
    }
    return negative && magnitude != 0.0 ? -magnitude : magnitude;
}

// A finite, nonzero magnitude as its significant digits (no trailing zeros) and the decimal exponent
// of the first digit. With `precision` the digits are rounded to that many significant digits,
// without it they are the shortest that read back as the same double.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits decimalDigits(double magnitude, std::optional<int> precision) {
    char buf[64];
    const auto result =
        precision
            ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, *precision - 1)
            : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const std::string text(buf, result.ptr);
    const auto e = text.find('e');
    Digits d;
    for (std::size_t i = 0; i < e; ++i)
        if (isDigit(text[i])) d.digits.push_back(text[i]);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    d.exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

QString nonFiniteText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

} // namespace

double ParseLeadingNumber(QStringView text) {
    const std::string s = compactAscii(text);
    if (s.size() >= 2 && s[0] == '&' && (upper(s[1]) == 'H' || upper(s[1]) == 'O')) return readPrefixed(s);
    return readDecimal(s);
}

bool IsNumeric(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto at = [&](qsizetype k) { return k < n ? text[k].unicode() : char16_t(0); };
    const auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    const auto digitsFrom = [&](qsizetype& k) {
        const qsizetype start = k;
        while (at(k) >= u'0' && at(k) <= u'9')
            ++k;
        return k - start;
    };

    while (isBlank(at(i)))
        ++i;
    if (at(i) == u'+' || at(i) == u'-') ++i;
    qsizetype mantissaDigits = digitsFrom(i);
    if (at(i) == u'.') {
        ++i;
        mantissaDigits += digitsFrom(i);
    }
    if (mantissaDigits == 0) return false;
    const char16_t e = at(i);
    if (e == u'E' || e == u'e' || e == u'D' || e == u'd') {
        ++i;
        if (at(i) == u'+' || at(i) == u'-') ++i;
        if (digitsFrom(i) == 0) return false;
    }
    while (isBlank(at(i)))
        ++i;
    return i == n;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double whole = 0.0;
    const double fraction = std::modf(value, &whole); // exact: both parts are representable
    const double away = whole + (value < 0 ? -1.0 : 1.0);
    double rounded = whole;
    if (std::fabs(fraction) > 0.5)
        rounded = away;
    else if (std::fabs(fraction) == 0.5)
        rounded = std::fmod(whole, 2.0) == 0.0 ? whole : away;
    return rounded + 0.0; // -0.0 + 0.0 is +0.0: no negative zero escapes
}

std::optional<std::int16_t> ToInt16(double value) {
    const double r = RoundHalfEven(value);
    if (std::isnan(r) || r < std::numeric_limits<std::int16_t>::min() ||
        r > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return std::int16_t(r);
}

std::optional<std::int32_t> ToInt32(double value) {
    const double r = RoundHalfEven(value);
    if (std::isnan(r) || r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(r);
}

std::int32_t SaturateToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double r = RoundHalfEven(value);
    if (r <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (r >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(r);
}

QString Hex16(std::int16_t value) {
    return QString::number(std::uint16_t(value), 16).toUpper();
}

QString Hex32(std::int32_t value) {
    return QString::number(std::uint32_t(value), 16).toUpper();
}

QString DecimalText(double value) {
    if (!std::isfinite(value)) return value < 0 ? nonFiniteText(value) : u' ' + nonFiniteText(value);
    if (value == 0.0) return QStringLiteral(" 0"); // negative zero included

    const Digits d = decimalDigits(std::fabs(value), 15);
    std::string out(1, value < 0 ? '-' : ' ');
    if (d.exponent < -4 || d.exponent >= 15) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
        const int magnitude = std::abs(d.exponent);
        out += d.exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (d.exponent < 0) {
        out += "0." + std::string(std::size_t(-d.exponent - 1), '0') + d.digits;
    } else {
        const std::size_t whole = std::size_t(d.exponent) + 1;
        if (d.digits.size() <= whole) {
            out += d.digits + std::string(whole - d.digits.size(), '0');
        } else {
            out += d.digits.substr(0, whole) + '.' + d.digits.substr(whole);
        }
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString DecimalText(std::int64_t value) {
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

QString FormatFixed2(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);

    // Hundredths as a digit string, rounded on the shortest decimal form of the value: 1.005 is
    // stored a hair below 1.005, yet it was typed as 1.005 and rounds up to 1.01.
    std::string hundredths;
    if (value != 0.0) {
        const Digits d = decimalDigits(std::fabs(value), std::nullopt);
        const int keep = d.exponent + 3; // digits down to the hundredths place
        if (keep >= 0) {
            const std::size_t k = std::size_t(keep);
            hundredths = d.digits.substr(0, std::min(k, d.digits.size()));
            hundredths.append(k - hundredths.size(), '0');
            if (k < d.digits.size() && d.digits[k] >= '5') {
                std::size_t i = hundredths.size();
                while (i > 0 && hundredths[i - 1] == '9')
                    hundredths[--i] = '0';
                if (i == 0)
                    hundredths.insert(0, 1, '1');
                else
                    ++hundredths[i - 1];
            }
        }
    }
    // A value that shows as zero shows without a sign.
    const bool negative = value < 0 && hundredths.find_first_not_of('0') != std::string::npos;
    if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');
    hundredths.insert(hundredths.size() - 2, 1, '.');
    if (negative) hundredths.insert(0, 1, '-');
    return QString::fromLatin1(hundredths.data(), qsizetype(hundredths.size()));
}

} // namespace platform
