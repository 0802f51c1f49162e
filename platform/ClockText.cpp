#include "platform/ClockText.h"

#include <QDateTime>
#include <QFontMetrics>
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
    // Laying a text out to measure it costs more than everything else a tick does. The label is
    // sized for the text with every digit at its widest, so only a new layout of the text (another
    // date or time format, a longer month) or another font needs measuring again.
    QString shape = text;
    for (QChar& c : shape)
        if (c.isDigit()) c = u'0';
    if (shape != sizedShape_ || label.font() != sizedFont_) FitTo(label, shape);
    label.setText(text);
}

void ClockText::FitTo(QLabel& label, const QString& shape) {
    sizedShape_ = shape;
    sizedFont_ = label.font();
    const QFontMetrics metrics = label.fontMetrics();
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    QString widestText = shape;
    widestText.replace(u'0', widest);
    label.setText(widestText);
    const QSize needed = label.sizeHint();
    const QSize fixed(qMax(needed.width(), label.minimumWidth()), needed.height());
    if (label.minimumSize() != fixed || label.maximumSize() != fixed) label.setFixedSize(fixed);
    // The text changes every second: a label that paints its own background spares repainting the
    // bar beneath it each time.
    label.setAutoFillBackground(true);
}

} // namespace platform
