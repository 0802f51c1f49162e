#pragma once

#include "platform/MessageBoxes.h"

#include <QString>

class QTimer;

namespace platform {

struct Services;

// Holds a link's retries while a message box is up, so that nothing is resent or timed out behind
// it and the time a user takes to read it is not counted as a silent driver. Boxes may stand one
// over another (a receive event behind a box raises one of its own): the retries go on only when
// the last one closes.
class RetryPause {
public:
    // The owner asks Paused() on its ticks and leaves the retries alone while it holds; its timer
    // goes on ticking behind a box, since the same ticks draw the clock and the lamps. With a timer,
    // a timer that runs when the last hold ends starts afresh there, so that the first retry tick
    // after a box comes a whole interval later; a timer that is off stays off.
    explicit RetryPause(QTimer* timer = nullptr) : timer_(timer) {}
    RetryPause(const RetryPause&) = delete;
    RetryPause& operator=(const RetryPause&) = delete;

    bool Paused() const { return holds_ > 0; }
    // Starts the timer afresh, a whole interval before its next tick; while held, again when the
    // last hold ends.
    void Restart();

    // A message box shown with the retries held.
    MsgAnswer Box(const Services& services, const QString& text, MsgButtons buttons, MsgIcon icon,
                  const QString& title);

    // Holds the retries for as long as it lives (a box and what must happen before they go on).
    class Hold {
    public:
        explicit Hold(RetryPause& pause);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        RetryPause& pause_;
    };

private:
    void Begin();
    void End();

    QTimer* timer_;
    int holds_ = 0;
};

} // namespace platform
