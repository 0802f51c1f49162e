/*
 * Turns text into table cell values and decides what the box shows afterwards. Typed text goes
 * through CheckTypedCell alone; a file line is first converted by ConvertFileLine, and the integer
 * it gives then goes with the line to CheckLoadedCell. No state is kept between calls: each result
 * hands back the value to store.
 */
#include "gen1/protocol/CellCheck.h"

#include "platform/NumberText.h"

#include <algorithm>

namespace torvex106 {

namespace {

// "&H" or "&O" digits as a literal of the old programs: up to 4 digits a 16-bit value, up to 8 a
// 32-bit one, both in two's complement.
std::optional<std::int32_t> PrefixedLiteral(const QString& text) {
    const QChar prefix = text.at(1).toUpper();
    const int base = prefix == u'H' ? 16 : prefix == u'O' ? 8 : 0;
    if (base == 0) return std::nullopt;
    const QString digits = text.mid(2);
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, base);
    if (!ok || digits.isEmpty() || digits.startsWith(u'+') || digits.startsWith(u'-')) return std::nullopt;
    // The size of the value picks the width, not the count of digits: "&HFFFF" and "&H0000FFFF"
    // both give -1, while "&H10000" gives 65536.
    if (magnitude <= 0xFFFF) return std::int32_t(std::int16_t(std::uint16_t(magnitude)));
    if (magnitude <= 0xFFFFFFFF) return std::int32_t(std::uint32_t(magnitude));
    return std::nullopt;
}

// Signs are already applied here: "&HFFFF" arrives as -1, which fits Int16 but not Byte.
bool Fits(std::int32_t value, FileLineWidth width) {
    switch (width) {
    case FileLineWidth::Byte:
        return value >= 0 && value <= 255;
    case FileLineWidth::Int16:
        return value >= -32768 && value <= 32767;
    case FileLineWidth::Int32:
        return true;
    }
    return false;
}

} // namespace

CellCheck CheckTypedCell(const QString& text, std::int32_t stored, CellLimits limits) {
    if (!platform::IsNumeric(text)) return {stored, false, CellText(stored)};
    const double number = platform::RoundHalfEven(platform::ParseLeadingNumber(text));
    // The limits are compared as doubles, before the cast, because casting a double beyond 32 bits
    // to an integer is undefined. With limits 0 to 4500, "4500.5" rounds to 4500 and passes, while
    // "4501" clamps.
    if (number < limits.min) return {limits.min, stored != limits.min, CellText(limits.min)};
    if (number > limits.max) return {limits.max, stored != limits.max, CellText(limits.max)};
    const auto value = std::int32_t(number);
    return {value, value != stored, std::nullopt};
}

std::optional<std::int32_t> ConvertFileLine(const QString& line, FileLineWidth width) {
    const QString text = line.trimmed();
    std::optional<std::int32_t> value;
    // More than two characters guarantees the prefix letter that PrefixedLiteral reads unchecked.
    if (text.size() > 2 && text.startsWith(u'&')) {
        value = PrefixedLiteral(text);
    } else if (platform::IsNumeric(text)) {
        value = platform::ToInt32(platform::ParseLeadingNumber(text));
    }
    if (!value || !Fits(*value, width)) return std::nullopt;
    return value;
}

CellCheck CheckLoadedCell(const QString& line, std::int32_t converted, CellLimits limits) {
    const std::int32_t kept = std::clamp(converted, limits.min, limits.max);
    if (kept != converted) return {kept, true, CellText(kept)};
    if (platform::IsNumeric(line)) return {kept, false, std::nullopt};
    return {kept, false, CellText(kept)};
}

} // namespace torvex106
