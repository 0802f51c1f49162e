// The status strip's lost port: the line reports it once; what was under way ends, the user is told
// once, and the retry timer opens the port again as soon as its device is back.
#include "gen1/link/Exchange.h"
#include "gen1/link/LinePort.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/link/WaveAlarmReplies.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/windows/ControlRules.h"

namespace torvex106 {

namespace {
constexpr int kPortGoneText = 1764;
} // namespace

void SystemBar::Line_PortLost() {
    Module& m = context_.module;
    ForgetPollsOnTheirWay();
    m.link.PortOpened = false;
    // Nothing sent before can be answered now, and nothing sent until the port is back reaches the
    // drive: a running transfer ends here, its unwritten items still marked.
    context_.exchange.GivenUp();
    m.reply.RxBuffer.clear();
    EndTableTransfers(context_);
    context_.exchange.DropQueued();
    if (m.wave.Runs()) EndWaveCapture(context_);
    DisableAllControls(context_);
    // Told once. The retry timer goes on behind the box: there is no exchange left to time out, and
    // the port comes back with the device, whether or not the user has read this yet.
    const QString place = LinePortPlace(*this, context_.Text(kPortGoneText));
    platform::MsgBox(context_.services, context_.Text(1704) + QStringLiteral("\r\n") + place,
                     platform::MsgButtons::Ok, platform::MsgIcon::Critical, context_.Text(1705));
}

void SystemBar::ReopenLostPort() {
    // The line waits for the device only while nothing else was opened or closed since; off-line,
    // the lost port is given up.
    if (!context_.module.settings.Online) {
        if (Line.AwaitingDevice()) Line.Close();
        return;
    }
    if (!Line.ReopenWhenBack()) return;
    context_.module.link.PortOpened = true;
    // Polls sent while the port was gone never reached the drive. Polling picks up where it
    // stopped, as after the load.
    ForgetPollsOnTheirWay();
    if (context_.module.settings.AxisNumber != kAllAxes) PostMonitorPoll(context_);
}

} // namespace torvex106
