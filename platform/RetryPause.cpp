/*
 * Counts the message boxes that hold a link's retries and restarts the timer when the count
 * returns to zero.
 */
#include "platform/RetryPause.h"

#include "platform/Services.h"

#include <QTimer>

namespace platform {

MsgAnswer RetryPause::Box(const Services& services, const QString& text, MsgButtons buttons, MsgIcon icon,
                          const QString& title) {
    Hold hold(*this);
    return MsgBox(services, text, buttons, icon, title);
}

RetryPause::Hold::Hold(RetryPause& pause) : pause_(pause) {
    pause_.Begin();
}

RetryPause::Hold::~Hold() {
    pause_.End();
}

void RetryPause::Restart() {
    if (timer_) timer_->start();
}

void RetryPause::Begin() {
    ++holds_;
}

void RetryPause::End() {
    // With two boxes open, closing one takes holds_ from 2 to 1 and leaves the timer alone.
    if (--holds_ > 0 || !timer_) return;
    if (timer_->isActive()) timer_->start();
}

} // namespace platform
