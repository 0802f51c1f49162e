#include "gen1/windows/WindowCommand.h"

namespace torvex106 {

void PostWindowCommand(Context& context, const QString& command) {
    context.calls.post(platform::RequestKind::Command, command, !context.module.settings.RtMon);
}

QString AxisCommand(const Context& context, const QString& code) {
    return AxisDigit(context.module.settings.AxisNumber) + code;
}

} // namespace torvex106
