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
    const bool fromAskedAxis = !module.search.Searching || SearchedAxisOf(module.search, frame);
    if (!fromAskedAxis) return ReplyRole::Stray;
    if ((code == u"wr" || code == u"wd") && module.wave.CaptureState != CaptureIdle) return ReplyRole::Notice;
    switch (exchange.Record().RoleOf(code, fromAskedAxis)) {
    case platform::ReplyRole::LateAnswer:
        return ReplyRole::LateAnswer;
    case platform::ReplyRole::Answer:
        return ReplyRole::Answer;
    case platform::ReplyRole::Stray:
        break;
    }
    // A poll's answer may send the next request only while no awaited request is being resent.
    if (code == u"ma" && exchange.PollsInFlight() > 0 && !exchange.WaitReply()) return ReplyRole::PollAnswer;
    return ReplyRole::Stray;
}

} // namespace torvex106
