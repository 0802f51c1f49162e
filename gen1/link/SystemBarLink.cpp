// The status strip's link: transmission, the RTS release, collecting and dispatching replies and
// the communication failure box.
#include "gen1/link/ComSearch.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/MonitorHandlers.h"
#include "gen1/link/ReplyDispatch.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/link/WaveAlarmReplies.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/protocol/ReplyCollector.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/NumMonitor.h"
#include "platform/WinUnits.h"

namespace torvex106 {

void SystemBar::SendByteData(const QString& text) {
    DriveLinkState& link = context_.module.link;
    if (!Line.Send(FrameRequest(text))) return SendFailed();
    // What was collected before this frame on the "RS232C" side answers none of it.
    if (context_.module.settings.Rs232cMode) context_.module.reply.RxBuffer.clear();
    ++link.SendsOfLastCommand;
    // Decided now: a search that ends before the release must not turn its query into one to all axes.
    announceAllAxes_ = IsAllAxesCommand(text, AddressedAxis(context_.module));
    link.TxTimeMs = TransmitTimeMs(int(text.size()), Line.Port().baud);
    Timer2.setInterval(link.TxTimeMs + 10);
    // The release tick has work only for RTS on the "RS232C" connection or for the notice after a
    // frame to all axes; on a polling "USB" link it would wake the program after every frame for
    // nothing.
    if (context_.module.settings.Rs232cMode || announceAllAxes_)
        Timer2.start();
    else
        Timer2.stop();
}

// Nothing went out (and the line has let RTS fall): the capture ends, and the command stays
// awaited so that the retry timer sends it again.
void SystemBar::SendFailed() {
    EndWaveCapture(context_);
}

void SystemBar::Timer2_Timer() {
    Timer2.stop();
    Line.EndRtsWindow();
    if (announceAllAxes_)
        platform::MsgBox(context_.services,
                         context_.Text(1716) + QStringLiteral("\r\n") + context_.Text(1717),
                         platform::MsgButtons::Ok, platform::MsgIcon::None, context_.Text(1718));
}

void SystemBar::Line_Received() {
    // A command to all axes gets no reply: whatever arrives meanwhile is dropped.
    if (AddressedAxis(context_.module) == kAllAxes) return Line.DiscardReceived();
    const QByteArray received = Line.TakeReceived();
    if (Line.Port().rs232c) {
        if (CollectRs232cBytes(context_.module.reply, received)) CompleteFrame();
        return;
    }
    for (char c : received)
        if (CollectUsbCharacter(context_.module.reply, c)) CompleteFrame();
}

void SystemBar::Line_ReadError(bool cleared) {
    context_.forms.comConsole->ComText[1]->setText(cleared ? QStringLiteral("Receive spool clear OK.")
                                                           : QStringLiteral("Receive spool clear error."));
}

void SystemBar::CompleteFrame() {
    Module& m = context_.module;
    // Taken whole: whatever happens to this frame, the next one starts from an empty buffer.
    const QString frame = std::exchange(m.reply.RxBuffer, QString());
    const QString code = CodeOf(frame);
    m.reply.ReplyCode = code;
    if (!IsQuietCode(code) || m.link.EchoReadCommands) context_.forms.comConsole->ComText[1]->setText(frame);
    Line.DropBytesBehindFrame();
    m.reply.FrameComplete = false;
    m.link.MissedPolls = 0; // any frame shows that the driver is there
    const ReplyRole role = RoleOf(m, frame);
    if (code == u"ma") m.link.PollsInFlight = std::max(0, m.link.PollsInFlight - 1);
    try {
        switch (role) {
        case ReplyRole::Stray:
            return HandleStray(frame);
        case ReplyRole::PollAnswer:
            SetControlsEnabled(context_, true);
            return ParseMonitorReply(context_, frame);
        case ReplyRole::Notice:
            SetControlsEnabled(context_, true);
            return HandleTableWaveAlarmReply(context_, code, frame);
        case ReplyRole::LateAnswer:
            return OnLateAnswer();
        case ReplyRole::Answer:
            break;
        }
        m.link.WaitReply = false;
        const QString request = std::exchange(m.link.AwaitedCommand, QString());
        if (request == m.link.LastCommand) ExpectLateAnswers();
        if (!IsWriteAcknowledgement(code)) SetControlsEnabled(context_, true);
        switch (RouteOf(code)) {
        case ReplyRoute::Monitor:
            ParseMonitorReply(context_, frame);
            break;
        case ReplyRoute::ParameterRead:
            ParseParameterRead(context_, frame, request);
            break;
        case ReplyRoute::TableWaveAlarm:
            HandleTableWaveAlarmReply(context_, code, frame);
            break;
        case ReplyRoute::Default:
            DefaultReply();
            break;
        }
    } catch (const ReplyHandlingError&) {
        CommunicationFailure(FailureOrigin::ReplyHandling);
    }
}

// The request just answered went out more than once: the answers to its other sends are still due
// and must not be taken for the next request's. They are awaited for as long as the answer took.
void SystemBar::ExpectLateAnswers() {
    DriveLinkState& link = context_.module.link;
    if (link.SendsOfLastCommand < 2) return;
    link.LateAnswers = link.SendsOfLastCommand - 1;
    link.LateAnswerCode = link.LastCode;
    link.QuietTicks = 0;
    const int resendTicks = RetryTickLimit(link.LastCode, Timer1.interval()) + 1;
    link.QuietTicksLimit = link.RetryCount * resendTicks + link.TickCount + resendTicks;
}

void SystemBar::OnLateAnswer() {
    DriveLinkState& link = context_.module.link;
    link.QuietTicks = 0;
    if (--link.LateAnswers == 0) ReleaseHeldItem(context_);
}

// A frame that answers nothing of ours: a monitor reply still refreshes the monitor, which is all
// it may do; a damaged one is left alone.
void SystemBar::HandleStray(const QString& frame) {
    if (CodeOf(frame) != u"ma") return;
    try {
        ShowMonitorReply(context_, frame);
    } catch (const ReplyHandlingError&) {
    }
}

void SystemBar::DefaultReply() {
    const Module& m = context_.module;
    SetControlsEnabled(context_, true);
    if (m.settings.RtMon && m.wave.CaptureState == CaptureIdle)
        SendCommand(context_, AxisDigit(m.settings.AxisNumber) + QStringLiteral("ma"));
}

void SystemBar::CommunicationFailure(FailureOrigin origin) {
    Module& m = context_.module;
    // What was collected belongs to the exchange that failed; the rest of it must not complete a frame.
    m.reply.RxBuffer.clear();
    if (origin == FailureOrigin::ReplyHandling) Line.DropBytesBehindFrame();
    const platform::RetryPause::Hold hold(RetryHold);
    InCOMDialog& busy = *context_.forms.inComDialog;
    if (origin == FailureOrigin::NoReply && m.link.InComDialogShown) busy.HideDialog();
    const auto answer =
        platform::MsgBox(context_.services, context_.Text(1704), platform::MsgButtons::RetryCancel,
                         platform::MsgIcon::Critical, context_.Text(1705));
    const bool transferRunning = m.PrmXfer.Busy || m.PtblXfer.Busy || m.ComXfer.Busy;
    if (answer == platform::MsgAnswer::Retry) {
        m.link.RetryCount = 0;
        m.link.TickCount = 0;
        if (origin == FailureOrigin::NoReply && transferRunning) busy.ShowDialog();
        // The resend awaits its answer again: a reply that could not be handled ended the wait,
        // and it answered one of the sends.
        AwaitAnswerTo(m, m.link.LastCommand);
        if (origin == FailureOrigin::ReplyHandling)
            m.link.SendsOfLastCommand = std::max(0, m.link.SendsOfLastCommand - 1);
        SendByteData(m.link.LastCommand);
    } else {
        m.link.WaitReply = false;
        m.link.AwaitedCommand.clear();
        // Giving up the exchange ends any table transfer, so the busy dialog cannot stay up.
        EndTableTransfers(context_);
        if (m.link.InComDialogShown) busy.HideDialog();
        if (origin == FailureOrigin::ReplyHandling) {
            m.settings.RtMon = false;
            SetBackColor(context_.forms.numMonitor->LabelRtMon[0], platform::WinColor(0xC0C0C0));
            SetBackColor(context_.forms.numMonitor->LabelRtMon[1], platform::WinColor(0x8080FF));
        }
        EndWaveCapture(context_);
        SetControlsEnabled(context_, true);
        Line.EndRtsWindow();
    }
}

} // namespace torvex106
