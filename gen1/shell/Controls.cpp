/*
 * Sets and reads widget colours through the palette. The setters change a copy and put it back,
 * which keeps the widget's other colour roles.
 */
#include "gen1/shell/Controls.h"

#include <QPalette>

namespace torvex106 {

void SetBackColor(QWidget* widget, const QColor& back) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    widget->setPalette(palette);
    // A child widget does not fill its background by default, so the colour would not show without
    // this.
    widget->setAutoFillBackground(true);
}

void SetColors(QWidget* widget, const QColor& back, const QColor& text) {
    QPalette palette = widget->palette();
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
