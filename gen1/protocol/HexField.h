#pragma once

#include <QStringView>
#include <cstdint>

namespace torvex106 {

// The value of a hexadecimal digit written in either case; -1 for any other character. Inline:
// every character of every monitor reply is read through it.
inline int HexDigitValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    return -1;
}

// Whether every character of `text` is a hexadecimal digit (upper or lower case).
bool AllHexDigits(QStringView text);

// Reads a hexadecimal reply field. Up to 4 characters: a signed 16-bit value (FFFF is -1).
// 5 to 8 characters: a signed 32-bit value, except that a field whose value fits in 4 digits
// (0000xxxx) reads as 0 to 65535. 9 or more characters: 0. Reading stops at the first character
// that is not a hexadecimal digit; the digits before it count.
std::int32_t HexFieldToLong(QStringView field);

// The same for fields that are never negative below 65536: 1 to 4 digits read as 0 to 65535; a
// field of more than 8 characters is read by its last 8.
std::int32_t HexFieldToLongUnsigned(QStringView field);

// Whether a reply text is exactly whole: as long as `layout` and, character by character, what the
// layout asks for there: 'h' a hexadecimal digit (upper or lower case), 'd' a decimal digit, and
// any other layout character (written '.') any character but NUL (a byte that failed its parity
// check): a separator, which drives write as they like, or a field nobody reads. A reply that lost, gained or
// damaged a byte fails it (its length, or a digit shifted onto another place), so its fields are never read
// one place off.
bool MatchesReplyLayout(QStringView text, QStringView layout);

// The layout of a reply text's start: the axis digit and the two letters of the code.
inline constexpr QStringView kReplyHeadLayout = u"h..";

} // namespace torvex106
