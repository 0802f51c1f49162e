/*
 * Spreads one decoded monitor reply over the numeric monitor, the I/O window and the status strip,
 * then keeps the link busy with what comes next. ParseMonitorReply shows the reply, lets
 * ChooseNextRequest pick a request, posts it unless it is already covered, and has SendNextRequest
 * go on from the queue. ShowMonitorReply does the display part and sends nothing.
 */
#include "gen1/link/MonitorHandlers.h"

#include "gen1/link/Exchange.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/windows/IOStatus.h"
#include "gen1/windows/NumMonitor.h"
#include "platform/WinUnits.h"

#include <utility>

namespace torvex106 {

using platform::WinColor;

void ShowMonitorReply(Context& context, const MonitorReply& reply) {
    Module& m = context.module;
    NumMonitor& monitor = *context.forms.numMonitor;
    for (int i = 0; i < 12; ++i)
        monitor.LabelNumMon[i]->setText(reply.values[i]);
    ShowIoState(context, reply.ioWord);
    ShowStatusBits(context, reply.statusWord);
    m.link.StatusWord = reply.statusWord;
    // The last row keeps its earlier text when the driver's version is below 110 or the reply
    // brought no peak.
    if (m.link.RomVersion >= 110 && !reply.torquePeak.isEmpty())
        monitor.LabelNumMon[12]->setText(reply.torquePeak);
}

namespace {
// What the monitor reply asks next: the driver's version, its alarms, or the next poll.
platform::RequestKind KindOfNext(const QString& command) {
    const QStringView code = CodeOf(command);
    if (code == u"PR") return platform::RequestKind::Identification;
    if (code == u"AD") return platform::RequestKind::AlarmFetch;
    return platform::RequestKind::Poll;
}
} // namespace

void ParseMonitorReply(Context& context, const MonitorReply& reply) {
    Module& m = context.module;
    ShowMonitorReply(context, reply);
    const NextRequest next = ChooseNextRequest(m.settings.AxisNumber, m.settings.RtMon, m.link.Linked,
                                               reply.alarmCode, context.exchange.NextQueuedRequest());
    // An empty alarmPending means no change: the flag keeps its value.
    if (next.alarmPending) m.link.AlarmPending = *next.alarmPending;
    // One poll on its way at a time: a driver slower than the idle poll would otherwise get more
    // polls than it answers.
    const bool anotherPollOnItsWay = CodeOf(next.command) == u"ma" && context.exchange.PollsInFlight() > 0;
    if (!next.pendingTaken && !next.command.isEmpty() && !anotherPollOnItsWay)
        PostRequest(context, KindOfNext(next.command), next.command, false);
    SendNextRequest(context);
    // Set last, because ChooseNextRequest above has to see whether the link was up before this
    // reply.
    m.link.Linked = true;
}

void ShowIoState(Context& context, std::int16_t ioWord) {
    IOStatus& io = *context.forms.ioStatus;
    // Outputs sit in bits 0 to 3 and inputs in bits 8 to 12: 0x0102 sets the second output and the
    // first input.
    const auto bits = std::uint16_t(ioWord);
    for (int i = 0; i < 4; ++i)
        io.LblOutState[i]->setText(TerminalCaption((bits >> i) & 1u));
    for (int i = 0; i < 5; ++i)
        io.LblInState[i]->setText(TerminalCaption((bits >> (8 + i)) & 1u));
}

// An unchanged word returns before anything is drawn, so code that resets these labels elsewhere
// must also change ShownStatusWord to have them drawn again.
void ShowStatusBits(Context& context, std::uint32_t statusWord) {
    NumMonitor& monitor = *context.forms.numMonitor;
    SystemBar& bar = *context.forms.systemBar;
    // Only this shows the status bits, and a drive's status seldom changes between two polls.
    if (std::exchange(bar.ShownStatusWord, statusWord) == statusWord) return;
    const auto captions = StatusCaptions(statusWord);
    for (int i = 0; i < 16; ++i)
        monitor.LabelStatus[i]->setText(captions[i]);
    const bool servoOn = statusWord & 1u;
    SetColors(bar.LblSVON, servoOn ? WinColor(0xFF00) : WinColor(0),
              servoOn ? WinColor(0) : WinColor(0xFFFFFF));
    // The lamps follow the captions just written.
    const QString on = QStringLiteral(": ON");
    // The whole caption is compared, so the lamps depend on StatusCaptions giving exactly this
    // text for a set row. Row 4 or 5 lights the first lamp, row 1 the second.
    const bool running = monitor.LabelStatus[4]->text() == on || monitor.LabelStatus[5]->text() == on;
    const bool alarm = monitor.LabelStatus[1]->text() == on;
    bar.ShpStatus[0]->SetFillColor(WinColor(running ? 0x0200FF00 : 0));
    bar.ShpStatus[0]->SetBackColor(WinColor(running ? 0x02C0FFC0 : 0));
    bar.ShpStatus[1]->SetFillColor(WinColor(alarm ? 0x020000FF : 0));
    bar.ShpStatus[1]->SetBackColor(WinColor(alarm ? 0x02C0C0FF : 0));
}

} // namespace torvex106
