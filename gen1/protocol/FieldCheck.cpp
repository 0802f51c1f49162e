/*
 * Checks numbers typed into boxes and converts them to integers. Text that is not numeric is
 * caught first in each function, before its leading number is parsed.
 */
#include "gen1/protocol/FieldCheck.h"

#include "platform/NumberText.h"

namespace torvex106 {

QString CheckedNumberText(const QString& text, const QString& notNumber, int min, int max) {
    if (!platform::IsNumeric(text)) return notNumber;
    const double value = platform::ParseLeadingNumber(text);
    // The unrounded value is compared: with a maximum of 63, "63.4" becomes "63", whereas "62.5"
    // is returned unchanged.
    if (value < min) return QString::number(min);
    if (value > max) return QString::number(max);
    return text;
}

std::optional<int> TextToInt16(const QString& text) {
    if (!platform::IsNumeric(text)) return std::nullopt;
    const auto value = platform::ToInt16(platform::ParseLeadingNumber(text));
    if (!value) return std::nullopt;
    return *value;
}

std::optional<int> TextToInt32(const QString& text) {
    if (!platform::IsNumeric(text)) return std::nullopt;
    const auto value = platform::ToInt32(platform::ParseLeadingNumber(text));
    if (!value) return std::nullopt;
    return *value;
}

} // namespace torvex106
