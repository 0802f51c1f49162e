#pragma once

#include <QString>

namespace platform {

// The status bar's clock: the date in the user's short format and the time in the long one. The
// timers that show it tick several times a second; the text is formatted again only when the
// second it shows has passed.
class ClockText {
public:
    const QString& Now();

private:
    qint64 shownSecond_ = -1;
    QString text_;
};

} // namespace platform
