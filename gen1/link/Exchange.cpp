/*
 * Keeps account of what went out on the link and what is still awaited: one recorded request with
 * its wait and resends, the polls in flight, and a queue of requests to come. Sent or Retried
 * starts a wait, the timeout methods count it in calls, and Answered or GivenUp ends it. A held
 * step shares the request's wait flag, while polls have their own count and age.
 */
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
    ++sendCount_;
    lastCommand_ = text;
    idlePhase_ = 0;
    switch (answering) {
    case Answering::Request:
        record_.Begin(text, CodeOf(text).toString());
        return Start(answering, waitReply);
    // A poll leaves the request's wait and retry counters alone, so it can go out while a reply is
    // pending.
    case Answering::Poll:
        ++pollsInFlight_;
        pollAgeTicks_ = 0;
        return;
    case Answering::None:
        return;
    }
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
}

void Exchange::FrameTaken(QStringView code) {
    missedPolls_ = 0;
    // The count stops at zero because PollDue may already have written off a poll whose answer
    // comes late.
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
    // A record no longer waited for is kept until outwaitTicks, so late answers can still be
    // matched to it.
    if (record_.Awaiting() && !waitReply_ && record_.AgeTicks() >= outwaitTicks) record_.Drop();
    return record_.Tick();
}

// With a limit of 3, three calls return Wait and the fourth Resend. Once five resends are counted,
// the next call returns Fail.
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

// True on every second call; a send restarts the pair, so the first call after it gives false.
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
    // Polls unanswered for slowestPollTicks are written off here, otherwise one lost answer would
    // stop polling for good.
    pollsInFlight_ = 0;
    return true;
}

bool Exchange::PollMissed() {
    if (++missedPolls_ <= kPollsBeforeLinkLost) return false;
    // Three misses are tolerated and the fourth reports true. Holding the count at 3 makes each
    // further miss report true again, until a frame arrives.
    missedPolls_ = kPollsBeforeLinkLost;
    return true;
}

void Exchange::Hold(const QString& step, Requests::Dropped dropped) {
    requests_.Hold(platform::RequestKind::Step, step, std::move(dropped));
    waitReply_ = true;
}

bool Exchange::ReleaseHold() {
    if (!requests_.NextHeld()) return false;
    waitReply_ = false;
    return true;
}

bool Exchange::RequestsWaiting() const {
    // The poll goes behind everything else: at the head, it is all that waits.
    const Requests::Request* next = requests_.Next();
    return next && next->kind != platform::RequestKind::Poll;
}

const QString& Exchange::NextQueuedRequest() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const QString none;
    return RequestsWaiting() ? requests_.Next()->text : none;
}

std::optional<QString> Exchange::TakeNext() {
    auto next = requests_.TakeNext();
    if (!next) return std::nullopt;
    return std::move(next->text);
}

void Exchange::DropSteps() {
    // Checked before the drop, while the held step can still be found; its wait would otherwise
    // outlast it.
    if (requests_.NextHeld()) waitReply_ = false;
    requests_.DropIf([](const Requests::Request& r) { return r.kind == platform::RequestKind::Step; }, false);
}

void Exchange::DropQueued() {
    // A held step's wait ends with it.
    if (requests_.NextHeld()) waitReply_ = false;
    requests_.DropAll();
}

QStringList Exchange::Queued() const {
    QStringList texts;
    // Takes from a copy, so listing leaves the real queue untouched.
    for (Requests rest = requests_; auto next = rest.TakeNext();)
        texts << next->text;
    return texts;
}

} // namespace torvex106
