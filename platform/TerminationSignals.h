#pragma once

namespace platform {

// SIGTERM, SIGINT and SIGHUP end the main loop the normal way, so the program exits cleanly when
// the session or a service manager stops it. Call once, after the application object exists.
void QuitOnTerminationSignals();

} // namespace platform
