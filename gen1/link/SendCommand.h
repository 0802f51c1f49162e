#pragma once

#include "gen1/link/Exchange.h"
#include "gen1/state/Context.h"

namespace torvex106 {

// The one road of every new command: locks the user interface and marks a reply as awaited by
// the command's kind, records it for a resend, echoes it in the command console and hands it to
// the status strip for transmission. An empty text does nothing.
void SendCommand(Context& context, const QString& text);

// A request waits for its turn in the link's one queue, behind those before it: it goes out once,
// in place of a later poll, or, when `soon`, as soon as no answer is awaited.
void PostRequest(Context& context, platform::RequestKind kind, const QString& text, bool soon,
                 Exchange::Requests::Dropped dropped = {});
// The request whose turn it is goes out, unless an answer is awaited (or a step is held for late
// answers): then it waits for the line.
void SendNextRequest(Context& context);

// How sending `text` now is answered, and whether the retry timer resends it while no answer
// comes: not while an alarm is pending, except for the search's queries (a pending alarm belongs
// to the driver the search may be leaving behind) and a table transfer's (its busy dialog must end,
// by the reply or by the failure box).
Answering AnsweringOf(const Module& module, const QString& text);
bool ResentWhileUnanswered(const Module& module, const QString& text);

} // namespace torvex106
