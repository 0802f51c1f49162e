// The reply side of the status bar: every complete reply is judged against the exchange record,
// answers run their handler, refused and missing answers take one path (asked again, then the
// failure box), and late answers are let through before the next request of their name.
#include "gen2/link/TitleBar.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/CommComm.h"

namespace torvex2 {

namespace {
// Sends of one step before a refused answer fails it as a time-out does.
constexpr int kTriesBeforeFailure = 3;
} // namespace

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

void TitleBar::DispatchReply() {
    module_.Reply.StxSeen = false;
    QByteArray name;
    ParseReply(module_.Reply, name);
    switch (exchange_.RoleOf(name)) {
    case ReplyRole::Answer:
        module_.Link.ReplyWatchdog = 0;
        module_.Link.AwaitingReply = false;
        exchange_.Answered();
        if (name == "ERR")
            OnErrorReply();
        else if (HandleAnswer(name))
            FinishExchange();
        else
            RefuseReply();
        break;
    case ReplyRole::LateAnswer:
        if (exchange_.LateAnswerCame()) SendHeldRequest();
        break;
    case ReplyRole::Stray:
        // Noise in the name, or a reply to nothing we asked: it answers nothing, but when it came
        // in place of the awaited answer, that answer is not coming either. A link that has
        // nothing on its way (back on-line) takes it as the drive's sign to go on.
        if (exchange_.Awaiting())
            RefuseReply();
        else if (!DelayTimer.isActive() && !HeldForLateAnswers())
            ScheduleNextRequest();
        break;
    }
    module_.Reply.RxText.clear();
}

bool TitleBar::HandleAnswer(const QByteArray& name) {
    if (name == "TBLR2") return transfers_.OnTableReadReply();
    if (name == "R") return transfers_.OnParamReadReply();
    if (name == "TBLW2")
        transfers_.OnTableWriteReply();
    else if (name == "W")
        transfers_.OnParamWriteReply();
    else if (name == "FLASH")
        transfers_.OnFlashReply();
    else if (name == "VV")
        monitors_.OnMonitorValuesReply();
    else if (name == "IO")
        monitors_.OnIoReply();
    else if (name == "ALM")
        monitors_.OnAlarmReply();
    else if (name == "S")
        driveReplies_.OnStatusReply();
    else if (name == "T")
        monitors_.OnWaveBlockReply();
    else if (name == "MON")
        monitors_.OnMonitorReply();
    else if (name == "CND")
        driveReplies_.OnConditionReply();
    else
        OnOtherReply();
    return true;
}

void TitleBar::FinishExchange() {
    exchange_.Over();
    ScheduleNextRequest();
}

void TitleBar::OnOtherReply() {
    windows_.commComm->ShowReceivedReply(module_.Reply.RxText);
}

void TitleBar::OnErrorReply() {
    OnOtherReply();
    if (transfers_.Running())
        AskRetryOrEndTransfer();
    else
        FinishExchange();
}

void TitleBar::RefuseReply() {
    // While a box about this step is up, its answer decides what comes next.
    if (RetryHold.Paused()) return;
    // A request that waits (a window's, or the identification after an axis change) goes in
    // place of the failed step: asking again would put it aside unsent.
    const auto& mailbox = module_.Mailbox;
    if (!mailbox.Pending.isEmpty() && mailbox.Pending != mailbox.LastSent) return FinishExchange();
    if (exchange_.Refused() < kTriesBeforeFailure) return Resend();
    // A poll or identification that keeps coming back damaged is given up, as a silent time-out.
    if (TimesOutSilently(exchange_.Name())) return FinishExchange();
    AskRetryOrEndTransfer();
}

void TitleBar::Resend() {
    module_.Mailbox.Pending = module_.Mailbox.LastSent;
    StartDelayedSend();
}

void TitleBar::AskRetryOrEndTransfer() {
    const std::uint64_t stamp = exchange_.Stamp();
    const MsgAnswer answer = ShowLinkBox(Text(3808), MsgButtons::RetryCancel, MsgIcon::Critical, Text(3807));
    if (exchange_.Stamp() != stamp) return;
    if (answer == MsgAnswer::Retry) return Resend();
    transfers_.EndTransfer(TransferEnd::Cancelled);
    FinishExchange();
}

bool TitleBar::HeldForLateAnswers() const {
    return exchange_.Holds(CommandWord(module_.Mailbox.Pending));
}

void TitleBar::TickExchange() {
    const bool holding = HeldForLateAnswers();
    if (exchange_.Tick())
        SendHeldRequest();
    else if (holding)
        module_.Link.ReplyWatchdog = 0;
}

void TitleBar::SendHeldRequest() {
    if (!exchange_.Awaiting() && !module_.Mailbox.Pending.isEmpty()) StartDelayedSend();
}

} // namespace torvex2
