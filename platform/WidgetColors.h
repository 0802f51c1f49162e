#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// Back and text colour of a label-like control. Lamps and status labels are coloured again on
// every reply and tick; a colour already in place is left alone, since a palette change costs a
// lookup of the style's palette and a repaint. Setting a colour makes the control fill its
// background with it.
void SetBackColor(QWidget* widget, const QColor& back);
void SetColors(QWidget* widget, const QColor& back, const QColor& text);
QColor BackColor(const QWidget* widget);
QColor TextColor(const QWidget* widget);

} // namespace platform
