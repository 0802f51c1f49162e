/*
 * Posts a window's command to the link's queue and words the notice for one that is dropped.
 * Without a handler from the caller, that notice ends in a message box.
 */
#include "gen1/windows/WindowCommand.h"

#include "platform/MessageBoxes.h"

namespace torvex106 {

namespace {
constexpr int kNotSentText = 1851;
} // namespace

void PostWindowCommand(Context& context, const QString& command, bool soon, NotSent notSent) {
    // The lambda holds a reference and may run long after this call, so the context must outlive
    // the queued command.
    if (!notSent) notSent = [&context](const QString& dropped) { ShowNotSent(context, dropped); };
    context.calls.post(platform::RequestKind::Command, command, soon, std::move(notSent));
}

QString NotSentText(const Context& context, const QString& command) {
    return context.Text(kNotSentText).arg(command);
}

void ShowNotSent(Context& context, const QString& command) {
    platform::MsgBox(context.services, NotSentText(context, command), platform::MsgButtons::Ok,
                     platform::MsgIcon::Exclamation, context.Text(1703));
}

QString AxisCommand(const Context& context, const QString& code) {
    return AxisDigit(context.module.settings.AxisNumber) + code;
}

} // namespace torvex106
