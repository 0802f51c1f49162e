#pragma once

#include "platform/ExchangeRecord.h"
#include "platform/RequestQueue.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace torvex106 {

// How a command sent through the one entry point is answered.
enum class Answering {
    None,    // to all axes, or the reset "RT": nothing answers it
    Poll,    // the monitor poll: counted apart, several may be on their way
    Request, // answered by a reply of its code, or "ER"
};

// What the retry timer does for an awaited request on one tick.
enum class TimeoutStep { Wait, Resend, Fail };

// What the link waits for and what waits to be sent: the one request in flight, the polls on their
// way, the answers still due and the one queue of requests waiting for their turn. Its transitions
// are the member functions; nothing else changes it.
//
// - A request is awaited (the reply rule's record) from its sending until a reply of its code (or
//   "ER") is accepted, the user gives it up, or, when nothing resends it, even the slowest driver
//   would have answered. `WaitReply` says that the retry timer resends it meanwhile (false while
//   an alarm is pending); it also holds the idle poll back while a chain's next item is held.
// - `LastCommand` is the last command sent through the entry point, polls included; the retry
//   timer and the failure box's Retry resend it unchanged.
// - A request sent more than once may be answered once per send: after its first accepted answer
//   the answers to its other sends are still due and change nothing; they are given up once the
//   line has been quiet for as long as the request waited and one resend period more.
// - What waits to be sent is one queue (platform/RequestQueue.h): the identification, the alarm
//   fetch, the windows' commands, the transfers' steps and the poll, each going once, in turn.
//   Nothing goes while an answer is awaited, so nothing sent changes the request awaited, its tries
//   or its time-out.
class Exchange {
public:
    using Requests = platform::RequestQueue<QString>;

    const QString& LastCommand() const { return lastCommand_; }
    // The two-letter code of LastCommand.
    QString LastCode() const;
    bool WaitReply() const { return waitReply_; }
    // The request whose answer is awaited (empty when none is).
    QString AwaitedRequest() const { return record_.Awaiting() ? record_.Request() : QString(); }
    const platform::ExchangeRecord& Record() const { return record_; }
    int RetryCount() const { return retryCount_; } // resends of the awaited request, 0 to 5
    int TickCount() const { return tickCount_; }   // retry-timer ticks since its last send
    int PollsInFlight() const { return pollsInFlight_; }
    int MissedPolls() const { return missedPolls_; } // idle polls since the last complete frame
    bool HoldsStep() const { return requests_.NextHeld(); }
    // Sends so far: whether a handler sent anything.
    quint64 SendCount() const { return sendCount_; }

    // A new command went through the entry point. A request is awaited from now on; a poll or a
    // command nothing answers leaves the exchange as it was.
    void Sent(const QString& text, Answering answering, bool waitReply);
    // One transmission of `text` reached the line.
    void Transmitted(const QString& text) { record_.Transmitted(text); }
    // The user chose Retry: LastCommand is awaited afresh, with a new series of resends.
    void Retried(Answering answering, bool waitReply);
    // The request is given up (Cancel, the link lost, a search ended): nothing of it is awaited.
    void GivenUp();

    // Any complete frame: the driver is there; a monitor reply ends one poll on its way.
    void FrameTaken(QStringView code);
    // The awaited request's answer was accepted; `resendTicks` is the ticks between its resends.
    void Answered(int resendTicks);
    // The awaited request's answer was damaged and refused: it stays awaited.
    void Refused() { record_.Answered(); }
    // The awaited request's answer held a value outside its limits: it is asked again at once, which
    // is no failure of the line and costs no try; the new send waits its whole time.
    void AskedAgain() { tickCount_ = 0; }
    // One of the late answers came; true when none is due any more.
    bool LateAnswerHeard() { return record_.LateAnswerCame(); }

    // Retry-timer ticks. Polls and requests that nothing resends age; after `outwaitTicks` even the
    // slowest driver would have answered the request. True when late answers that stayed away
    // were given up just now.
    bool Aged(int outwaitTicks);
    // The awaited request after `limit` ticks without its answer is resent, at most five times.
    TimeoutStep TimedOut(int limit);
    // A search candidate is not resent: true once it had `candidateTicks` ticks.
    bool CandidateTimedOut(int candidateTicks);
    // The idle branch's turn, every second tick.
    bool IdleTurn();
    // Whether an idle poll goes out: none is on its way, or even the slowest driver would have
    // answered the one that is. The poll counts as missed either way; true when the link is lost.
    bool PollDue(int slowestPollTicks);
    bool PollMissed();
    // The port closed: no poll sent before can be answered.
    void PollsForgotten() { pollsInFlight_ = 0; }

    // A request waits for its turn behind those before it.
    void Post(platform::RequestKind kind, const QString& text, Requests::Dropped dropped = {}) {
        requests_.Post(kind, text, std::move(dropped));
    }
    // A transfer's next step waits for the late answers, ahead of everything posted meanwhile; the
    // timer spends its ticks on the hold.
    void Hold(const QString& step, Requests::Dropped dropped);
    // The held step's wait is over: it goes next, as the head of the queue. False when no step was
    // held.
    bool ReleaseHold();
    bool NothingQueued() const { return requests_.IsEmpty(); }
    // Something other than the poll waits.
    bool RequestsWaiting() const;
    // The request whose turn it is, if any.
    const Requests::Request* Next() const { return requests_.Next(); }
    // The text of the request whose turn it is (empty when none but the poll waits).
    const QString& NextQueuedRequest() const;
    std::optional<QString> TakeNext();
    // The transfer's steps go with it; a step's hold ends.
    void DropSteps();
    // Nothing waiting will go (the port was lost, another axis chosen): each asker is told.
    void DropQueued();
    // What waits, in the order it goes.
    QStringList Queued() const;

private:
    void Start(Answering answering, bool waitReply);

    platform::ExchangeRecord record_{QStringLiteral("ER")};
    QString lastCommand_;
    bool waitReply_ = false;
    int retryCount_ = 0;
    int tickCount_ = 0;
    int idlePhase_ = 0; // the idle branch acts on every second tick
    int pollsInFlight_ = 0;
    int pollAgeTicks_ = 0;
    int missedPolls_ = 0;
    quint64 sendCount_ = 0;
    Requests requests_;
};

} // namespace torvex106
