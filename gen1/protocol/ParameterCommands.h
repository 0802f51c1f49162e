#pragma once

#include <QString>
#include <cstdint>

namespace torvex106 {

// The command that writes parameter n with its value: to non-volatile memory ("PW") when the
// write choice says so, to RAM only ("PT") otherwise.
QString ParameterWriteCommand(int axis, bool nonVolatile, int n, std::int32_t value);

} // namespace torvex106
