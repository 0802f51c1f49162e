#include "gen1/link/ReplyDispatch.h"

#include "gen1/protocol/CommandRules.h"
#include "gen1/protocol/HexField.h"

namespace torvex106 {

namespace {

// Whether a frame may come from the axis of `axisDigit` (the first character of a command). A
// driver may write the digit in either case. A frame whose axis digit is damaged names no other
// axis, so it is judged as one from the axis asked: a reply read against its layout is refused for
// that digit, while an acknowledgement, which has nothing to read, is taken.
bool SameAxis(const QString& frame, QChar axisDigit) {
    if (frame.isEmpty() || HexDigitValue(frame.front()) < 0) return true;
    return frame.front().toUpper() == axisDigit.toUpper();
}

QChar FirstOf(const QString& command) {
    return command.isEmpty() ? QChar() : command.front();
}

} // namespace

std::optional<int> SearchedAxisOf(const ComSearchState& search, const QString& frame) {
    for (int axis = 0; axis <= search.SearchAxis; ++axis)
        if (SameAxis(frame, AxisDigitCharacter(axis))) return axis;
    return std::nullopt;
}

bool FromSelectedAxis(const Module& module, const QString& frame) {
    if (module.search.Searching) return SearchedAxisOf(module.search, frame).has_value();
    return SameAxis(frame, AxisDigitCharacter(module.settings.AxisNumber));
}

ReplyRole RoleOf(const Module& module, const Exchange& exchange, const QString& frame) {
    // The search asks each axis in turn; otherwise the selected axis is polled and captures, and a
    // request is answered by the axis it names (the console may address another one) for as long
    // as it is awaited or its late answers are owed, and no longer.
    const bool fromSelectedAxis = FromSelectedAxis(module, frame);
    const platform::ExchangeRecord& record = exchange.Record();
    const bool fromRequestedAxis =
        module.search.Searching
            ? fromSelectedAxis
            : (record.Awaiting() || record.LateAnswers() > 0) && SameAxis(frame, FirstOf(record.Request()));
    if (!fromSelectedAxis && !fromRequestedAxis) return ReplyRole::OtherAxis;
    const QStringView code = CodeOf(frame);
    if ((code == u"wr" || code == u"wd") && module.wave.CaptureState != CaptureIdle && fromSelectedAxis)
        return ReplyRole::Notice;
    switch (record.RoleOf(code, fromRequestedAxis)) {
    case platform::ReplyRole::LateAnswer:
        return ReplyRole::LateAnswer;
    case platform::ReplyRole::Answer:
        return ReplyRole::Answer;
    case platform::ReplyRole::Stray:
        break;
    }
    // A poll's answer may send the next request only while no awaited request is being resent.
    if (code == u"ma" && fromSelectedAxis && exchange.PollsInFlight() > 0 && !exchange.WaitReply())
        return ReplyRole::PollAnswer;
    return ReplyRole::Stray;
}

} // namespace torvex106
