#pragma once

#include "gen2/link/DriveReplyHandlers.h"
#include "gen2/link/ExchangeRecord.h"
#include "gen2/link/MonitorReplies.h"
#include "gen2/link/ReplyTable.h"
#include "gen2/link/TransferReplies.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "platform/RequestQueue.h"
#include "platform/RetryPause.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QByteArray>
#include <QObject>
#include <optional>

namespace torvex2 {

class TitleBar;

// The serial link to the drive: what it waits for (the exchange record), the one queue of what it
// will send, the judging and handling of every reply, the choice of the next request and the
// time-out rule. The status bar hosts its serial controls and timers and shows its state; it holds
// none of it.
class Link final : public QObject {
    Q_OBJECT
public:
    // `strip` hosts the serial line and the deferred-send timer.
    Link(Module& module, const platform::Services& services, const platform::StringTable& texts,
         Windows& windows, TitleBar& strip, QObject* parent = nullptr);

    // A complete reply waits in module.Reply.RxText: judged, handled, and the next request armed.
    void DispatchReply();
    void ScheduleNextRequest();
    // Arms the deferred send of the request whose turn it is.
    void StartDelayedSend();
    // A framed request for the queue (windows post through Windows::postRequest). A newer
    // identification takes the place of one waiting, as it carries the axis chosen since; anything
    // else waits its turn by its kind. `dropped` hears when it will not go; a transfer's step that
    // is dropped ends its transfer, which cannot go on without it.
    void Post(platform::RequestKind kind, QByteArray frame, RequestDropped dropped = {});
    // One supervisor tick on-line: the exchange ages and a silent wait times out.
    void SupervisorTick();
    // The time-out rule: a silent exchange is dropped; any other asks Retry/Cancel.
    void OnReplyTimeout();
    // What the deferred send will put on the line now: the awaited request once more, or the one
    // whose turn it is; empty when nothing waits or it must wait for late answers of its name.
    QByteArray NextToSend() const;
    // `frame`, from NextToSend, went on the line.
    void Sent(const QByteArray& frame);
    // The port is open: the drive is asked who it is before anything else.
    void PortOpened();
    // The port was lost: nothing sent before will be answered, a running transfer ends, and nothing
    // waiting can go (each asker is told).
    void PortClosed();
    // The settings close the port to open it again as they now say: the same, but a transfer ends
    // as the user chose it, and what is posted from now on waits for the port to open.
    void PortReopening();
    // Off-line: nothing is sent or received, and nothing waits.
    void Forget();
    // Another axis is chosen: what ran was meant for the drive selected before; it is asked who it
    // is first.
    void AxisChanged();
    // A box the user answered has held a window's request up: its reply is due within four ticks.
    void ShortenReplyWait() { exchange_.ShortenWait(); }
    // Message boxes of the link, and of the windows whose transfers it carries; while one is up the
    // reply watchdog pauses.
    platform::MsgAnswer ShowLinkBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                    const QString& title);
    // A box shown after the current event, so that the timers are not held inside it.
    void ShowBoxLater(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                      const QString& title);
    bool BoxUp() const { return hold_.Paused(); }

    TransferReplies& Transfers() { return transfers_; }
    // What the link waits for.
    const ExchangeRecord& Exchange() const { return exchange_; }

private:
    using Requests = platform::RequestQueue<QByteArray>;

    // The drive is asked who it is before anything else; what waits goes after its answer.
    void FrameIdentification();
    void PostPoll();
    QByteArray WindowPoll() const;
    // What remains of an ended transfer's steps goes to no one.
    void DropSteps();
    // Nothing sent before will be answered, the transfer ends as `end` says, and what waits will
    // not go: each asker hears of its own.
    void DropEverything(TransferEnd end);
    // Judges the answer in module_.Reply: decoded whole and taken by its handler, the exchange is
    // over; otherwise it is refused.
    void TakeAnswer(const QByteArray& name);
    void OnErrorReply();
    // The answer is in and accepted: the exchange is over and the next request goes out.
    void FinishExchange();
    // The awaited answer was refused, or something else came in its place: the step is asked
    // again, and after a few tries it fails as a time-out does.
    void RefuseReply();
    void Resend();
    // A whole answer held a value outside its item's limits: the request goes again at once,
    // which is no failed try of the line.
    void AskAgain();
    // The failure box of an exchange (`text`), raised after the event that found the failure so
    // that the timers tick on under it. An answer that comes while it is up waits for the user:
    // Retry takes it (or asks again when none came) with a new series of tries; Cancel ends what
    // runs, whatever came, and `reidentify` then asks the drive who it is first.
    void AskRetryOrCancel(int text, bool reidentify);
    void AnswerRetryOrCancel(int text, bool reidentify);
    void CancelExchange(bool reidentify);
    // Ages the exchange; sends the request held for late answers once they are outlived, and keeps
    // the reply watchdog still meanwhile, as that wait is no silence of the drive.
    void TickExchange();
    // The request whose turn it is waits: answers owed to an earlier request of its name may still
    // come.
    bool HeldForLateAnswers() const;
    void SendHeldRequest();
    QString Text(int id) const;

    Module& module_;
    const platform::Services& services_;
    const platform::StringTable& texts_;
    Windows& windows_;
    TitleBar& strip_;
    DriveReplyHandlers driveReplies_;
    TransferReplies transfers_;
    MonitorReplies monitors_;
    ExchangeRecord exchange_;
    // Held while a link box is up: the reply watchdog waits.
    platform::RetryPause hold_;
    // Everything that waits to go, each request with the one who asked for it.
    Requests queue_;
    // The next send is the awaited request once more (the mailbox's LastSent): asked again, or
    // Retry. It goes before anything of the queue.
    bool resend_ = false;
    // A Retry/Cancel box about the exchange is up (or about to be), and the answer that came
    // behind it, kept as it came for the user's choice.
    bool askingAboutExchange_ = false;
    struct AnswerBehindBox {
        ReplyBuffer reply;
        QByteArray name;
    };
    std::optional<AnswerBehindBox> answerBehindBox_;
};

} // namespace torvex2
