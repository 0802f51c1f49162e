#include "gen1/shell/Controls.h"

#include <QPainter>

namespace torvex106 {

void SetBackColor(QWidget* widget, const QColor& back) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    widget->setPalette(palette);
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

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setFixedSize(16, 16);
}

void Shape::SetFill(const QColor& fill, const QColor& back) {
    fill_ = fill;
    back_ = back;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), back_);
    painter.setBrush(fill_);
    painter.setPen(Qt::gray);
    painter.drawEllipse(rect().adjusted(1, 1, -2, -2));
}

} // namespace torvex106
