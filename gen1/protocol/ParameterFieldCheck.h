#pragma once

#include "gen1/protocol/ModuleRecords.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace torvex106 {

// A parameter field after the user has left it.
struct FieldCheck {
    QString fieldText;  // what the field shows
    std::int32_t value; // the parameter's value
    bool changed;       // the value differs from the one held before
};

// The check of a user parameter field: a text that is not a decimal number gives the held value
// back; a number is judged whole (never cut to its last digits) and, rounded half to even,
// clamped to the parameter's limits; a value inside them keeps the text as typed.
FieldCheck CheckUserField(const ParameterTable& table, int n, const QString& text);

// The check of a system parameter field: the value of a decimal number inside the parameter's
// limits; none for any other text, which gives the held value back (nothing is clamped).
std::optional<std::int32_t> CheckSystemField(const ParameterTable& table, int n, const QString& text);

// A value as a parameter field shows it: decimal, no leading blank.
inline QString FieldText(std::int32_t value) {
    return QString::number(value);
}

// The baud rate that a communication format (parameter 43) selects and the "RS232C" connection
// cannot use: the text id of its caution (57600 or 115200 bit/s), or none.
std::optional<int> BaudCautionTextId(std::int32_t format);
// The same format at 38400 bit/s: its low three bits set to 2.
std::int32_t FormatAt38400(std::int32_t format);

} // namespace torvex106
