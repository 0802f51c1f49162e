#include "gen2/link/ExchangeRecord.h"

#include "gen2/protocol/ReplyParsing.h"

#include <algorithm>
#include <iterator>

namespace torvex2 {

namespace {
// Late answers are awaited as long as the exchange took from its first send to its end (the drive
// answers its sends one after another, each as slowly as the first), and a little longer.
constexpr int kQuietMarginTicks = 3;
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
    name_ = CommandWord(frame);
    awaiting_ = true;
    sends_ = 1;
    answered_ = 0;
    refusals_ = 0;
    ageTicks_ = 0;
}

ReplyRole ExchangeRecord::RoleOf(const QByteArray& replyName) const {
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

} // namespace torvex2
