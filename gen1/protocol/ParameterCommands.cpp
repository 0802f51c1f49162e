/*
 * Builds the command that writes one parameter to a driver.
 */
#include "gen1/protocol/ParameterCommands.h"

#include "gen1/protocol/ModuleRecords.h"
#include "platform/NumberText.h"

namespace torvex106 {

QString ParameterWriteCommand(int axis, bool nonVolatile, int n, std::int32_t value) {
    // The number is not padded, so the semicolon marks its end: parameter 44 on axis 0 starts
    // "0PW2C;" when non-volatile.
    return AxisDigit(axis) + (nonVolatile ? QStringLiteral("PW") : QStringLiteral("PT")) +
           QString::number(n, 16).toUpper() + u';' + platform::Hex32(value);
}

} // namespace torvex106
