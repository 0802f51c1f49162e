#pragma once

namespace platform {

// Asks the serial driver behind an open descriptor to pass received bytes on at once. USB
// adapters otherwise hold them for up to 16 ms, which every request-reply exchange would wait for.
// Returns false when the driver does not offer it (a pseudo-terminal, a plain UART driver without
// the setting); the port works either way.
bool RequestLowLatency(int fd);

} // namespace platform
