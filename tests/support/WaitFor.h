#pragma once

// Waiting on real timers and real devices without a fixed sleep.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

namespace testing_support {

// Processes events until `condition` holds or `ms` pass; a limit that only stops a hung test,
// never a timing check. Short slices keep a benchmark's clock close to the moment it holds.
inline bool WaitFor(const std::function<bool()>& condition, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

} // namespace testing_support
