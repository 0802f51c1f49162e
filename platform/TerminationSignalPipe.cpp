#include "platform/TerminationSignalPipe.h"

#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace platform {

namespace {
// Read end, write end. A pipe rather than a socket pair: an event loop checks it on every pass,
// and a pipe costs the least to check.
int signalPipe[2] = {-1, -1};

void WriteSignalByte(int) {
    const char byte = 1;
    // Only async-signal-safe work here; whoever watches the read end does the rest.
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}
} // namespace

int TerminationSignalPipe() {
    if (signalPipe[0] >= 0) return signalPipe[0];
    // Non-blocking, so that a signal arriving while the pipe is full never blocks its handler.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    struct sigaction action {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
    return signalPipe[0];
}

} // namespace platform
