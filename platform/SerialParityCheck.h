#pragma once

namespace platform {

// Turns input parity checking on for an open descriptor, neither ignoring nor marking a byte that
// fails it: such a byte then reads as NUL, which no reply layout of either generation accepts, so a
// damaged reply is refused and asked again instead of being taken for good data. The port's own
// set-up leaves checking off (bad bytes would arrive as they came). False when the driver refuses.
bool CheckParityOnInput(int fd);

} // namespace platform
