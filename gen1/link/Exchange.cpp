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
    return CodeOf(LastCommand);
}

void Exchange::Sent(const QString& text, Answering answering, bool waitReply) {
    LastCommand = text;
    IdlePhase = 0;
    if (answering == Answering::Request) Record.Begin(text, CodeOf(text));
    Start(answering, waitReply);
}

void Exchange::Retried(Answering answering, bool waitReply) {
    // Its sends so far stay counted: the drive may still answer each of them.
    const bool stillAwaited = Record.Awaiting() && Record.Request() == LastCommand;
    if (answering == Answering::Request && !stillAwaited) Record.Begin(LastCommand, LastCode());
    Start(answering, waitReply);
}

void Exchange::Start(Answering answering, bool waitReply) {
    WaitReply = waitReply;
    if (answering == Answering::None) Record.Drop();
    if (answering == Answering::Poll) {
        ++PollsInFlight;
        PollAgeTicks = 0;
    }
    RetryCount = TickCount = 0;
}

void Exchange::GivenUp() {
    WaitReply = false;
    Record.Drop();
    HeldCommand.clear();
}

void Exchange::FrameTaken(const QString& code) {
    MissedPolls = 0;
    if (code == u"ma") PollsInFlight = std::max(0, PollsInFlight - 1);
}

void Exchange::Answered(int resendTicks) {
    WaitReply = false;
    Record.Answered();
    // The answers to its other sends are awaited for as long as this one took, and a resend more.
    Record.Over(resendTicks);
}

bool Exchange::Aged(int outwaitTicks) {
    if (PollsInFlight > 0) ++PollAgeTicks;
    if (Record.Awaiting() && !WaitReply && Record.AgeTicks() >= outwaitTicks) Record.Drop();
    return Record.Tick();
}

TimeoutStep Exchange::TimedOut(int limit) {
    if (RetryCount >= kMaxResends) return TimeoutStep::Fail;
    if (TickCount < limit) {
        ++TickCount;
        return TimeoutStep::Wait;
    }
    TickCount = 0;
    ++RetryCount;
    return TimeoutStep::Resend;
}

bool Exchange::CandidateTimedOut(int candidateTicks) {
    if (TickCount >= candidateTicks) return true;
    ++TickCount;
    return false;
}

bool Exchange::IdleTurn() {
    if (IdlePhase < 1) {
        ++IdlePhase;
        return false;
    }
    IdlePhase = 0;
    return true;
}

bool Exchange::PollDue(int slowestPollTicks) {
    if (PollsInFlight != 0 && PollAgeTicks < slowestPollTicks) return false;
    PollsInFlight = 0;
    return true;
}

bool Exchange::PollMissed() {
    if (++MissedPolls <= kPollsBeforeLinkLost) return false;
    MissedPolls = kPollsBeforeLinkLost;
    return true;
}

void Exchange::Hold(const QString& command) {
    HeldCommand = command;
    WaitReply = true;
}

QString Exchange::TakeHeld() {
    return std::exchange(HeldCommand, QString());
}

} // namespace torvex106
