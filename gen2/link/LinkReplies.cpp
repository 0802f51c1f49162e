// The reply side of the link: every complete reply is judged against the exchange record,
// answers are decoded whole and run their handler, refused and missing answers take one path
// (asked again, then the failure box), and late answers are let through before the next request
// of their name.
#include "gen2/link/Link.h"
#include "gen2/link/TitleBar.h"
#include "gen2/protocol/ReplyCollector.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/CommComm.h"

#include <QTimer>

namespace torvex2 {

namespace {
// Sends of one step before a refused answer fails it as a time-out does.
constexpr int kTriesBeforeFailure = 3;
constexpr int kTransferErrorText = 3808;
constexpr int kErrorTitle = 3807;

} // namespace

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

void Link::DispatchReply() {
    module_.Reply.StxSeen = false;
    QByteArray name;
    ParseReply(module_.Reply, name);
    switch (exchange_.RoleOf(name, AxisCharacters(module_.Reply.RxText))) {
    case ReplyRole::Answer:
        exchange_.Answered();
        // The box about this exchange decides what its answer does.
        if (askingAboutExchange_) {
            if (!HoldsFailedByte(module_.Reply.RxText))
                answerBehindBox_ = AnswerBehindBox{module_.Reply, name};
            break;
        }
        exchange_.ReplyCame();
        // A stray just before it asked for the request again; its answer is here now, and a
        // second send would be answered for whatever goes next.
        resend_ = false;
        TakeAnswer(name);
        break;
    case ReplyRole::LateAnswer:
        if (exchange_.LateAnswerCame()) SendHeldRequest();
        break;
    case ReplyRole::Stray:
        // Noise in the name or the axis, or a reply to nothing we asked: it answers nothing, but
        // when it came in place of the awaited answer, that answer is not coming either. A link
        // that has nothing on its way (back on-line) takes it as the drive's sign to go on.
        if (exchange_.Awaiting())
            RefuseReply();
        else if (!strip_.DelayTimer.isActive() && !HeldForLateAnswers())
            ScheduleNextRequest();
        break;
    }
    module_.Reply.RxText.truncate(0); // keeps its room for the next reply
}

void Link::TakeAnswer(const QByteArray& name) {
    // A byte that failed its parity check damages the whole reply, whatever place it took.
    if (HoldsFailedByte(module_.Reply.RxText)) return RefuseReply();
    if (name == "ERR") return OnErrorReply();
    const ReplyKind& kind = ReplyKindOf(name);
    const auto value = kind.decode(module_.Reply);
    ReplyHandlers handlers{driveReplies_, monitors_, transfers_, module_, windows_};
    if (!value) return RefuseReply();
    switch (kind.handle(handlers, *value)) {
    case ReplyVerdict::Taken:
        return FinishExchange();
    case ReplyVerdict::Refused:
        return RefuseReply();
    case ReplyVerdict::AskedAgain:
        return AskAgain();
    }
}

void Link::FinishExchange() {
    // The drive has just said who it is: an identification still waiting for the same address asks
    // nothing new (a parameter write asked for it while this one was on the line).
    if (exchange_.Name() == "CND") {
        const QByteArray& answered = module_.Mailbox.LastSent;
        queue_.DropIf(
            [&answered](const Requests::Request& r) {
                return r.kind == platform::RequestKind::Identification && r.text == answered;
            },
            false);
    }
    exchange_.Over();
    ScheduleNextRequest();
}

void Link::OnErrorReply() {
    windows_.commComm->ShowReceivedReply(module_.Reply.RxText);
    if (transfers_.Running()) return AskRetryOrCancel(kTransferErrorText, false);
    // A drive that refuses to say who it is takes no command either: what the user clicked meanwhile
    // is not kept for whenever the drive is ready (each window hears of its own).
    if (exchange_.Name() == "CND")
        queue_.DropIf([](const Requests::Request& r) { return r.kind == platform::RequestKind::Command; });
    FinishExchange();
}

void Link::RefuseReply() {
    // While a box about this step is up, the user's answer decides what comes next.
    if (askingAboutExchange_) return;
    if (exchange_.Refused() < kTriesBeforeFailure) return Resend();
    // A poll or identification that keeps coming back damaged is given up, as a silent time-out.
    if (TimesOutSilently(exchange_.Name())) return FinishExchange();
    AskRetryOrCancel(kTransferErrorText, false);
}

void Link::Resend() {
    resend_ = true;
    StartDelayedSend();
}

void Link::AskAgain() {
    // While a box about this step is up, the user's answer decides what comes next.
    if (!askingAboutExchange_) Resend();
}

void Link::AskRetryOrCancel(int text, bool reidentify) {
    if (askingAboutExchange_) return;
    askingAboutExchange_ = true;
    answerBehindBox_.reset();
    QMetaObject::invokeMethod(
        this, [this, text, reidentify] { AnswerRetryOrCancel(text, reidentify); }, Qt::QueuedConnection);
}

void Link::AnswerRetryOrCancel(int text, bool reidentify) {
    const MsgAnswer answer =
        ShowLinkBox(Text(text), MsgButtons::RetryCancel, MsgIcon::Critical, Text(kErrorTitle));
    askingAboutExchange_ = false;
    std::optional<AnswerBehindBox> behind = std::exchange(answerBehindBox_, std::nullopt);
    if (answer != MsgAnswer::Retry) return CancelExchange(reidentify);
    exchange_.Retried();
    if (!behind) return Resend();
    exchange_.ReplyCame();
    module_.Reply = std::move(behind->reply);
    TakeAnswer(behind->name);
    module_.Reply.RxText.clear();
}

void Link::CancelExchange(bool reidentify) {
    exchange_.Over();
    resend_ = false;
    transfers_.EndTransfer(TransferEnd::Cancelled);
    DropSteps();
    if (!reidentify) return ScheduleNextRequest();
    strip_.ResetDriveDisplay();
    module_.Transfer.XferBlock = 0;
    exchange_.Disarm();
    FrameIdentification();
    StartDelayedSend();
}

bool Link::HeldForLateAnswers() const {
    // Mostly no late answer is owed, and the request's name need not be read. The awaited request
    // asked once more is no request of another exchange.
    if (resend_ || exchange_.LateAnswers() == 0) return false;
    const Requests::Request* next = queue_.Next();
    return next && exchange_.Holds(CommandWord(next->text));
}

void Link::TickExchange() {
    const bool holding = HeldForLateAnswers();
    if (exchange_.Tick())
        SendHeldRequest();
    else if (holding)
        exchange_.RestartWatchdog();
}

void Link::SendHeldRequest() {
    if (!exchange_.Awaiting() && !queue_.IsEmpty()) StartDelayedSend();
}

} // namespace torvex2
