#pragma once

#include "gen1/state/Context.h"

namespace torvex106 {

// A tool window's command: posted to the link's queue, where it waits for its turn and goes once:
// as soon as no answer is awaited while the real-time monitor is off, otherwise in place of a later
// poll.
void PostWindowCommand(Context& context, const QString& command);

// The axis digit of the selected drive followed by a two-letter code ("0AR").
QString AxisCommand(const Context& context, const QString& code);

} // namespace torvex106
