#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace torvex2 {

// What a complete reply is to the link.
enum class ReplyRole {
    Answer,     // its name is the awaited request's, or "ERR", and it comes from the axis asked
    LateAnswer, // an answer still owed to a further send of a request that is over
    Stray,      // anything else (another axis's reply included): it answers nothing of ours
};

// Exchanges that fail without asking the user: polls, identification and resets.
bool TimesOutSilently(const QByteArray& commandWord);

// What the link waits for: the request on the line, how often it went out, how often its answer
// was refused, how long it has waited and when that wait times out, and the answers still owed by
// requests that are over. The supervisor's reply watchdog and the resends ask it; nothing else
// keeps any of it. A request may go out more than once (Retry,
// or asked again after a refused reply) and the drive may answer every send. Point and parameter
// replies carry no number, so only this bookkeeping tells a late answer from the next request's:
// a request of the same name waits until the late answers have come or have been outlived.
class ExchangeRecord {
public:
    // The frame went on the line: the awaited request once more, or a new exchange.
    void Sent(const QByteArray& frame);
    // The one rule every complete reply is judged by: its name and the two axis characters it
    // came with. A request to every axis ("99") may be answered by any.
    ReplyRole RoleOf(const QByteArray& replyName, QByteArrayView replyAxis) const;
    // A reply of the exchange's own came, whatever it held: one send is answered.
    void Answered();
    // The awaited answer was refused (damaged, or something else came in its place); the refusals
    // of this exchange so far.
    int Refused();
    // The user asked for the exchange once more (Retry): a new series of tries begins.
    void Retried();
    // The exchange is over (answered, or given up): what its sends still owe comes late, unless
    // its answers cannot be told from those of the next request of its name.
    void Over();
    // The exchange is given up silently (a poll that timed out): should its answer still come, it is
    // a stray.
    void Drop();
    // A late answer came; true when none is owed any longer.
    bool LateAnswerCame();
    // One supervisor tick; true when the late answers still owed were outlived just now.
    bool Tick();
    // Nothing sent before will be answered: the port went away.
    void Forget();

    // The reply watchdog: the supervisor's ticks since a request was armed or a reply was taken.
    // It counts whether or not a reply is awaited; a request armed and not yet answered is
    // `ReplyAwaited`.
    void Armed();
    void ReplyCame();
    // A box or a wait that is no silence of the drive: the count starts again.
    void RestartWatchdog() { watchdogTicks_ = 0; }
    // One supervisor tick of the watchdog; true when the wait has timed out (the count then
    // starts again with the whole wait).
    bool WatchdogTick();
    // A box the user has just answered held the link up: the reply is due within a few ticks.
    void ShortenWait();
    void Disarm() { armed_ = false; }
    bool ReplyAwaited() const { return armed_; }
    int WatchdogTicks() const { return watchdogTicks_; }
    // Ticks until the wait times out, the tick that times it out included.
    int TicksBeforeTimeOut() const { return watchdogLimit_ - watchdogTicks_ + 1; }

    // A request of this command word must wait: late answers of that name are still owed.
    bool Holds(const QByteArray& commandWord) const;
    bool Awaiting() const { return awaiting_; }
    const QByteArray& Name() const { return name_; }
    int Sends() const { return sends_; }
    int AgeTicks() const { return ageTicks_; }
    int LateAnswers() const { return lateOwed_; }
    // Moves with every send and end (not with an answer still being judged): tells whether the
    // exchange went on behind a box.
    std::uint64_t Stamp() const { return stamp_; }

private:
    QByteArray request_;
    QByteArray axis_;
    QByteArray name_;
    bool awaiting_ = false;
    int sends_ = 0;
    int answered_ = 0;
    int refusals_ = 0;
    int ageTicks_ = 0;
    QByteArray lateName_;
    int lateOwed_ = 0;
    int quietTicks_ = 0;
    int quietLimit_ = 0;
    std::uint64_t stamp_ = 0;
    bool armed_ = false;
    int watchdogTicks_ = 0;
    int watchdogLimit_ = 30;
};

} // namespace torvex2
