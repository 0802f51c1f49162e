#pragma once

#include <QByteArray>
#include <cstdint>
#include <initializer_list>

namespace drivesim {

// A second-generation reply field: upper-case hexadecimal without leading zeros.
inline QByteArray Hex(std::uint32_t value) {
    return QByteArray::number(value, 16).toUpper();
}

// Fields as they follow a reply's name: each behind a ";".
inline QByteArray Fields(std::initializer_list<std::uint32_t> values) {
    QByteArray out;
    for (std::uint32_t value : values)
        out += ';' + Hex(value);
    return out;
}

} // namespace drivesim
