#pragma once

#include "gen1/state/Context.h"

namespace torvex106 {

// A tool window's command: queued in the link, where it replaces one still waiting, and
// sent at once (emptying the queue) while the real-time monitor is off; otherwise the link sends
// it in place of a later poll.
void SendOrQueueCommand(Context& context, const QString& command);

// The axis digit of the selected drive followed by a two-letter code ("0AR").
QString AxisCommand(const Context& context, const QString& code);

} // namespace torvex106
