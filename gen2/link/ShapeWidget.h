#pragma once

#include <QColor>
#include <QWidget>

namespace torvex2 {

// A lamp: a filled circle with a border, both in colours the link sets.
class ShapeWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ShapeWidget(QWidget* parent = nullptr);
    void SetColors(const QColor& border, const QColor& fill);
    QColor BorderColor() const { return border_; }
    QColor FillColor() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor border_ = Qt::black;
    QColor fill_ = Qt::black;
};

} // namespace torvex2
