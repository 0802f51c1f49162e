#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace torvex2 {

// The two ends of a range text "minimum/maximum", each read as a decimal number and rounded.
struct RangeEnds {
    double minimum = 0;
    double maximum = 0;
};
RangeEnds ParseRange(QStringView range);

// The value limited to the range: above the maximum gives the maximum, then below the minimum
// gives the minimum (so a range whose minimum exceeds its maximum favours the minimum). Values of
// any size.
double ClampToRange(double value, QStringView range);

// A typed decimal text limited to the range, as decimal text with a leading blank before a
// non-negative value; a value inside the range keeps its fraction.
QString ClampDecimalText(QStringView text, QStringView range);

// A hexadecimal text limited to a range with decimal ends, as upper-case hexadecimal text.
QString ClampHexText(QStringView text, QStringView range);

// Long names, explorer style and a prompt before overwriting.
constexpr std::uint32_t DlogFileFlags() {
    return 0x280002;
}

} // namespace torvex2
