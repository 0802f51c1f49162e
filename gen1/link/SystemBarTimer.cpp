// The retry timer: clock and connection lamp (behind message boxes too), the idle poll with its link-loss
// rule, resends and the time-out, and the progress of arriving waveform data.
#include "gen1/link/ComSearch.h"
#include "gen1/link/Exchange.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/link/WaveAlarmReplies.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/HMon.h"
#include "platform/NumberText.h"
#include "platform/WinUnits.h"

namespace torvex106 {

namespace {
constexpr int kPollLength = 3;            // axis digit and "ma"
constexpr int kMonitorReplyLength = 98;   // axis digit, "ma" and 95 characters of fields
constexpr int kVersionReplyLength = 11;   // axis digit, "PR" and eight digits
constexpr int kLongestReplyLength = 3000; // a waveform's data, the longest reply there is
} // namespace

void SystemBar::Timer1_Timer() {
    const RegistrySettings& s = context_.module.settings;
    DriveLinkState& link = context_.module.link;
    clock_.ShowOn(*LblDateTime);
    const bool lampOn = s.Online && s.RtMon && link.Linked;
    SetColors(LblCom, platform::WinColor(lampOn ? 0xFF : 0), platform::WinColor(0xFFFFFF));
    if (!s.RtMon) link.Linked = false;
    // Behind a box the clock and the lamp go on; what the link does on a tick waits for the user.
    if (RetryHold.Paused()) return;
    ReopenLostPort();
    AgeRequestsOnTheirWay();
    if (context_.exchange.WaitReply())
        TimeoutTick();
    else
        IdleTick();
    ShowWaveProgress();
    if (CaptureDataLost(context_, Timer1.interval())) CommunicationFailure();
}

void SystemBar::IdleTick() {
    Module& m = context_.module;
    DriveLinkState& link = m.link;
    Exchange& exchange = context_.exchange;
    if (!m.settings.Online || m.wave.CaptureState != CaptureIdle) return;
    if (!exchange.IdleTurn()) return;
    if (exchange.RequestsWaiting()) return SendNextRequest(context_);
    if (!m.settings.RtMon || m.settings.AxisNumber == kAllAxes) return;
    // A poll still on its way counts as missed but is not doubled: a driver slower than this tick
    // would otherwise get polls faster than it answers them. Once even the slowest driver would
    // have answered, it is taken as lost and polled for afresh.
    if (exchange.PollDue(SlowestPollTicks())) PostMonitorPoll(context_);
    if (!exchange.PollMissed()) return;
    // The link is lost. A table transfer goes on: its step is resent until its answer or the
    // failure box ends it.
    link.Linked = false;
    DisableAllControls(context_);
    exchange.GivenUp();
    if (link.AlarmPending) {
        SetControlsEnabled(context_, true);
        context_.forms.comConsole->ComText[0]->clear();
        link.AlarmPending = false;
    }
}

void SystemBar::TimeoutTick() {
    Module& m = context_.module;
    Exchange& exchange = context_.exchange;
    // A search candidate is not resent: after one whole tick without a reply the next one
    // follows; a slower driver's answer still counts for its own axis while the rate stays. Before
    // the rate changes, the last candidate waits until even the slowest driver would have answered.
    if (m.search.Searching) {
        const int candidateTicks =
            m.search.SearchAxis < kLastSearchAxis
                ? 1
                : TicksToOutwaitSlowestDriver(int(exchange.LastCommand().size()), kVersionReplyLength,
                                              Line.Port().baud, Timer1.interval());
        if (exchange.CandidateTimedOut(candidateTicks)) ComSearchNext();
        return;
    }
    if (exchange.HoldsStep()) return; // a chain's next item waits for late answers
    switch (exchange.TimedOut(RetryTickLimit(exchange.LastCode(), Timer1.interval()))) {
    case TimeoutStep::Wait:
        return;
    case TimeoutStep::Resend:
        return SendByteData(exchange.LastCommand());
    case TimeoutStep::Fail:
        return CommunicationFailure();
    }
}

void SystemBar::ForgetPollsOnTheirWay() {
    context_.exchange.PollsForgotten();
}

int SystemBar::SlowestPollTicks() const {
    return TicksToOutwaitSlowestDriver(kPollLength, kMonitorReplyLength, Line.Port().baud, Timer1.interval());
}

// Polls and requests that nothing resends are given up once even the slowest driver would have
// answered them; late answers that stay away were lost on the line, and nothing is held for them
// any longer.
void SystemBar::AgeRequestsOnTheirWay() {
    Exchange& exchange = context_.exchange;
    if (exchange.Aged(TicksToOutwaitSlowestDriver(int(exchange.AwaitedRequest().size()), kLongestReplyLength,
                                                  Line.Port().baud, Timer1.interval())))
        ReleaseHeldItem(context_);
}

void SystemBar::ShowWaveProgress() {
    Module& m = context_.module;
    HMon& wave = *context_.forms.hMon;
    if (wave.PictYomitorichu->isHidden()) return;
    const QString& rx = m.reply.RxBuffer;
    // The "RS232C" side keeps the STX in front while a frame arrives.
    const QString code = rx.mid(m.settings.Rs232cMode ? 2 : 1, 2);
    const int state = m.wave.CaptureState;
    if (code != u"wd" || rx.isEmpty() || state < CaptureTriggerWaiting || state > CaptureReceiving) return;
    wave.LblJap->setText(context_.Text(1340));
    const QString mark = CaptureProgressMark(m.settings.Language);
    wave.LblT->setText(mark.repeated(int(platform::RoundHalfEven(rx.size() / 187.0)) + 1));
    m.wave.CaptureState = CaptureReceiving;
    SetControlsEnabled(context_, false);
    wave.CmdCancel->setEnabled(false);
}

} // namespace torvex106
