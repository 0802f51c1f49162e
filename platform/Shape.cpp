/*
 * Draws a round lamp of 16 by 16 pixels; a setter asks for a repaint only when its colour really
 * changes.
 */
#include "platform/Shape.h"

#include <QPainter>

namespace platform {

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setFixedSize(16, 16);
}

void Shape::SetFillColor(const QColor& fill) {
    if (fill == fill_) return;
    fill_ = fill;
    update();
}

void Shape::SetBorderColor(const QColor& border) {
    if (border == border_) return;
    border_ = border;
    update();
}

void Shape::SetBackColor(const QColor& back) {
    if (back_ == back) return;
    back_ = back;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (back_) painter.fillRect(rect(), *back_);
    painter.setPen(QPen(border_, 2));
    painter.setBrush(fill_);
    // The 2-pixel pen straddles the outline, so an inset of 1 pixel keeps the border inside the
    // widget.
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

} // namespace platform
