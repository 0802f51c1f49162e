// The link's state between the events the status bar forwards: posting, arming and sending
// requests, the supervisor's tick, the port opening and closing, and its boxes.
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
    windows_.postRequest = [this](platform::RequestKind kind, QByteArray frame, RequestDropped dropped) {
        Post(kind, std::move(frame), std::move(dropped));
    };
}

QString Link::Text(int id) const {
    return texts_.Text(module_.LanguageBase + id);
}

void Link::Post(platform::RequestKind kind, QByteArray frame, RequestDropped dropped) {
    using platform::RequestKind;
    if (kind == RequestKind::Identification)
        queue_.DropIf([](const Requests::Request& r) { return r.kind == RequestKind::Identification; },
                      false);
    if (kind == RequestKind::Step) {
        dropped = [this, told = std::move(dropped)](const QByteArray& step) {
            transfers_.EndTransfer(TransferEnd::CutOff);
            if (told) told(step);
        };
    }
    // A poll only fills a line that nothing else wants.
    if (kind != RequestKind::Poll)
        queue_.DropIf([](const Requests::Request& r) { return r.kind == RequestKind::Poll; }, false);
    queue_.Post(kind, std::move(frame), std::move(dropped));
}

void Link::StartDelayedSend() {
    if (HeldForLateAnswers()) {
        // Whatever is posted meanwhile goes after it.
        queue_.HoldNext();
        return;
    }
    exchange_.Armed();
    strip_.DelayTimer.start();
}

QByteArray Link::NextToSend() const {
    if (resend_) return module_.Mailbox.LastSent;
    const Requests::Request* next = queue_.Next();
    if (!next || HeldForLateAnswers()) return {};
    return next->text;
}

void Link::Sent(const QByteArray& frame) {
    if (resend_)
        resend_ = false;
    else
        queue_.TakeNext();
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
    // The port went under a running transfer: its request went down with the port and will never
    // be answered. The transfer ends now, not at the reopen, which may be long in coming (an
    // adapter left unplugged). A write waiting for identification has lost nothing and starts once
    // the drive answers. A window's command still waiting its turn was meant for that moment, not
    // for whenever the port is back: its window hears that it did not go.
    DropEverything(TransferEnd::CutOff);
}

void Link::PortReopening() {
    DropEverything(TransferEnd::Redirected);
}

void Link::DropEverything(TransferEnd end) {
    exchange_.Forget();
    resend_ = false;
    transfers_.EndTransfer(end);
    queue_.DropAll();
}

void Link::Forget() {
    // Nothing is sent or received off-line: a point transfer still running ends here.
    exchange_.Forget();
    resend_ = false;
    if (module_.Transfer.XferMode != 0) transfers_.EndTransfer(TransferEnd::CutOff);
    queue_.DropAll();
    module_.Link.StatusWord = 0;
    module_.Reply.RxText.clear();
    module_.Mailbox.LastSent.clear();
}

void Link::DropSteps() {
    queue_.DropIf([](const Requests::Request& r) { return r.kind == platform::RequestKind::Step; }, false);
}

void Link::AxisChanged() {
    // A transfer, running or waiting for identification, was meant for the drive selected before:
    // its next step must not go to the new one, nor a window's command still waiting (its window
    // hears of it).
    transfers_.EndTransfer(TransferEnd::Redirected);
    DropSteps();
    queue_.DropAll();
    FrameIdentification();
}

} // namespace torvex2
