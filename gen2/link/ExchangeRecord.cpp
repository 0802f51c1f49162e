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
// Every axis hears a request to "99"; a drive answers "9A" whatever its own number, and may
// answer it with that number.
constexpr QByteArrayView kAllAxes = "99";
constexpr QByteArrayView kAnyDrive = "9A";

// Any axis may answer the frame: it went to every axis or to whichever drive is there, or it
// carries no address (two characters and ";" after STX) at all, as the user's free text may not.
bool AnyAxisAnswers(const QByteArray& frame) {
    const QByteArrayView axis = AxisCharacters(frame);
    return axis == kAllAxes || axis == kAnyDrive || frame.size() < 4 || frame[3] != ';';
}
} // namespace

bool TimesOutSilently(const QByteArray& commandWord) {
    static const QByteArray silent[] = {"S", "CND", "ALM", "VV", "IO", "MON", "RESET"};
    return std::find(std::begin(silent), std::end(silent), commandWord) != std::end(silent);
}

void ExchangeRecord::Sent(const QByteArray& frame) {
    const bool sameRequest = QLatin1StringView(frame) == core_.Request();
    if (!core_.Awaiting() || !sameRequest) {
        Over();
        refusals_ = 0;
        if (sameRequest) {
            // The request before once more, as a poll is: the core still holds its texts.
            core_.Begin(core_.Request(), core_.Name());
        } else {
            name_ = CommandWord(frame);
            axis_ = AxisCharacters(frame).toByteArray();
            anyAxisAnswers_ = AnyAxisAnswers(frame);
            core_.Begin(QString::fromLatin1(frame), QString::fromLatin1(name_));
        }
    }
    core_.Transmitted(core_.Request());
}

ReplyRole ExchangeRecord::RoleOf(const QByteArray& replyName, QByteArrayView replyAxis) const {
    return core_.RoleOf(QLatin1StringView(replyName), anyAxisAnswers_ || replyAxis == axis_);
}

void ExchangeRecord::Over() {
    // The answers of polls, identification and resets say the same whichever send they answer:
    // taken for the next request of their name they do no harm, so nothing waits for them.
    if (TimesOutSilently(name_))
        core_.Drop();
    else
        core_.Over(kQuietMarginTicks);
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
