#pragma once

#include "platform/ExchangeRecord.h"

#include <QByteArray>
#include <QByteArrayView>

namespace torvex2 {

using platform::ReplyRole;

// Exchanges that fail without asking the user: polls, identification and resets.
bool TimesOutSilently(const QByteArray& commandWord);

// What the link waits for: the request on the line, how often it went out, how often its answer
// was refused, how long it has waited and when that wait times out, and the answers still owed by
// requests that are over (the shared core, platform::ExchangeRecord). The supervisor's reply
// watchdog and the resends ask it; nothing else keeps any of it.
class ExchangeRecord {
public:
    // The frame went on the line: the awaited request once more, or a new exchange.
    void Sent(const QByteArray& frame);
    // The one rule every complete reply is judged by: its name and the two axis characters it
    // came with. A request to every axis ("99"), to whichever drive is there ("9A") or to no
    // address at all may be answered by any.
    ReplyRole RoleOf(const QByteArray& replyName, QByteArrayView replyAxis) const;
    // A reply of the exchange's own came, whatever it held: one send is answered.
    void Answered() { core_.Answered(); }
    // The awaited answer was refused (damaged, or something else came in its place); the refusals
    // of this exchange so far.
    int Refused() { return ++refusals_; }
    // The user asked for the exchange once more (Retry): a new series of tries begins, and its age
    // starts afresh, so the time the box was up is not awaited again for late answers.
    void Retried() {
        refusals_ = 0;
        core_.NewSeries();
    }
    // The exchange is over (answered, or given up): what its sends still owe comes late, unless
    // its answers cannot be told from those of the next request of its name.
    void Over();
    // The exchange is given up silently (a poll that timed out): should its answer still come, it is
    // a stray.
    void Drop() { core_.Drop(); }
    // A late answer came; true when none is owed any longer.
    bool LateAnswerCame() { return core_.LateAnswerCame(); }
    // One supervisor tick; true when the late answers still owed were outlived just now.
    bool Tick() { return core_.Tick(); }
    // Nothing sent before will be answered: the port went away.
    void Forget() { core_.Forget(); }

    // A request of this command word must wait: late answers of that name are still owed.
    bool Holds(const QByteArray& commandWord) const { return core_.Holds(QLatin1StringView(commandWord)); }
    bool Awaiting() const { return core_.Awaiting(); }
    const QByteArray& Name() const { return name_; }
    int Sends() const { return core_.Sends(); }
    int AgeTicks() const { return core_.AgeTicks(); }
    int LateAnswers() const { return core_.LateAnswers(); }

    // The reply watchdog: the supervisor's ticks since a request was armed or a reply was taken.
    // It counts whether or not a reply is awaited; a request armed and not yet answered is
    // `ReplyAwaited`.
    void Armed();
    void ReplyCame();
    void Disarm() { armed_ = false; }
    // A box or a wait that is no silence of the drive: the count starts again.
    void RestartWatchdog() { watchdogTicks_ = 0; }
    // One supervisor tick of the watchdog; true when the wait has timed out (the count then
    // starts again with the whole wait).
    bool WatchdogTick();
    // A box the user has just answered held the link up: the reply is due within four ticks.
    void ShortenWait();
    bool ReplyAwaited() const { return armed_; }
    int WatchdogTicks() const { return watchdogTicks_; }
    // Ticks until the wait times out, the tick that times it out included.
    int TicksBeforeTimeOut() const { return watchdogLimit_ - watchdogTicks_ + 1; }

private:
    platform::ExchangeRecord core_{QStringLiteral("ERR")};
    // Read from the request once, when it changes; the core keeps the request itself.
    QByteArray name_;
    QByteArray axis_;
    bool anyAxisAnswers_ = false;
    int refusals_ = 0;
    bool armed_ = false;
    int watchdogTicks_ = 0;
    int watchdogLimit_ = 30;
};

} // namespace torvex2
