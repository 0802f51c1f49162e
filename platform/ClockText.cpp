#include "platform/ClockText.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

namespace platform {

const QString& ClockText::Now() {
    // Seconds since the epoch need no time-zone lookup; the local time is built only to show it.
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second == shownSecond_) return text_;
    shownSecond_ = second;
    const QDateTime now = QDateTime::fromSecsSinceEpoch(second);
    const QLocale locale = QLocale::system();
    text_ = locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("  ") +
            locale.toString(now.time(), QLocale::LongFormat);
    return text_;
}

void ClockText::ShowOn(QLabel& label) {
    const QString& text = Now();
    if (label.text() == text) return;
    label.setText(text);
    const QSize needed = label.sizeHint();
    const QSize fixed(qMax(needed.width(), label.minimumWidth()), needed.height());
    if (label.minimumSize() != fixed || label.maximumSize() != fixed) label.setFixedSize(fixed);
}

} // namespace platform
