// The retry timer: clock and connection lamp, the idle poll with its link-loss rule, resends and
// the time-out, and the progress of arriving waveform data.
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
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
} // namespace

void SystemBar::Timer1_Timer() {
    const RegistrySettings& s = context_.module.settings;
    DriveLinkState& link = context_.module.link;
    clock_.ShowOn(*LblDateTime);
    const bool lampOn = s.Online && s.RtMon && link.Linked;
    SetColors(LblCom, platform::WinColor(lampOn ? 0xFF : 0), platform::WinColor(0xFFFFFF));
    if (!s.RtMon) link.Linked = false;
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
    SendCommand(context_, AxisDigit(m.settings.AxisNumber) + QStringLiteral("ma"));
    if (++link.MissedPolls <= kPollsBeforeLinkLost) return;
    // The link is lost.
    link.MissedPolls = kPollsBeforeLinkLost;
    link.Linked = false;
    DisableAllControls(context_);
    m.PrmXfer.Busy = m.PtblXfer.Busy = m.ComXfer.Busy = false;
    if (link.InComDialogShown) context_.forms.inComDialog->HideDialog();
    if (link.AlarmPending) {
        SetControlsEnabled(context_, true);
        context_.forms.comConsole->ComText[0]->clear();
        link.AlarmPending = false;
    }
}

void SystemBar::TimeoutTick() {
    DriveLinkState& link = context_.module.link;
    // A search candidate is not resent: after one whole tick without a reply the next one follows.
    if (context_.module.search.Searching && link.TickCount >= 1) return ComSearchNext();
    if (link.RetryCount >= kMaxResends) return CommunicationFailure(FailureOrigin::NoReply);
    if (link.TickCount < RetryTickLimit(link.LastCode, Timer1.interval())) {
        ++link.TickCount;
        return;
    }
    link.TickCount = 0;
    ++link.RetryCount;
    SendByteData(link.LastCommand);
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
    const QString mark = m.settings.Language != 0 ? QStringLiteral("■") : QStringLiteral("##");
    wave.LblT->setText(mark.repeated(int(platform::RoundHalfEven(rx.size() / 187.0)) + 1));
    m.wave.CaptureState = CaptureReceiving;
    SetControlsEnabled(context_, false);
    wave.CmdCancel->setEnabled(false);
}

} // namespace torvex106
