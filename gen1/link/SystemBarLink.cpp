// The status strip's link: transmission, the RTS release, collecting and dispatching replies and
// the communication failure box.
#include "gen1/link/ComSearch.h"
#include "gen1/link/Exchange.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/MonitorHandlers.h"
#include "gen1/link/ReplyTable.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/link/WaveAlarmReplies.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/protocol/ReplyCollector.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/HMon.h"

namespace torvex106 {

void SystemBar::SendByteData(const QString& text) {
    DriveLinkState& link = context_.module.link;
    if (!Line.Send(FrameRequest(text))) return SendFailed();
    // What was collected before this frame on the "RS232C" side answers none of it.
    if (context_.module.settings.Rs232cMode) context_.module.reply.RxBuffer.clear();
    context_.exchange.Transmitted(text);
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
    // Collected character by character, as the control would hand them over one at a time: what
    // follows a frame whose handling closed, reopened or cleared the port is dropped with the rest.
    const quint64 epoch = Line.ReceiveEpoch();
    for (QByteArrayView rest(received); !rest.isEmpty();) {
        const UsbCollected collected = CollectUsbCharacters(context_.module.reply, rest);
        rest = rest.sliced(collected.taken);
        if (!collected.complete) continue;
        CompleteFrame();
        if (Line.ReceiveEpoch() != epoch) return;
        if (AddressedAxis(context_.module) == kAllAxes) return Line.DiscardReceived();
    }
}

void SystemBar::Line_ReadError(bool cleared) {
    context_.forms.comConsole->ComText[1]->setText(cleared ? QStringLiteral("Receive spool clear OK.")
                                                           : QStringLiteral("Receive spool clear error."));
}

void SystemBar::CompleteFrame() {
    // Taken whole: whatever happens to this frame, the next one starts from an empty buffer. That
    // buffer is the room the frame before left, so collecting a reply allocates nothing; a frame
    // something kept a copy of (a console label) gives up none.
    QString frame = std::exchange(context_.module.reply.RxBuffer, std::move(roomForNextFrame_));
    DispatchFrame(frame);
    frame.truncate(0);
    roomForNextFrame_ = std::move(frame);
}

void SystemBar::DispatchFrame(const QString& frame) {
    Module& m = context_.module;
    const QStringView code = CodeOf(frame);
    if (!IsQuietCode(code) || m.link.EchoReadCommands) context_.forms.comConsole->ComText[1]->setText(frame);
    Line.DropBytesBehindFrame();
    const ReplyRole role = RoleOf(m, context_.exchange, frame);
    // Another axis's frame says nothing of the selected driver: not even that it is there.
    if (role != ReplyRole::OtherAxis) context_.exchange.FrameTaken(code);
    switch (role) {
    case ReplyRole::OtherAxis:
        return;
    case ReplyRole::Stray:
        return HandleStray(frame);
    case ReplyRole::LateAnswer:
        return OnLateAnswer();
    case ReplyRole::PollAnswer:
    case ReplyRole::Notice:
    case ReplyRole::Answer:
        return TakeReply(role, frame);
    }
}

// Decoded first: only a reply its decoder takes answers, so a damaged one leaves the exchange as
// it was and the request is asked for again.
void SystemBar::TakeReply(ReplyRole role, const QString& frame) {
    Exchange& exchange = context_.exchange;
    const ReplyKind& kind =
        ReplyKindOf(CodeOf(frame), role == ReplyRole::Answer ? exchange.AwaitedRequest() : QString());
    const auto value = kind.decode(frame);
    if (!value) {
        if (role == ReplyRole::Answer) exchange.Refused();
        return;
    }
    if (!Admitted(role, kind, *value)) return AskAgain();
    if (role != ReplyRole::Answer) return HandleReply(context_, kind, *value, frame);
    exchange.Answered(RetryTickLimit(exchange.LastCode(), Timer1.interval()) + 1);
    const quint64 sendsBefore = exchange.SendCount();
    HandleReply(context_, kind, *value, frame);
    // The line is free once its answer is taken. With the real-time monitor on, what waits goes in
    // place of the next poll; otherwise, and during a capture (which stops the idle poll), it goes
    // now unless the handler has sent what follows.
    const Module& m = context_.module;
    if (exchange.SendCount() == sendsBefore && (!m.settings.RtMon || m.wave.CaptureState != CaptureIdle))
        SendNextRequest(context_);
}

// A value outside its limits is far more likely damaged on the line than the drive's: the request
// goes again at once, and the refusal costs no try.
void SystemBar::AskAgain() {
    context_.exchange.Refused();
    context_.exchange.AskedAgain();
    SendByteData(context_.exchange.LastCommand());
}

// Only an answer that its table's transfer would store is judged by its values' limits.
bool SystemBar::Admitted(ReplyRole role, const ReplyKind& kind, const ReplyValue& value) {
    const Module& m = context_.module;
    if (role != ReplyRole::Answer || !kind.reads || !(m.*kind.transfer).Busy) return true;
    return valuesOutsideLimits_.Admit(kind.reads(m, value));
}

void SystemBar::OnLateAnswer() {
    if (context_.exchange.LateAnswerHeard()) ReleaseHeldItem(context_);
}

// A frame that answers nothing of ours: a whole monitor reply of the selected driver still
// refreshes the monitor, which is all it may do.
void SystemBar::HandleStray(const QString& frame) {
    if (CodeOf(frame) != u"ma" || !FromSelectedAxis(context_.module, frame)) return;
    if (const auto reply = DecodeMonitorReply(frame)) ShowMonitorReply(context_, *reply);
}

void SystemBar::CommunicationFailure() {
    Module& m = context_.module;
    Exchange& exchange = context_.exchange;
    // What was collected belongs to the exchange that failed; the rest of it must not complete a frame.
    m.reply.RxBuffer.clear();
    const platform::RetryPause::Hold hold(RetryHold);
    InCOMDialog& busy = *context_.forms.inComDialog;
    if (m.link.InComDialogShown) busy.HideDialog();
    const auto answer =
        platform::MsgBox(context_.services, context_.Text(1704), platform::MsgButtons::RetryCancel,
                         platform::MsgIcon::Critical, context_.Text(1705));
    if (answer == platform::MsgAnswer::Retry) {
        if (AnyTransferRuns(m)) busy.ShowDialog();
        exchange.Retried(AnsweringOf(m, exchange.LastCommand()),
                         ResentWhileUnanswered(m, exchange.LastCommand()));
        SendByteData(exchange.LastCommand());
    } else {
        exchange.GivenUp();
        // Giving up the exchange ends any table transfer, so the busy dialog cannot stay up.
        EndTableTransfers(context_);
        EndWaveCapture(context_);
        SetControlsEnabled(context_, true);
        Line.EndRtsWindow();
    }
}

} // namespace torvex106
