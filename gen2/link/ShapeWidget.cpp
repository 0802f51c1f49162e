/*
 * Paints a round 16 by 16 lamp in two stored colours and asks for a repaint when the pair changes.
 */
#include "gen2/link/ShapeWidget.h"

#include <QPainter>

namespace torvex2 {

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(16, 16);
}

void ShapeWidget::SetColors(const QColor& border, const QColor& fill) {
    if (border == border_ && fill == fill_) return;
    border_ = border;
    fill_ = fill;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border_, 2));
    painter.setBrush(fill_);
    // The 2-wide pen reaches 1 pixel past the 14 by 14 outline, ending at the widget's edge.
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

} // namespace torvex2
