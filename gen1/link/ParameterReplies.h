#pragma once

#include "gen1/protocol/ParameterCommands.h"
#include "gen1/state/Context.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace torvex106 {

using ParameterValues = std::array<std::int32_t, kParameterCount>;

// "pa": all 120 parameters into the table and both windows' fields, every value clean; a
// comparison with a parameter file that waits for them runs; the transfer ends.
void ParseAllParameters(Context& context, const ParameterValues& values);
// "PR" while the parameter table's transfer is busy: one parameter of a read one item at a time.
void ParseParameterItemRead(Context& context, std::int32_t value);
// "PW", "PT": the parameter in flight is written; the next changed one goes out, or the write
// ends, listing the parameters that need the driver restarted.
void OnParameterWritten(Context& context);
// At the end of a parameter write, however it ended: the box that lists the parameters written
// that need the driver restarted, if there are any.
void ShowRestartNotice(Context& context);
// The names of the five inputs of the I/O status window follow the command mode (parameter 1)
// and, in mode 2, parameters 38 and 46.
void UpdateInputNames(Context& context);

// The 120 values of a "pa" reply text (axis digit, code, then eight hexadecimal digits and a
// separator per parameter); none unless the reply is exactly whole (its length and every digit).
std::optional<ParameterValues> DecodeAllParameters(QStringView frame);
constexpr qsizetype kAllParametersReplyLength = 3 + 9 * kParameterCount;

} // namespace torvex106
