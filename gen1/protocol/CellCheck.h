#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace torvex106 {

// The range a table cell accepts.
struct CellLimits {
    std::int32_t min;
    std::int32_t max;
};

// What checking a cell's text gives: the value to store, whether it differs from the value stored
// before, and the text the box must show instead of its own (none: the box keeps its text).
struct CellCheck {
    std::int32_t value;
    bool changed;
    std::optional<QString> text;
};

// A typed value: a text that is not a decimal number brings back the stored value's text;
// otherwise the number (rounded half to even) is clamped into the limits, and a clamped box shows
// the limit. A number of any size clamps, so nothing beyond 32 bits is ever stored.
CellCheck CheckTypedCell(const QString& text, std::int32_t stored, CellLimits limits);

// How wide the integer is that a file line converts to.
enum class FileLineWidth { Byte, Int16, Int32 };

// A line of a table file as the integer conversion takes it: blanks around it, a decimal number
// with a fraction (halves to even) or an exponent, or "&H" / "&O" digits (up to 4 digits a
// 16-bit, up to 8 digits a 32-bit two's-complement value). Nothing when the line is not a number
// or the value does not fit the width (a byte is 0 to 255).
std::optional<std::int32_t> ConvertFileLine(const QString& line, FileLineWidth width);

// A value converted from a file `line`, clamped into the limits whatever the line's form: a
// clamped cell shows the limit and counts as changed; a line that is not a plain decimal number
// ("&H1388") shows the value in decimal; any other line stays as read.
CellCheck CheckLoadedCell(const QString& line, std::int32_t converted, CellLimits limits);

// Plain decimal text as the tables show it: "-" before a negative value, no blank.
inline QString CellText(std::int32_t value) {
    return QString::number(value);
}

} // namespace torvex106
