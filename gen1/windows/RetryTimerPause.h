#pragma once

#include <QTimer>

namespace torvex106 {

// Switches the link's retry timer off while a window's message box is up, so that no resend or
// time-out runs behind it, and afterwards back to the state it had: a timer that was off stays off.
class RetryTimerPause {
public:
    explicit RetryTimerPause(QTimer& timer) : timer_(timer), wasActive_(timer.isActive()) { timer_.stop(); }
    ~RetryTimerPause() {
        if (wasActive_) timer_.start();
    }
    RetryTimerPause(const RetryTimerPause&) = delete;
    RetryTimerPause& operator=(const RetryTimerPause&) = delete;

private:
    QTimer& timer_;
    bool wasActive_;
};

} // namespace torvex106
