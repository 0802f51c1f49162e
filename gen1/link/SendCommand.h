#pragma once

#include "gen1/link/Exchange.h"
#include "gen1/state/Context.h"

namespace torvex106 {

// Puts a request on the line: locks the user interface and marks a reply as awaited by the
// command's kind, records it for a resend, echoes it in the command console and hands it to the
// status strip for transmission. An empty text does nothing. Only SendNextRequest calls it, with
// the request whose turn it is.
void SendCommand(Context& context, const QString& text);

// A request waits for its turn in the link's one queue, behind those before it, and goes out once.
// `soon`: it goes as soon as the line is free; otherwise in place of a later poll. While a capture
// runs no poll comes, so every request goes as soon as the line is free. `dropped` is told when it
// will not go after all (the port lost, another axis chosen, off-line, a search).
void PostRequest(Context& context, platform::RequestKind kind, const QString& text, bool soon,
                 Exchange::Requests::Dropped dropped = {});
// The one function that decides what goes next: the request whose turn it is goes out, unless an
// answer is awaited (or a step is held for late answers), a capture's data are arriving, or it is a
// poll while a capture runs. Then it waits for the line.
void SendNextRequest(Context& context);
// The drive asked is left behind (another axis, off-line, a search): the awaited request is given
// up, a running table transfer ends with the failure box, and what waits is dropped, each asker
// told.
void GiveUpWhatWasAsked(Context& context);
// The monitor poll waits for its turn behind every other request: one at a time, a newer one in
// the older one's place.
void PostMonitorPoll(Context& context);

// How sending `text` now is answered, and whether the retry timer resends it while no answer
// comes: not while an alarm is pending, except for the search's queries (a pending alarm belongs
// to the driver the search may be leaving behind) and a table transfer's (its busy dialog must end,
// by the reply or by the failure box).
Answering AnsweringOf(const Module& module, const QString& text);
bool ResentWhileUnanswered(const Module& module, const QString& text);

} // namespace torvex106
