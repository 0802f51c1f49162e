// The request scheduler and the time-out rule of the status bar: one request on the line at a
// time, the status poll alternating with the current window's poll, and recovery from silence.
#include "gen2/link/TitleBar.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/HMon.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/Prm_Writ.h"
#include "gen2/windows/Tbl_Writ.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace torvex2 {

namespace {

// Exchanges that time out without asking the user: polls, identification and resets.
bool TimesOutSilently(const QByteArray& exchange) {
    static const QByteArray silent[] = {"S", "CND", "ALM", "VV", "IO", "MON", "RESET"};
    return std::find(std::begin(silent), std::end(silent), exchange) != std::end(silent);
}

} // namespace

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
        // A point transfer cannot go on without its request.
        if (module_.Transfer.XferMode != 0) transfers_.HideProgressWindow();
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

bool TitleBar::OnReplyTimeout() {
    auto& mailbox = module_.Mailbox;
    if (!module_.Link.AwaitingReply) return false;
    mailbox.ExchangeName = CommandWord(mailbox.LastSent);
    if (!Line.IsOpen()) return false;

    if (TimesOutSilently(mailbox.ExchangeName)) {
        module_.Reply.RxText.clear();
        if (!mailbox.Pending.isEmpty()) {
            StartDelayedSend();
            return false;
        }
    } else {
        const std::uint64_t dispatchedBefore = dispatchCount_;
        const auto answer = ShowLinkBox(Text(3810), platform::MsgButtons::RetryCancel,
                                        platform::MsgIcon::Critical, Text(3807));
        // A late reply handled behind the box has already sent the next request; resending or
        // identifying now would put a second request on the line.
        if (dispatchCount_ != dispatchedBefore) return false;
        if (answer == platform::MsgAnswer::Retry) {
            mailbox.Pending = mailbox.LastSent;
            StartDelayedSend();
            return true;
        }
        TransferState& transfer = module_.Transfer;
        Tbl_Writ& tbl = *windows_.tblWrit;
        windows_.prmWrit->EndParamTransfer();
        tbl.CmdRW[0]->setEnabled(true);
        tbl.CmdRW[1]->setEnabled((transfer.ReadOkFlags & 0x01) != 0);
        if (transfer.XferMode != 0) {
            transfers_.HideProgressWindow();
            transfer.XferMode = 0;
        }
        transfer.XferAbort = false;
    }
    module_.Transfer.XferBlock = 0;
    module_.Link.AwaitingReply = false;
    FrameIdentification();
    StartDelayedSend();
    return false;
}

} // namespace torvex2
