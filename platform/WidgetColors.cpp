/*
 * Colours widgets through their palettes and skips the write when the palette and the background
 * filling already match. Both setters share one check over the three colour groups, and the
 * getters read back the roles the setters write.
 */
#include "platform/WidgetColors.h"

#include <QPalette>

namespace platform {

namespace {

// Whether `role` is already set to `color` in every colour group, as setColor leaves it.
bool HoldsColor(const QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    // An inherited colour may equal `color` now and change later with the parent or style, so only
    // a brush set on this palette counts as held.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (!palette.isBrushSet(group, role) || palette.color(group, role) != color) return false;
    return true;
}

} // namespace

void SetBackColor(QWidget* widget, const QColor& back) {
    if (widget->autoFillBackground() && HoldsColor(widget->palette(), QPalette::Window, back)) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetColors(QWidget* widget, const QColor& back, const QColor& text) {
    const QPalette& current = widget->palette();
    // One differing role is enough to go on, and a single setPalette then carries both colours.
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

} // namespace platform
