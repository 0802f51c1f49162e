#pragma once

namespace platform {

// SIGTERM, SIGINT and SIGHUP each put a byte into a pipe instead of ending the process, so that a
// program can end the normal way (a tool removing what it made, an event loop closing its windows).
// Installs the handlers on the first call and returns the pipe's non-blocking read end, the same on
// every call; -1 when no pipe could be made, and the signals then keep their default action.
int TerminationSignalPipe();

} // namespace platform
