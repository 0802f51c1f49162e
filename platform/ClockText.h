#pragma once

#include <QFont>
#include <QString>

class QLabel;

namespace platform {

// The status bar's clock: the date in the user's short format and the time in the long one. The
// timers that show it tick several times a second; the text is formatted again only when the
// second it shows has passed.
class ClockText {
public:
    // Shows the current text on `label`, which keeps a fixed size: the text changes every second
    // but its width hardly ever, and a label of fixed size is repainted alone instead of having the
    // whole bar laid out again around it. It grows when a text needs more room (a longer date, a
    // larger font) and does not shrink back, so the bar does not shift from one second to the next.
    // The label paints its own background, in the colour the bar shows beneath it.
    void ShowOn(QLabel& label);

private:
    const QString& Now();
    void FitTo(QLabel& label, const QString& shape);

    qint64 shownSecond_ = -1;
    QString text_;
    QString sizedShape_; // the text the label was sized for, its digits as "0"
    QFont sizedFont_;
};

} // namespace platform
