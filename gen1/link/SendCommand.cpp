#include "gen1/link/SendCommand.h"

#include "gen1/link/ComSearch.h"
#include "gen1/link/SystemBar.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"

namespace torvex106 {

void AwaitAnswerTo(Module& m, const QString& text) {
    DriveLinkState& link = m.link;
    const int axis = AddressedAxis(m);
    const QString code = CodeOf(text);
    // The search's queries always await their replies: a pending alarm belongs to the driver the
    // search may be leaving behind. So do a table transfer's: its busy dialog must end, by the
    // reply or by the failure box.
    const bool transferRunning = m.PrmXfer.Busy || m.PtblXfer.Busy || m.ComXfer.Busy;
    link.WaitReply = AwaitsReply(text, axis, link.AlarmPending && !m.search.Searching && !transferRunning);
    if (IsAllAxesCommand(text, axis) || code == u"RT") {
        link.AwaitedCommand.clear(); // nothing answers it
    } else if (code == u"ma") {
        ++link.PollsInFlight;
        link.PollAgeTicks = 0;
    } else {
        link.AwaitedCommand = text;
        link.AwaitedAgeTicks = 0;
    }
}

void SendCommand(Context& context, const QString& text) {
    if (text.isEmpty()) return;
    Module& m = context.module;
    DriveLinkState& link = m.link;
    const int axis = AddressedAxis(m);
    const QString code = CodeOf(text);
    if (LocksInterface(text, axis)) SetControlsEnabled(context, false);
    if (axis == kAllAxes) DisableDriveActions(context);
    AwaitAnswerTo(m, text);
    link.LastCode = code;
    m.reply.FrameComplete = false;
    link.RetryCount = 0;
    link.SendsOfLastCommand = 0;
    link.TickCount = 0;
    link.LastCommand = text;
    ComConsole& console = *context.forms.comConsole;
    if (IsQuietCode(code)) {
        if (link.EchoReadCommands) console.ComText[0]->setText(text);
    } else {
        console.ComText[0]->setText(text);
        console.ComText[1]->clear();
    }
    context.forms.systemBar->SendByteData(text);
}

} // namespace torvex106
