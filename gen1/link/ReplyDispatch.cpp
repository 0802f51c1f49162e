#include "gen1/link/ReplyDispatch.h"

#include "gen1/protocol/CommandRules.h"

namespace torvex106 {

std::optional<int> SearchedAxisOf(const ComSearchState& search, const QString& frame) {
    for (int axis = 0; axis <= search.SearchAxis; ++axis)
        if (frame.left(1) == AxisDigit(axis)) return axis;
    return std::nullopt;
}

ReplyRole RoleOf(const Module& module, const Exchange& exchange, const QString& frame) {
    const QString code = CodeOf(frame);
    if (module.search.Searching && !SearchedAxisOf(module.search, frame)) return ReplyRole::Stray;
    if ((code == u"wr" || code == u"wd") && module.wave.CaptureState != CaptureIdle) return ReplyRole::Notice;
    if (exchange.LateAnswers > 0 && (code == exchange.LateAnswerCode || code == u"ER"))
        return ReplyRole::LateAnswer;
    if (!exchange.Awaited.isEmpty() && (code == CodeOf(exchange.Awaited) || code == u"ER"))
        return ReplyRole::Answer;
    // A poll's answer may send the next request only while no awaited request is being resent.
    if (code == u"ma" && exchange.PollsInFlight > 0 && !exchange.WaitReply) return ReplyRole::PollAnswer;
    return ReplyRole::Stray;
}

} // namespace torvex106
