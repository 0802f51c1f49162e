#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace bench {

// Runs the event loop, blocking between events, until the condition holds; false after the limit.
// Unlike a polling wait it leaves the processor to the program and the drive while it waits.
inline bool WaitUntil(const std::function<bool()>& condition, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition() || clock.hasExpired(limitMs)) loop.quit();
    });
    check.start(1);
    if (!condition()) loop.exec();
    return condition();
}

// Runs the event loop for `ms`, asleep between events: a measuring window that leaves the
// processor to what it measures.
inline void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace bench
