#pragma once

#include "gen1/protocol/ParameterCommands.h"
#include "gen1/state/Context.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace torvex106 {

// Handles the parameter table's replies ("pa", "PW", "PT" and "PR" during a parameter read).
void HandleParameterTableReply(Context& context, const QString& code, const QString& frame);

// "pa": all 120 parameters into the table and both windows' fields, every value clean; a
// comparison with a parameter file that waits for them runs; the transfer ends.
void ParseAllParameters(Context& context, const QString& frame);
// "PR" while the parameter table's transfer is busy: one parameter of a read one item at a time.
void ParseParameterItemRead(Context& context, const QString& frame);
// "PW", "PT": the parameter in flight is written; the next changed one goes out, or the write
// ends, listing the parameters that need the driver restarted.
void OnParameterWritten(Context& context);
// The names of the five inputs of the I/O status window follow the command mode (parameter 1)
// and, in mode 2, parameters 38 and 46.
void UpdateInputNames(Context& context);

// The 120 values of a "pa" reply text (axis digit, code, then eight hexadecimal digits and a
// separator per parameter); none when the text ends before the last value.
std::optional<std::array<std::int32_t, kParameterCount>> DecodeAllParameters(const QString& frame);
// The length a "pa" text needs to carry every value (its last separator may be missing).
constexpr qsizetype kAllParametersReplyLength = 3 + 9 * kParameterCount - 1;

} // namespace torvex106
