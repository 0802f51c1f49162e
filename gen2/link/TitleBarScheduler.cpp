// The request scheduler and the time-out rule of the status bar: one request on the line at a
// time, the status poll alternating with the current window's poll, and recovery from silence.
#include "gen2/link/TitleBar.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/HMon.h"
#include "gen2/windows/Mon2.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace torvex2 {

void TitleBar::ScheduleNextRequest() {
    auto& mailbox = module_.Mailbox;
    if (!module_.Drive.Identified) {
        FrameIdentification();
    } else if (mailbox.Pending.isEmpty() && !windows_.commComm->FrameWaitingCommand()) {
        if (module_.Link.PollToggle) {
            FrameWindowPoll();
            module_.Link.PollToggle = false;
        } else {
            BuildStatusCommand(module_);
            module_.Link.PollToggle = true;
        }
    }
    StartDelayedSend();
}

void TitleBar::FrameIdentification() {
    auto& mailbox = module_.Mailbox;
    if (!mailbox.Pending.isEmpty() && CommandWord(mailbox.Pending) != "CND") {
        const QByteArray dropped = mailbox.Pending;
        emit RequestDroppedForIdentification(dropped);
        // A transfer cannot go on without its request.
        transfers_.EndTransfer(TransferEnd::CutOff);
    }
    BuildConditionCommand(module_);
}

void TitleBar::FrameWindowPoll() {
    QMdiSubWindow* current = windows_.mdiArea->currentSubWindow();
    // A closed tool window is only hidden; it is no longer the one the user looks at.
    const bool shown = current && !current->isHidden();
    const auto* window = shown ? qobject_cast<const ToolWindow*>(current->widget()) : nullptr;
    const QString tag = window ? window->Tag() : QString();
    if (tag == QLatin1String("0")) {
        BuildAlarmCommand(module_);
    } else if (tag == QLatin1String("1") || tag == QLatin1String("2")) {
        BuildMonitorValuesCommand(module_, windows_.mon2->TxtAdr[0]->text(),
                                  windows_.mon2->TxtAdr[1]->text());
    } else if (tag == QLatin1String("3")) {
        BuildTriggerCommand(module_, windows_.hmon->CurrentTriggerSettings());
    } else if (tag == QLatin1String("4")) {
        BuildMonitorSelectCommand(module_, windows_.commComm->CmbMON->currentIndex());
    } else {
        BuildStatusCommand(module_);
    }
}

void TitleBar::OnReplyTimeout() {
    auto& mailbox = module_.Mailbox;
    if (!module_.Link.AwaitingReply || !Line.IsOpen()) return ResetDriveDisplay();

    if (TimesOutSilently(exchange_.Name())) {
        ResetDriveDisplay();
        module_.Reply.RxText.clear();
        exchange_.Drop();
        if (!mailbox.Pending.isEmpty()) return StartDelayedSend();
    } else {
        // The drive stays identified while the box is up: a late answer taken behind it belongs
        // to that drive and carries its transfer on.
        const std::uint64_t stamp = exchange_.Stamp();
        const auto answer = ShowLinkBox(Text(3810), platform::MsgButtons::RetryCancel,
                                        platform::MsgIcon::Critical, Text(3807));
        // A late reply handled behind the box has already sent the next request; resending or
        // identifying now would put a second request on the line.
        if (exchange_.Stamp() != stamp) return;
        if (answer == platform::MsgAnswer::Retry) return Resend();
        ResetDriveDisplay();
        exchange_.Over();
        transfers_.EndTransfer(TransferEnd::Cancelled);
    }
    module_.Transfer.XferBlock = 0;
    module_.Link.AwaitingReply = false;
    FrameIdentification();
    StartDelayedSend();
}

} // namespace torvex2
