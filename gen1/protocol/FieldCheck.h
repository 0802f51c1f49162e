#pragma once

#include <QString>
#include <optional>

namespace torvex106 {

// The check of a typed number on leaving its box: text that is not a number becomes
// `notNumber`; a number below `min` becomes `min`, one above `max` becomes `max` (as decimal
// text); anything else stays as typed.
QString CheckedNumberText(const QString& text, const QString& notNumber, int min, int max);

// A box's text as the nearest integer (halves to even); empty when it is no number or does not
// fit 16 or 32 bits.
std::optional<int> TextToInt16(const QString& text);
std::optional<int> TextToInt32(const QString& text);

} // namespace torvex106
