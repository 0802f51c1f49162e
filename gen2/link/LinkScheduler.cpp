// The request scheduler and the time-out rule of the link: one request on the line at a
// time, the status poll alternating with the current window's poll, and recovery from silence.
#include "gen2/link/Link.h"
#include "gen2/link/TitleBar.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/HMon.h"
#include "gen2/windows/Mon2.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace torvex2 {

namespace {
constexpr int kTimedOutText = 3810;
} // namespace

void Link::ScheduleNextRequest() {
    if (!module_.Drive.Identified)
        FrameIdentification();
    else if (queue_.IsEmpty())
        PostPoll();
    StartDelayedSend();
}

void Link::PostPoll() {
    auto& toggle = module_.Link.PollToggle;
    Post(platform::RequestKind::Poll, toggle ? WindowPoll() : BuildStatusCommand(module_));
    toggle = !toggle;
}

void Link::FrameIdentification() {
    // It goes before anything else; what waits goes after it, to the same drive.
    Post(platform::RequestKind::Identification, BuildConditionCommand(module_));
}

QByteArray Link::WindowPoll() const {
    QMdiSubWindow* current = windows_.mdiArea->currentSubWindow();
    // A closed tool window is only hidden; it is no longer the one the user looks at.
    const bool shown = current && !current->isHidden();
    const auto* window = shown ? qobject_cast<const ToolWindow*>(current->widget()) : nullptr;
    const QString tag = window ? window->Tag() : QString();
    if (tag == QLatin1String("0")) return BuildAlarmCommand(module_);
    if (tag == QLatin1String("1") || tag == QLatin1String("2"))
        return BuildMonitorValuesCommand(module_, windows_.mon2->TxtAdr[0]->text(),
                                         windows_.mon2->TxtAdr[1]->text());
    if (tag == QLatin1String("3"))
        return BuildTriggerCommand(module_, windows_.hmon->CurrentTriggerSettings());
    if (tag == QLatin1String("4"))
        return BuildMonitorSelectCommand(module_, windows_.commComm->CmbMON->currentIndex());
    return BuildStatusCommand(module_);
}

void Link::OnReplyTimeout() {
    if (!exchange_.ReplyAwaited() || !strip_.Line.IsOpen()) return strip_.ResetDriveDisplay();
    // The drive stays identified while the box is up: an answer that comes behind it belongs to
    // that drive, and the user's choice decides what it does. A parameter write waiting for the
    // identification would otherwise wait, unheard of, for a drive that has gone: the user is asked
    // as about any transfer's step.
    const bool writeWaitsForIt = exchange_.Name() == "CND" && module_.Transfer.WriteAfterCnd;
    if (!TimesOutSilently(exchange_.Name()) || writeWaitsForIt) return AskRetryOrCancel(kTimedOutText, true);
    strip_.ResetDriveDisplay();
    module_.Reply.RxText.clear();
    exchange_.Drop();
    resend_ = false;
    // Silence on a noisy line costs nothing that waits: it goes at once, and the drive is asked who
    // it is after its answer. Should the drive itself have fallen silent, what waits times out in
    // turn and the user is asked about it.
    if (!queue_.IsEmpty()) return StartDelayedSend();
    module_.Transfer.XferBlock = 0;
    exchange_.Disarm();
    FrameIdentification();
    StartDelayedSend();
}

} // namespace torvex2
