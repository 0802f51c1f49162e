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
    Sends = Heard = IdlePhase = 0;
    Retried(answering, waitReply);
}

void Exchange::Retried(Answering answering, bool waitReply) {
    WaitReply = waitReply;
    switch (answering) {
    case Answering::None:
        Awaited.clear();
        break;
    case Answering::Poll:
        ++PollsInFlight;
        PollAgeTicks = 0;
        break;
    case Answering::Request:
        Awaited = LastCommand;
        AgeTicks = 0;
        break;
    }
    RetryCount = TickCount = 0;
}

void Exchange::GivenUp() {
    WaitReply = false;
    Awaited.clear();
    HeldCommand.clear();
}

void Exchange::FrameTaken(const QString& code) {
    MissedPolls = 0;
    if (code == u"ma") PollsInFlight = std::max(0, PollsInFlight - 1);
}

void Exchange::Answered(int resendTicks) {
    WaitReply = false;
    const QString request = std::exchange(Awaited, QString());
    if (request != LastCommand) return;
    // The answers to its other sends are awaited for as long as this one took.
    ++Heard;
    if (Sends - Heard <= 0) return;
    LateAnswers = Sends - Heard;
    LateAnswerCode = LastCode();
    QuietTicks = 0;
    QuietTicksLimit = RetryCount * resendTicks + TickCount + resendTicks;
}

void Exchange::Refused() {
    if (Awaited == LastCommand) ++Heard;
}

bool Exchange::LateAnswerHeard() {
    QuietTicks = 0;
    return --LateAnswers == 0;
}

void Exchange::Aged(int outwaitTicks) {
    if (PollsInFlight > 0) ++PollAgeTicks;
    if (Awaited.isEmpty() || WaitReply) return;
    if (++AgeTicks > outwaitTicks) Awaited.clear();
}

bool Exchange::LateAnswersGivenUp() {
    if (LateAnswers == 0 || ++QuietTicks <= QuietTicksLimit) return false;
    LateAnswers = 0;
    return true;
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
