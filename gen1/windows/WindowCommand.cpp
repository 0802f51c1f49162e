#include "gen1/windows/WindowCommand.h"

#include <utility>

namespace torvex106 {

void SendOrQueueCommand(Context& context, const QString& command) {
    DriveLinkState& link = context.module.link;
    link.PendingCommand = command;
    if (!context.module.settings.RtMon)
        context.calls.sendCommand(std::exchange(link.PendingCommand, QString()));
}

QString AxisCommand(const Context& context, const QString& code) {
    return AxisDigit(context.module.settings.AxisNumber) + code;
}

} // namespace torvex106
