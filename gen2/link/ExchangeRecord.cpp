#include "gen2/link/ExchangeRecord.h"

#include "gen2/protocol/ReplyParsing.h"

#include <algorithm>
#include <iterator>

namespace torvex2 {

namespace {
// Late answers are awaited as long as the exchange took from its first send to its end (the drive
// answers its sends one after another, each as slowly as the first), and a little longer.
constexpr int kQuietMarginTicks = 3;
// The wait for a reply: 31 ticks, or 4 once a box the user answered has held the link up.
constexpr int kReplyWaitTicks = 30;
constexpr int kShortReplyWaitTicks = 3;
// Every axis hears a request to this address.
constexpr QByteArrayView kAllAxes = "99";
} // namespace

bool TimesOutSilently(const QByteArray& commandWord) {
    static const QByteArray silent[] = {"S", "CND", "ALM", "VV", "IO", "MON", "RESET"};
    return std::find(std::begin(silent), std::end(silent), commandWord) != std::end(silent);
}

void ExchangeRecord::Sent(const QByteArray& frame) {
    ++stamp_;
    if (awaiting_ && frame == request_) {
        ++sends_;
        return;
    }
    Over();
    request_ = frame;
    axis_ = AxisCharacters(frame);
    name_ = CommandWord(frame);
    awaiting_ = true;
    sends_ = 1;
    answered_ = 0;
    refusals_ = 0;
    ageTicks_ = 0;
}

ReplyRole ExchangeRecord::RoleOf(const QByteArray& replyName, QByteArrayView replyAxis) const {
    if (axis_ != kAllAxes && replyAxis != axis_) return ReplyRole::Stray;
    const bool driverError = replyName == "ERR";
    if (lateOwed_ > 0 && (replyName == lateName_ || driverError)) return ReplyRole::LateAnswer;
    if (awaiting_ && (replyName == name_ || driverError)) return ReplyRole::Answer;
    return ReplyRole::Stray;
}

void ExchangeRecord::Answered() {
    ++answered_;
}

int ExchangeRecord::Refused() {
    return ++refusals_;
}

void ExchangeRecord::Retried() {
    refusals_ = 0;
}

void ExchangeRecord::Over() {
    if (!awaiting_) return;
    ++stamp_;
    awaiting_ = false;
    // The answers of polls, identification and resets say the same whichever send they answer:
    // taken for the next request of their name they do no harm, so nothing waits for them.
    const int owed = sends_ - answered_;
    if (owed <= 0 || TimesOutSilently(name_)) return;
    // Older late answers of another name are given up; they would be strays now.
    lateOwed_ = (lateOwed_ > 0 && lateName_ == name_ ? lateOwed_ : 0) + owed;
    lateName_ = name_;
    quietTicks_ = 0;
    quietLimit_ = ageTicks_ + kQuietMarginTicks;
}

void ExchangeRecord::Drop() {
    ++stamp_;
    awaiting_ = false;
}

bool ExchangeRecord::LateAnswerCame() {
    quietTicks_ = 0;
    return --lateOwed_ == 0;
}

bool ExchangeRecord::Tick() {
    if (awaiting_) ++ageTicks_;
    if (lateOwed_ == 0 || ++quietTicks_ <= quietLimit_) return false;
    lateOwed_ = 0;
    return true;
}

void ExchangeRecord::Forget() {
    Drop();
    lateOwed_ = 0;
}

bool ExchangeRecord::Holds(const QByteArray& commandWord) const {
    return lateOwed_ > 0 && commandWord == lateName_;
}

void ExchangeRecord::Armed() {
    armed_ = true;
    watchdogTicks_ = 0;
    watchdogLimit_ = kReplyWaitTicks;
}

void ExchangeRecord::ReplyCame() {
    armed_ = false;
    watchdogTicks_ = 0;
    watchdogLimit_ = kReplyWaitTicks;
}

bool ExchangeRecord::WatchdogTick() {
    if (++watchdogTicks_ <= watchdogLimit_) return false;
    watchdogTicks_ = 0;
    watchdogLimit_ = kReplyWaitTicks;
    return true;
}

void ExchangeRecord::ShortenWait() {
    watchdogTicks_ = 0;
    watchdogLimit_ = kShortReplyWaitTicks;
}

} // namespace torvex2
