/*
 * Turns the text typed into a parameter field into a value. Both checks share one conversion that
 * stays in floating point, so a number of any size can be compared with the limits before it is
 * narrowed to 32 bits. The table is only read here; storing the result is left to the caller.
 */
#include "gen1/protocol/ParameterFieldCheck.h"

#include "platform/NumberText.h"

namespace torvex106 {

namespace {

// The rounded value of a numeric text, of any size.
std::optional<double> TypedValue(const QString& text) {
    if (!platform::IsNumeric(text)) return std::nullopt;
    return platform::RoundHalfEven(platform::ParseLeadingNumber(text));
}

} // namespace

FieldCheck CheckUserField(const ParameterTable& table, int n, const QString& text) {
    const auto i = std::size_t(n);
    const std::int32_t held = table.ParamValue[i];
    const auto typed = TypedValue(text);
    if (!typed) return {FieldText(held), held, false};
    if (*typed < table.ParamMin[i])
        return {FieldText(table.ParamMin[i]), table.ParamMin[i], held != table.ParamMin[i]};
    if (*typed > table.ParamMax[i])
        return {FieldText(table.ParamMax[i]), table.ParamMax[i], held != table.ParamMax[i]};
    // The cast cannot overflow: the number is whole and lies between two 32-bit limits.
    const auto value = std::int32_t(*typed);
    return {text, value, held != value};
}

std::optional<std::int32_t> CheckSystemField(const ParameterTable& table, int n, const QString& text) {
    const auto i = std::size_t(n);
    const auto typed = TypedValue(text);
    if (!typed || *typed < table.ParamMin[i] || *typed > table.ParamMax[i]) return std::nullopt;
    return std::int32_t(*typed);
}

std::optional<int> BaudCautionTextId(std::int32_t format) {
    // For a format of 0 or more the remainder is its low three bits: 35 % 8 = 3 gives 1727.
    switch (format % 8) {
    case 3:
        return 1727;
    case 4:
        return 1728;
    default:
        return std::nullopt;
    }
}

std::int32_t FormatAt38400(std::int32_t format) {
    // The higher bits stay as they are: 35 - 3 + 2 = 34.
    return format - format % 8 + 2;
}

} // namespace torvex106
