#pragma once

#include "gen1/state/Context.h"

namespace torvex106 {

// The one road of every new command: locks the user interface and marks a reply as awaited by
// the command's kind, records it for a resend, echoes it in the command console and hands it to
// the status strip for transmission. An empty text does nothing.
void SendCommand(Context& context, const QString& text);

// Records what sending `text` awaits: its answer, resent while none comes unless nothing waits for
// it, or for a poll one more poll on its way. Used by SendCommand and when a failed exchange is
// tried again.
void AwaitAnswerTo(Module& module, const QString& text);

} // namespace torvex106
