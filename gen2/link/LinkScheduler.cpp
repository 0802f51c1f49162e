// The request scheduler and the time-out rule of the link: one request on the line at a
// time, the status poll alternating with the current window's poll, and recovery from silence.
#include "gen2/link/Link.h"
#include "gen2/link/TitleBar.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/HMon.h"
#include "gen2/windows/Mon2.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

namespace torvex2 {

namespace {
constexpr int kTimedOutText = 3810;

bool IsPoll(const QByteArray& commandWord) {
    return commandWord == "S" || commandWord == "ALM" || commandWord == "VV" || commandWord == "T" ||
           commandWord == "MON";
}
} // namespace

void Link::ScheduleNextRequest() {
    if (!module_.Drive.Identified) {
        FrameIdentification();
    } else if (!FrameWaitingRequest() && !windows_.commComm->FrameWaitingCommand()) {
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

void Link::TakeWindowRequest() {
    auto& pending = module_.Mailbox.Pending;
    // Framed while the drive is not identified, a request goes nowhere: the identification
    // replaces it.
    if (pending.isEmpty() || pending == linkPending_ || !module_.Drive.Identified) return;
    // With nothing of the link's on its way, or only a poll, the window's request is simply the
    // next one, as a newer request replaces one not yet sent.
    const bool replaces = linkPending_.isEmpty() ? !exchange_.Awaiting() : IsPoll(CommandWord(linkPending_));
    if (replaces) {
        linkPending_ = pending;
        return;
    }
    windowRequests_.append(pending);
    pending = linkPending_;
}

bool Link::FrameWaitingRequest() {
    auto& mailbox = module_.Mailbox;
    if (!windowRequests_.isEmpty() && heldStep_.isEmpty()) {
        heldStep_ = mailbox.Pending;
        mailbox.Pending = windowRequests_.takeFirst();
    } else if (mailbox.Pending.isEmpty()) {
        mailbox.Pending = std::exchange(heldStep_, QByteArray());
    }
    return !mailbox.Pending.isEmpty();
}

void Link::FrameIdentification() {
    DropRequestForIdentification();
    BuildConditionCommand(module_);
}

void Link::DropRequestForIdentification() {
    auto& mailbox = module_.Mailbox;
    if (mailbox.Pending.isEmpty() || CommandWord(mailbox.Pending) == "CND") return;
    const QByteArray dropped = mailbox.Pending;
    emit RequestDroppedForIdentification(dropped);
    // A transfer cannot go on without its request.
    transfers_.EndTransfer(TransferEnd::CutOff);
}

void Link::FrameWindowPoll() {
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

void Link::OnReplyTimeout() {
    TakeWindowRequest();
    if (!exchange_.ReplyAwaited() || !strip_.Line.IsOpen()) return strip_.ResetDriveDisplay();
    // The drive stays identified while the box is up: an answer that comes behind it belongs to
    // that drive, and the user's choice decides what it does.
    if (!TimesOutSilently(exchange_.Name())) return AskRetryOrCancel(kTimedOutText, true);
    strip_.ResetDriveDisplay();
    module_.Reply.RxText.clear();
    exchange_.Drop();
    if (FrameWaitingRequest()) return StartDelayedSend();
    module_.Transfer.XferBlock = 0;
    exchange_.Disarm();
    FrameIdentification();
    StartDelayedSend();
}

} // namespace torvex2
