// The link's state between the events the status bar forwards: arming and sending requests, the
// supervisor's tick, the port opening and closing, and its boxes.
#include "gen2/link/Link.h"

#include "gen2/link/TitleBar.h"
#include "gen2/state/Requests.h"

#include <utility>

namespace torvex2 {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

Link::Link(Module& module, const platform::Services& services, const platform::StringTable& texts,
           Windows& windows, TitleBar& strip, QObject* parent)
    : QObject(parent), module_(module), services_(services), texts_(texts), windows_(windows), strip_(strip),
      driveReplies_(module, windows), transfers_(module, windows, texts), monitors_(module, windows, texts) {
    windows_.showLinkBox = [this](const QString& text, MsgButtons buttons, MsgIcon icon,
                                  const QString& title) { return ShowLinkBox(text, buttons, icon, title); };
    windows_.shortenReplyWait = [this] { ShortenReplyWait(); };
}

QString Link::Text(int id) const {
    return texts_.Text(module_.LanguageBase + id);
}

void Link::StartDelayedSend() {
    linkPending_ = module_.Mailbox.Pending;
    if (HeldForLateAnswers()) return;
    exchange_.Armed();
    strip_.DelayTimer.start();
}

bool Link::ReadyToSend() {
    TakeWindowRequest();
    return !module_.Mailbox.Pending.isEmpty() && !HeldForLateAnswers();
}

void Link::Sent(const QByteArray& frame) {
    linkPending_.clear();
    exchange_.Sent(frame);
}

void Link::SupervisorTick() {
    TickExchange();
    if (!hold_.Paused() && exchange_.WatchdogTick()) {
        module_.Link.StatusWord = 0;
        OnReplyTimeout();
    }
}

MsgAnswer Link::ShowLinkBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    const MsgAnswer answer = hold_.Box(services_, text, buttons, icon, title);
    exchange_.RestartWatchdog();
    return answer;
}

void Link::ShowBoxLater(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    QMetaObject::invokeMethod(
        this, [this, text, buttons, icon, title] { ShowLinkBox(text, buttons, icon, title); },
        Qt::QueuedConnection);
}

void Link::PortOpened() {
    FrameIdentification();
    StartDelayedSend();
}

void Link::PortClosed() {
    // The port closed under a running transfer: its request went down with the port and will never
    // be answered, and opening the port again frames the identification in place of whatever
    // waited. The transfer ends now, not at the reopen, which may be long in coming (an adapter
    // left unplugged). A write waiting for identification has lost nothing and starts once the
    // drive answers. A window's command still waiting its turn was meant for that moment, not for
    // whenever the port is back.
    exchange_.Forget();
    heldStep_.clear();
    DropWindowRequests();
    transfers_.EndTransfer(TransferEnd::CutOff);
}

void Link::Forget() {
    // Nothing is sent or received off-line: a point transfer still running ends here.
    exchange_.Forget();
    heldStep_.clear();
    DropWindowRequests();
    if (module_.Transfer.XferMode != 0) transfers_.EndTransfer(TransferEnd::CutOff);
    module_.Link.StatusWord = 0;
    module_.Reply.RxText.clear();
    module_.Mailbox.Pending.clear();
    module_.Mailbox.LastSent.clear();
    linkPending_.clear();
}

void Link::DropWindowRequests() {
    for (const QByteArray& frame : std::exchange(windowRequests_, {}))
        emit RequestDroppedForIdentification(frame);
}

void Link::AxisChanged() {
    // A transfer, running or waiting for identification, was meant for the drive selected before:
    // its next step must not go to the new one.
    transfers_.EndTransfer(TransferEnd::Redirected);
    heldStep_.clear();
    DropWindowRequests();
    BuildConditionCommand(module_);
    linkPending_ = module_.Mailbox.Pending;
}

} // namespace torvex2
