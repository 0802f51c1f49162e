#include "platform/ClockText.h"

#include <QLocale>

namespace platform {

const QString& ClockText::At(const QDateTime& now) {
    const qint64 second = now.toSecsSinceEpoch();
    if (second == shownSecond_) return text_;
    shownSecond_ = second;
    const QLocale locale = QLocale::system();
    text_ = locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("  ") +
            locale.toString(now.time(), QLocale::LongFormat);
    return text_;
}

} // namespace platform
