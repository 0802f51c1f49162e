#include "gen1/windows/Controls.h"

#include <QEvent>
#include <QPalette>

namespace torvex106 {

namespace {

// Whether `role` is already set to `color` in every colour group, as setColor leaves it.
bool HoldsColor(const QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (!palette.isBrushSet(group, role) || palette.color(group, role) != color) return false;
    return true;
}

} // namespace

bool IsMouseEventOnDisabled(const QObject* watched, const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return watched->isWidgetType() && !static_cast<const QWidget*>(watched)->isEnabled();
    default:
        return false;
    }
}

void ReserveRoomFor(QLabel* label, const QStringList& texts) {
    // Measured as the label lays each text out, with its frame, margin and indent.
    const QString shown = label->text();
    QSize room;
    for (const QString& text : texts) {
        label->setText(text);
        room = room.expandedTo(label->sizeHint());
    }
    label->setText(shown);
    label->setMinimumSize(room);
}

// The lamps and status labels are coloured again on every reply and tick; a colour already in
// place is left alone, since a palette change costs a lookup of the style's palette and a repaint.
void SetBackColor(QWidget* widget, const QColor& back) {
    if (widget->autoFillBackground() && HoldsColor(widget->palette(), QPalette::Window, back)) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetColors(QWidget* widget, const QColor& back, const QColor& text) {
    const QPalette& current = widget->palette();
    if (widget->autoFillBackground() && HoldsColor(current, QPalette::Window, back) &&
        HoldsColor(current, QPalette::WindowText, text))
        return;
    QPalette palette = current;
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor BackColor(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}
QColor TextColor(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

} // namespace torvex106
