// The retry timer: clock and connection lamp, the idle poll with its link-loss rule, resends and
// the time-out, and the progress of arriving waveform data.
#include "gen1/link/ComSearch.h"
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
constexpr int kMaxResends = 5;
constexpr int kPollsBeforeLinkLost = 3;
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
    AgeRequestsOnTheirWay();
    TickLateAnswers();
    if (link.WaitReply)
        TimeoutTick();
    else
        IdleTick();
    ShowWaveProgress();
    if (CaptureDataLost(context_, Timer1.interval())) CommunicationFailure(FailureOrigin::NoReply);
}

void SystemBar::IdleTick() {
    Module& m = context_.module;
    DriveLinkState& link = m.link;
    if (!m.settings.Online || m.wave.CaptureState != CaptureIdle) return;
    // The idle branch acts on every second tick.
    if (link.TickCount < 1) {
        ++link.TickCount;
        return;
    }
    link.TickCount = 0;
    if (!link.PendingCommand.isEmpty()) {
        SendCommand(context_, std::exchange(link.PendingCommand, QString()));
        return;
    }
    if (!m.settings.RtMon || m.settings.AxisNumber == kAllAxes) return;
    // A poll still on its way counts as missed but is not doubled: a driver slower than this tick
    // would otherwise get polls faster than it answers them. Once even the slowest driver would
    // have answered, it is taken as lost and polled for afresh.
    const QString poll = AxisDigit(m.settings.AxisNumber) + QStringLiteral("ma");
    if (link.PollsInFlight == 0 || link.PollAgeTicks >= SlowestPollTicks()) {
        link.PollsInFlight = 0;
        SendCommand(context_, poll);
    }
    if (++link.MissedPolls <= kPollsBeforeLinkLost) return;
    // The link is lost.
    link.MissedPolls = kPollsBeforeLinkLost;
    link.Linked = false;
    DisableAllControls(context_);
    link.AwaitedCommand.clear();
    EndTableTransfers(context_);
    if (link.InComDialogShown) context_.forms.inComDialog->HideDialog();
    if (link.AlarmPending) {
        SetControlsEnabled(context_, true);
        context_.forms.comConsole->ComText[0]->clear();
        link.AlarmPending = false;
    }
}

void SystemBar::TimeoutTick() {
    Module& m = context_.module;
    DriveLinkState& link = m.link;
    // A search candidate is not resent: after one whole tick without a reply the next one
    // follows; a slower driver's answer still counts for its own axis while the rate stays. Before
    // the rate changes, the last candidate waits until even the slowest driver would have answered.
    if (m.search.Searching) {
        const int candidateTicks =
            m.search.SearchAxis < kLastSearchAxis
                ? 1
                : TicksToOutwaitSlowestDriver(int(link.LastCommand.size()), kVersionReplyLength,
                                              Line.Port().baud, Timer1.interval());
        if (link.TickCount >= candidateTicks) return ComSearchNext();
        ++link.TickCount;
        return;
    }
    if (!link.HeldCommand.isEmpty()) return; // a chain's next item waits for late answers
    if (link.RetryCount >= kMaxResends) return CommunicationFailure(FailureOrigin::NoReply);
    if (link.TickCount < RetryTickLimit(link.LastCode, Timer1.interval())) {
        ++link.TickCount;
        return;
    }
    link.TickCount = 0;
    ++link.RetryCount;
    SendByteData(link.LastCommand);
}

// Late answers that stay away were lost on the line: nothing is held for them any longer.
void SystemBar::TickLateAnswers() {
    DriveLinkState& link = context_.module.link;
    if (link.LateAnswers == 0 || ++link.QuietTicks <= link.QuietTicksLimit) return;
    link.LateAnswers = 0;
    ReleaseHeldItem(context_);
}

void SystemBar::ForgetPollsOnTheirWay() {
    context_.module.link.PollsInFlight = 0;
}

int SystemBar::SlowestPollTicks() const {
    return TicksToOutwaitSlowestDriver(kPollLength, kMonitorReplyLength, Line.Port().baud, Timer1.interval());
}

// Polls and requests that nothing resends are given up once even the slowest driver would have
// answered them.
void SystemBar::AgeRequestsOnTheirWay() {
    DriveLinkState& link = context_.module.link;
    if (link.PollsInFlight > 0) ++link.PollAgeTicks;
    if (link.AwaitedCommand.isEmpty() || link.WaitReply) return;
    const int ticks = TicksToOutwaitSlowestDriver(int(link.AwaitedCommand.size()), kLongestReplyLength,
                                                  Line.Port().baud, Timer1.interval());
    if (++link.AwaitedAgeTicks > ticks) link.AwaitedCommand.clear();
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
