#include "gen1/link/Exchange.h"

#include "gen1/protocol/CommandRules.h"

#include <algorithm>
#include <utility>

namespace torvex106 {

namespace {
constexpr int kMaxResends = 5;
constexpr int kPollsBeforeLinkLost = 3;
} // namespace

QString Exchange::LastCode() const {
    return CodeOf(lastCommand_).toString();
}

void Exchange::Sent(const QString& text, Answering answering, bool waitReply) {
    lastCommand_ = text;
    idlePhase_ = 0;
    if (answering == Answering::Request) record_.Begin(text, CodeOf(text).toString());
    Start(answering, waitReply);
}

void Exchange::Retried(Answering answering, bool waitReply) {
    // Its sends so far stay counted: the drive may still answer each of them.
    const bool stillAwaited = record_.Awaiting() && record_.Request() == lastCommand_;
    if (answering == Answering::Request && !stillAwaited) record_.Begin(lastCommand_, LastCode());
    record_.NewSeries();
    Start(answering, waitReply);
}

void Exchange::Start(Answering answering, bool waitReply) {
    waitReply_ = waitReply;
    if (answering == Answering::None) record_.Drop();
    if (answering == Answering::Poll) {
        ++pollsInFlight_;
        pollAgeTicks_ = 0;
    }
    retryCount_ = tickCount_ = 0;
}

void Exchange::GivenUp() {
    waitReply_ = false;
    record_.Drop();
    heldCommand_.clear();
}

void Exchange::FrameTaken(QStringView code) {
    missedPolls_ = 0;
    if (code == u"ma") pollsInFlight_ = std::max(0, pollsInFlight_ - 1);
}

void Exchange::Answered(int resendTicks) {
    waitReply_ = false;
    record_.Answered();
    // The answers to its other sends are awaited for as long as this one took, and a resend more.
    record_.Over(resendTicks);
}

bool Exchange::Aged(int outwaitTicks) {
    if (pollsInFlight_ > 0) ++pollAgeTicks_;
    if (record_.Awaiting() && !waitReply_ && record_.AgeTicks() >= outwaitTicks) record_.Drop();
    return record_.Tick();
}

TimeoutStep Exchange::TimedOut(int limit) {
    if (retryCount_ >= kMaxResends) return TimeoutStep::Fail;
    if (tickCount_ < limit) {
        ++tickCount_;
        return TimeoutStep::Wait;
    }
    tickCount_ = 0;
    ++retryCount_;
    return TimeoutStep::Resend;
}

bool Exchange::CandidateTimedOut(int candidateTicks) {
    if (tickCount_ >= candidateTicks) return true;
    ++tickCount_;
    return false;
}

bool Exchange::IdleTurn() {
    if (idlePhase_ < 1) {
        ++idlePhase_;
        return false;
    }
    idlePhase_ = 0;
    return true;
}

bool Exchange::PollDue(int slowestPollTicks) {
    if (pollsInFlight_ != 0 && pollAgeTicks_ < slowestPollTicks) return false;
    pollsInFlight_ = 0;
    return true;
}

bool Exchange::PollMissed() {
    if (++missedPolls_ <= kPollsBeforeLinkLost) return false;
    missedPolls_ = kPollsBeforeLinkLost;
    return true;
}

void Exchange::Hold(const QString& command) {
    heldCommand_ = command;
    waitReply_ = true;
}

QString Exchange::TakeHeld() {
    return std::exchange(heldCommand_, QString());
}

QString Exchange::TakePendingCommand() {
    return std::exchange(pendingCommand_, QString());
}

} // namespace torvex106
