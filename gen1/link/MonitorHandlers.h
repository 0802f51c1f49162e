#pragma once

#include "gen1/protocol/MonitorReply.h"
#include "gen1/state/Context.h"

#include <cstdint>

namespace torvex106 {

// "ma": fills the numeric monitor, the I/O status and the status strip, stores the status word,
// marks the link as up and sends the next request.
void ParseMonitorReply(Context& context, const MonitorReply& reply);
// The display part of a monitor reply alone: what a monitor reply that answers no poll of ours
// may do.
void ShowMonitorReply(Context& context, const MonitorReply& reply);
// The I/O status window's terminal states from the I/O word.
void ShowIoState(Context& context, std::int16_t ioWord);
// The status rows of the numeric monitor, the servo-on label and the two lamps of the status strip.
void ShowStatusBits(Context& context, std::uint32_t statusWord);

} // namespace torvex106
