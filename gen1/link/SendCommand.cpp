/*
 * Queues requests and puts them on the line one at a time. PostRequest stores a request,
 * SendNextRequest decides whether the line is free for it, and SendCommand locks the controls,
 * records what answer to expect and transmits. The exchange holds the queue and the awaited
 * request, and the capture state can hold back polls or everything.
 */
#include "gen1/link/SendCommand.h"

#include "gen1/link/ComSearch.h"
#include "gen1/link/SystemBar.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"

namespace torvex106 {

Answering AnsweringOf(const Module& m, const QString& text) {
    // Commands to all axes and "RT" start no wait for an answer; of the rest, "ma" counts as a
    // poll and not as an awaited request.
    const QStringView code = CodeOf(text);
    if (IsAllAxesCommand(text, AddressedAxis(m)) || code == u"RT") return Answering::None;
    return code == u"ma" ? Answering::Poll : Answering::Request;
}

bool ResentWhileUnanswered(const Module& m, const QString& text) {
    return AwaitsReply(text, AddressedAxis(m),
                       m.link.AlarmPending && !m.search.Searching && !AnyTransferRuns(m));
}

void PostRequest(Context& context, platform::RequestKind kind, const QString& text, bool soon,
                 Exchange::Requests::Dropped dropped) {
    if (text.isEmpty()) return;
    context.exchange.Post(kind, text, std::move(dropped));
    if (soon || context.module.wave.CaptureState != CaptureIdle) SendNextRequest(context);
}

void PostMonitorPoll(Context& context) {
    PostRequest(context, platform::RequestKind::Poll,
                AxisDigit(context.module.settings.AxisNumber) + QStringLiteral("ma"), true);
}

void GiveUpWhatWasAsked(Context& context) {
    context.exchange.GivenUp();
    CutTableTransfersShort(context);
    // Dropping the queue last also removes anything the two steps before it may have queued.
    context.exchange.DropQueued();
}

void SendNextRequest(Context& context) {
    Exchange& exchange = context.exchange;
    const int capture = context.module.wave.CaptureState;
    // An answer awaited keeps its resends and its time-out: nothing goes before it came or was
    // given up. (A step held for late answers keeps the line the same way.)
    if (exchange.WaitReply()) return;
    // Between the capture's frames only: what goes now would cut into its data.
    if (capture == CaptureReceiving) return;
    // Next only looks, so a poll held back by a capture stays in the queue; TakeNext below removes
    // the request that really goes out.
    const Exchange::Requests::Request* next = exchange.Next();
    if (!next) return;
    // A capture stops the polls.
    if (next->kind == platform::RequestKind::Poll && capture != CaptureIdle) return;
    if (const auto request = exchange.TakeNext()) SendCommand(context, *request);
}

void SendCommand(Context& context, const QString& text) {
    if (text.isEmpty()) return;
    Module& m = context.module;
    const int axis = AddressedAxis(m);
    const QStringView code = CodeOf(text);
    if (LocksInterface(text, axis)) SetControlsEnabled(context, false);
    if (axis == kAllAxes) DisableDriveActions(context);
    // Recorded before the text is handed over for transmission, so the exchange already knows what
    // it waits for when a reply comes in.
    context.exchange.Sent(text, AnsweringOf(m, text), ResentWhileUnanswered(m, text));
    ComConsole& console = *context.forms.comConsole;
    // Quiet codes appear in the console only when their echo is switched on, and they leave its
    // second field as it is; other commands clear it.
    if (IsQuietCode(code)) {
        if (m.link.EchoReadCommands) console.ComText[0]->setText(text);
    } else {
        console.ComText[0]->setText(text);
        console.ComText[1]->clear();
    }
    context.forms.systemBar->SendByteData(text);
}

} // namespace torvex106
