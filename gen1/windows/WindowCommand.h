#pragma once

#include "gen1/state/Context.h"

#include <functional>

namespace torvex106 {

// Tells a window that its command will not go after all, with the command.
using NotSent = std::function<void(const QString& command)>;

// A tool window's command: posted to the link's queue, where it waits for its turn and goes once:
// with `soon` as soon as no answer is awaited, otherwise in place of a later poll. Should it not go
// after all (another axis chosen, off-line, a search, the port lost), `notSent` tells its window;
// without one, a box tells the user.
void PostWindowCommand(Context& context, const QString& command, bool soon, NotSent notSent = {});

// "<command> was not sent", for a window that says so itself.
QString NotSentText(const Context& context, const QString& command);
// The same in a box.
void ShowNotSent(Context& context, const QString& command);

// The axis digit of the selected drive followed by a two-letter code ("0AR").
QString AxisCommand(const Context& context, const QString& code);

} // namespace torvex106
